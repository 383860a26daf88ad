#pragma once
// The play services of the game: accounts with session tokens, shared leaderboards and
// one saved-games slot per player. Each operation takes a request (its name, the fields
// the client sent, the client's address) and gives an answer (HTTP status and "key=value"
// lines), so whichever connection front carries them binds them with a line each.
//
// Answers a game client acts on come with status 200 and "result=..." first:
//   signin       signed_in | created (token, name) | wrong_password | wait (seconds) | bad_name
//   session      ok (name) | signed_out
//   signout      ok
//   score        ok (best) | refused (reason) | wait | signed_out
//   board        ok (board, players, rank, top=..., near=... as "rank name score") | signed_out
//   slot_read    ok (version, written_at, data) | empty | signed_out
//   slot_write   ok (version, written_at) | conflict (the slot as it is now) | signed_out
//   slot_delete  ok | conflict | signed_out
// A malformed request gets 400 with result=bad_request and a reason.
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>

#include "server/leaderboards.h"
#include "server/password_hasher.h"
#include "server/play_store.h"
#include "server/play_wire.h"
#include "server/rate_limiter.h"
#include "server/server_clock.h"
#include "server/sign_in_throttle.h"

namespace backup {

struct PlayRequest {
  std::string op;       // "signin", "score", ...
  PlayFields fields;    // as sent
  std::string address;  // the client's address
};

struct PlayResponse {
  int status = 200;
  std::string body;
};

struct PlayServiceConfig {
  int pbkdf2Iterations = PasswordHasher::kDefaultIterations;
  int signInsPerMinute = 20;   // per address
  int scoresPerMinute = 60;    // per player; opening the boards sends up to six
  int maxBoards = 64;          // boards are made by the first score sent to an identifier
  size_t maxSlotBytes = 8192;  // the game's text is about 1.5 KB
  std::chrono::seconds signInWaitCap{60};
};

// Seconds since 1970 for the slot's time of writing.
using WallClock = std::function<int64_t()>;
int64_t SystemWallClock();

class PlayService {
 public:
  using LogSink = std::function<void(const std::string&)>;
  // Builds the boards from the store (a large board takes a moment).
  PlayService(PlayServiceConfig config, std::unique_ptr<PlayStore> store, LogSink log,
              ServerClock clock = SteadyNow, WallClock wall = SystemWallClock);

  PlayResponse Handle(const PlayRequest& request);
  // The operations the front routes (all but "ping" come as a POST).
  static const std::vector<std::string>& Operations();

  // For the operator console: the boards, one board's top rows, and taking a score off a
  // board (a cheater's) with a reason that is logged; false when the player had none there.
  std::vector<std::string> BoardNames() const { return boards_.Names(); }
  BoardView Top(const std::string& board, int rows) const { return boards_.View(board, "", rows, 0); }
  bool RemoveScore(const std::string& board, const std::string& player, const std::string& reason);

  static constexpr int kTopRows = 20;
  static constexpr int kNeighbours = 2;

 private:
  PlayResponse SignIn(const PlayRequest& q);
  PlayResponse Session(const PlayRequest& q);
  PlayResponse SignOut(const PlayRequest& q);
  PlayResponse Score(const PlayRequest& q, const std::string& player);
  PlayResponse Board(const PlayRequest& q, const std::string& player);
  PlayResponse SlotRead(const std::string& player);
  PlayResponse SlotWrite(const PlayRequest& q, const std::string& player);
  PlayResponse SlotDelete(const PlayRequest& q, const std::string& player);
  // The player of the request's token, or none.
  std::optional<std::string> PlayerOf(const PlayRequest& q);
  std::string IssueToken(const std::string& player);

  PlayServiceConfig config_;
  std::unique_ptr<PlayStore> store_;
  LogSink log_;
  ServerClock clock_;
  WallClock wall_;
  PasswordHasher hasher_;
  RateLimiter signIns_;
  RateLimiter scores_;
  SignInThrottle throttle_;
  Leaderboards boards_;
  std::mutex sessionsMutex_;
  std::unordered_map<std::string, std::string> sessions_;  // token hash -> player, as read
};

}  // namespace backup
