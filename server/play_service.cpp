/*
 * Answers one play request at a time. Handle picks the operation: ping, signin, session and
 * signout run by themselves, and the rest need a token that leads to a player. Records live in the
 * store, while the boards and the map of token hashes are copies in memory. A score therefore goes
 * to the store first and to the boards after it. Sign-ins and scores pass a rate limit before the
 * costly work, and slot writes are guarded by a version number.
 */
#include "server/play_service.h"

#include <openssl/evp.h>
#include <openssl/rand.h>

#include <cctype>
#include <charconv>
#include <ctime>
#include <stdexcept>

#include "server/name_string_check.h"

namespace backup {
namespace {

constexpr size_t kMaxNameLength = 32;
constexpr size_t kMaxPasswordLength = 64;
constexpr size_t kMaxBoardIdLength = 100;
// The most the game's store holds under a conquest counter, and under the player level.
constexpr int64_t kMaxCounter = 99'999'999'999'999'999;
constexpr int64_t kMaxLevel = 1'000'000'000'000'000;
constexpr const char* kLevelBoard = "leaderboard_highest_level";

PlayResponse Ok(const PlayAnswer& answer) { return PlayResponse{200, answer.text()}; }
PlayResponse Result(const std::string& result) { return Ok(PlayAnswer().Add("result", result)); }
PlayResponse Bad(const std::string& reason) {
  return PlayResponse{400, PlayAnswer().Add("result", "bad_request").Add("reason", reason).text()};
}

// Points into the request's own map, so it is good only while the request lives. Null means the
// field was not sent; a field sent empty gives a pointer to an empty string.
const std::string* Field(const PlayRequest& q, const char* key) {
  auto it = q.fields.find(key);
  return it == q.fields.end() ? nullptr : &it->second;
}

// The whole text must be the number: "12" gives 12, while "12x", "+5", " 7" and a value too large
// for int64_t give none. A minus sign is accepted, so callers check the range themselves.
std::optional<int64_t> Decimal(const std::string* text) {
  if (!text || text->empty()) return std::nullopt;
  int64_t value = 0;
  auto [end, ec] = std::from_chars(text->data(), text->data() + text->size(), value);
  if (ec != std::errc() || end != text->data() + text->size()) return std::nullopt;
  return value;
}

bool IsBoardId(const std::string& id) {
  if (id.empty() || id.size() > kMaxBoardIdLength) return false;
  // Unsigned, because std::isalnum is undefined for the negative values a plain char may have
  // above 127.
  for (unsigned char c : id) {
    if (!std::isalnum(c) && c != '_' && c != '.' && c != '-') return false;
  }
  return true;
}

bool IsName(const std::string* text, size_t limit) {
  return text && text->size() <= limit && NameStringCheck(*text);
}

// Two lowercase digits a byte, the high half first: 0x3f becomes "3f". The 32 bytes of a token
// thus make 64 characters, the length PlayerOf and SignOut ask for.
std::string Hex(const unsigned char* bytes, size_t size) {
  static const char* digits = "0123456789abcdef";
  std::string out;
  for (size_t i = 0; i < size; ++i) {
    out.push_back(digits[bytes[i] >> 4]);
    out.push_back(digits[bytes[i] & 15]);
  }
  return out;
}

// Only this digest of a token is ever stored or kept.
std::string TokenHash(const std::string& token) {
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int size = 0;
  if (EVP_Digest(token.data(), token.size(), digest, &size, EVP_sha256(), nullptr) != 1) {
    throw std::runtime_error("SHA-256 failed");
  }
  return Hex(digest, size);
}

// No slot is sent as version 0, time 0 and empty data. Version 0 is also what a client sends with
// its first write.
PlayAnswer& AddSlot(PlayAnswer& a, const std::optional<SlotRecord>& slot) {
  a.Add("version", slot ? slot->version : 0);
  a.Add("written_at", slot ? slot->writtenAt : 0);
  return a.Add("data", slot ? slot->data : "");
}

std::string RowText(const BoardRow& row) {
  return std::to_string(row.rank) + " " + row.player + " " + std::to_string(row.score);
}

}  // namespace

int64_t SystemWallClock() { return static_cast<int64_t>(std::time(nullptr)); }

// The hasher, limiters and throttle are built from the member config_, so it must stay declared
// ahead of them in the class.
PlayService::PlayService(PlayServiceConfig config, std::unique_ptr<PlayStore> store, LogSink log,
                         ServerClock clock, WallClock wall)
    : config_(config),
      store_(std::move(store)),
      log_(std::move(log)),
      clock_(std::move(clock)),
      wall_(std::move(wall)),
      hasher_(config_.pbkdf2Iterations),
      signIns_(config_.signInsPerMinute, std::chrono::seconds(60)),
      scores_(config_.scoresPerMinute, std::chrono::seconds(60)),
      throttle_(config_.signInWaitCap) {
  // Score and Board ask only the boards in memory, so the stored scores have to be in them before
  // the first request.
  boards_.Load(*store_);
}

// Keep this list in step with the comparisons in Handle: an operation added there must be named
// here too.
const std::vector<std::string>& PlayService::Operations() {
  static const std::vector<std::string> ops = {"ping",  "signin", "session",    "signout",    "score",
                                               "board", "slot_read", "slot_write", "slot_delete"};
  return ops;
}

PlayResponse PlayService::Handle(const PlayRequest& q) {
  if (q.op == "ping") return Result("ok");
  if (q.op == "signin") return SignIn(q);
  if (q.op == "session") return Session(q);
  if (q.op == "signout") return SignOut(q);
  // From here on a player is needed. A request with an unknown operation and no good token
  // therefore gets signed_out, and the 400 at the end is seen only by signed-in players.
  std::optional<std::string> player = PlayerOf(q);
  if (!player) return Result("signed_out");
  if (q.op == "score") return Score(q, *player);
  if (q.op == "board") return Board(q, *player);
  if (q.op == "slot_read") return SlotRead(*player);
  if (q.op == "slot_write") return SlotWrite(q, *player);
  if (q.op == "slot_delete") return SlotDelete(q, *player);
  return Bad("unknown operation");
}

PlayResponse PlayService::SignIn(const PlayRequest& q) {
  // Comes first so that a request over the limit costs neither a store lookup nor a slow hash.
  if (!signIns_.Allow(q.address, clock_())) return Ok(PlayAnswer().Add("result", "wait").Add("seconds", 60));
  const std::string* name = Field(q, "name");
  const std::string* password = Field(q, "password");
  if (!IsName(name, kMaxNameLength)) return Result("bad_name");
  if (!IsName(password, kMaxPasswordLength)) return Bad("password");
  // Any wait but zero ends the attempt before the password is tried, so even the right password is
  // held back until the wait is over.
  if (long long wait = throttle_.WaitSeconds(*name, clock_())) {
    return Ok(PlayAnswer().Add("result", "wait").Add("seconds", wait));
  }
  bool created = false;
  std::optional<PasswordRecord> record = store_->FindPlayer(*name);
  if (!record) {
    PasswordRecord fresh = hasher_.Hash(*password);
    created = store_->InsertPlayer(*name, fresh);
    // Another sign-in may have made the account a moment ago: then it is a sign-in.
    record = created ? fresh : store_->FindPlayer(*name);
  }
  // A new account skips Verify, as its record was just made from this password. If the insert
  // failed and the second lookup found nobody either, record is empty and the sign-in is refused
  // before anything dereferences it.
  if (!created && (!record || !PasswordHasher::Verify(*password, *record))) {
    throttle_.Failed(*name, clock_());
    log_("sign-in refused for " + *name + ": wrong password");
    return Result("wrong_password");
  }
  throttle_.Succeeded(*name);
  if (created) log_("account created: " + *name);
  return Ok(PlayAnswer()
                .Add("result", created ? "created" : "signed_in")
                .Add("name", *name)
                .Add("token", IssueToken(*name)));
}

// The client gets the token and the store only its hash, so this return is the one chance to hand
// it over. sessions_ is not touched here: PlayerOf fills it when the token is first used.
std::string PlayService::IssueToken(const std::string& player) {
  unsigned char bytes[32];
  if (RAND_bytes(bytes, sizeof bytes) != 1) throw std::runtime_error("no random bytes for a token");
  std::string token = Hex(bytes, sizeof bytes);
  store_->InsertSession(TokenHash(token), player);
  return token;
}

// Looks in sessions_ first and asks the store only on a miss. A token that is found is remembered;
// an unknown one is not, so each try with it reaches the store again.
std::optional<std::string> PlayService::PlayerOf(const PlayRequest& q) {
  const std::string* token = Field(q, "token");
  if (!token || token->size() != 64) return std::nullopt;
  const std::string hash = TokenHash(*token);
  {
    // Held for the map alone and released before the store is asked, so a slow lookup does not
    // hold up other requests.
    std::lock_guard lock(sessionsMutex_);
    auto it = sessions_.find(hash);
    if (it != sessions_.end()) return it->second;
  }
  std::optional<std::string> player = store_->FindSession(hash);
  if (player) {
    std::lock_guard lock(sessionsMutex_);
    // Clearing signs nobody out: the store still has the sessions, and the next request with each
    // token reads it back. The map is emptied once it holds 100001 entries, so it never grows
    // beyond that.
    if (sessions_.size() > 100000) sessions_.clear();
    sessions_[hash] = *player;
  }
  return player;
}

PlayResponse PlayService::Session(const PlayRequest& q) {
  std::optional<std::string> player = PlayerOf(q);
  if (!player) return Result("signed_out");
  return Ok(PlayAnswer().Add("result", "ok").Add("name", *player));
}

// Answers ok for a missing or unknown token too, so a client can repeat a sign-out without
// handling an error.
PlayResponse PlayService::SignOut(const PlayRequest& q) {
  const std::string* token = Field(q, "token");
  if (token && token->size() == 64) {
    const std::string hash = TokenHash(*token);
    {
      std::lock_guard lock(sessionsMutex_);
      sessions_.erase(hash);
    }
    store_->DeleteSession(hash);
  }
  return Result("ok");
}

PlayResponse PlayService::Score(const PlayRequest& q, const std::string& player) {
  const std::string* board = Field(q, "board");
  std::optional<int64_t> score = Decimal(Field(q, "score"));
  if (!board || !IsBoardId(*board)) return Bad("board");
  if (!score) return Bad("score");
  // Dereferences board and score, so it may be called only after both have been checked above.
  auto refuse = [&](const std::string& reason) {
    log_("score refused: player " + player + " board " + *board + " score " + std::to_string(*score) + ": " +
         reason);
    return Ok(PlayAnswer().Add("result", "refused").Add("reason", reason));
  };
  // A level starts at 1 and a counter at 0: a score of 0 is refused on the level board and
  // accepted on the others.
  const int64_t lowest = *board == kLevelBoard ? 1 : 0;
  const int64_t highest = *board == kLevelBoard ? kMaxLevel : kMaxCounter;
  if (*score < lowest) return refuse("below what the game can reach");
  if (*score > highest) return refuse("above what the game can reach");
  if (!scores_.Allow(player, clock_())) return Ok(PlayAnswer().Add("result", "wait").Add("seconds", 60));
  // Stops only a score that would open a new board: the player has none here and the board has no
  // players. With maxBoards at 64 and 64 boards present, a new identifier is refused while the
  // existing boards go on taking new players. View is called with no rows, just for its player
  // count.
  if (!boards_.BestOf(*board, player) && boards_.View(*board, "", 0, 0).players == 0 &&
      boards_.boards() >= static_cast<size_t>(config_.maxBoards)) {
    return refuse("too many boards");
  }
  // No value means the score is no improvement: nothing is stored and the answer carries the best
  // one. Otherwise the store comes before the boards, so if PutScore throws, the ranking does not
  // show a score that was never saved.
  if (std::optional<int64_t> seq = boards_.Improves(*board, player, *score)) {
    ScoreRecord record{*board, player, *score, *seq};
    store_->PutScore(record);
    boards_.Apply(record);
  }
  return Ok(PlayAnswer().Add("result", "ok").Add("best", boards_.BestOf(*board, player).value_or(*score)));
}

PlayResponse PlayService::Board(const PlayRequest& q, const std::string& player) {
  const std::string* board = Field(q, "board");
  if (!board || !IsBoardId(*board)) return Bad("board");
  // The player's name is passed so that the rank and the near rows are those of whoever asks.
  BoardView view = boards_.View(*board, player, kTopRows, kNeighbours);
  PlayAnswer a;
  a.Add("result", "ok").Add("board", *board).Add("players", view.players).Add("rank", view.ownRank);
  for (const BoardRow& row : view.top) a.Add("top", RowText(row));
  for (const BoardRow& row : view.around) a.Add("near", RowText(row));
  return Ok(a);
}

PlayResponse PlayService::SlotRead(const std::string& player) {
  std::optional<SlotRecord> slot = store_->ReadSlot(player);
  PlayAnswer a;
  a.Add("result", slot ? "ok" : "empty");
  return Ok(AddSlot(a, slot));
}

// The client names the version its data was made from, 0 when it knew of no slot. With the slot at
// 3, a write from 3 makes it 4; a second device also writing from 3 then gets a conflict with the
// data of version 4, and can decide what to keep.
PlayResponse PlayService::SlotWrite(const PlayRequest& q, const std::string& player) {
  std::optional<int64_t> version = Decimal(Field(q, "version"));
  const std::string* data = Field(q, "data");
  if (!version || *version < 0) return Bad("version");
  if (!data || data->empty() || data->size() > config_.maxSlotBytes) return Bad("data");
  std::optional<SlotRecord> now;
  const bool written = store_->WriteSlot(player, *data, *version, wall_(), &now);
  PlayAnswer a;
  // now is read without a test because WriteSlot fills it with the written record whenever it
  // returns true.
  if (written) return Ok(a.Add("result", "ok").Add("version", now->version).Add("written_at", now->writtenAt));
  log_("slot write of " + player + " refused: it is at version " + std::to_string(now ? now->version : 0) +
       ", the write was made from " + std::to_string(*version));
  a.Add("result", "conflict");
  return Ok(AddSlot(a, now));
}

PlayResponse PlayService::SlotDelete(const PlayRequest& q, const std::string& player) {
  std::optional<int64_t> version = Decimal(Field(q, "version"));
  // A write may start from 0, but a delete may not: 0 stands for no slot, and there would be
  // nothing to remove.
  if (!version || *version < 1) return Bad("version");
  return Result(store_->DeleteSlot(player, *version) ? "ok" : "conflict");
}

// The board in memory is changed only when the store had the score, which keeps the two in step.
// The log line is written either way, with the reason only for a real removal.
bool PlayService::RemoveScore(const std::string& board, const std::string& player, const std::string& reason) {
  const bool removed = store_->DeleteScore(board, player);
  if (removed) boards_.Remove(board, player);
  log_("console: score of " + player + " on " + board + (removed ? " removed: " + reason : " not removed: there is none"));
  return removed;
}

}  // namespace backup
