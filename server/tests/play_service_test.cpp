// The play services against a running server, on each storage backend: accounts and their
// limits, the boards, the saved-games slot and its versions.
#include <gtest/gtest.h>

#include <thread>

#include "server/play_store.h"
#include "server/tests/backend_fixture.h"

namespace backup {
namespace {

using Play = ServerTest;
constexpr const char* kLevelBoard = "leaderboard_highest_level";

TEST_P(Play, ANewNameCreatesAndTheSameNameAndPasswordSignInAgain) {
  StartServer();
  PlayClient first = Player();
  PlayReply created = first.SignIn("Miner_7", "pw_1");
  EXPECT_EQ(created.result(), "created");
  EXPECT_EQ(created.get("token").size(), 64u);
  PlayClient second = Player();
  PlayReply again = second.SignIn("Miner_7", "pw_1");
  EXPECT_EQ(again.result(), "signed_in");
  EXPECT_NE(again.get("token"), created.get("token"));
  // Both sessions stand; the store holds neither token as sent.
  EXPECT_EQ(first.Call("session", {{"token", first.token}}).get("name"), "Miner_7");
  EXPECT_EQ(second.Call("session", {{"token", second.token}}).get("name"), "Miner_7");
  EXPECT_FALSE(OpenPlayStore(db_)->FindSession(first.token).has_value());
  // A signed-out token is refused from then on; the other session is untouched.
  EXPECT_EQ(first.Call("signout", {{"token", first.token}}).result(), "ok");
  EXPECT_EQ(first.Call("session", {{"token", first.token}}).result(), "signed_out");
  EXPECT_EQ(first.ReadSlot().result(), "signed_out");
  EXPECT_EQ(second.ReadSlot().result(), "empty");
  for (const char* bad : {"a", "has space", "semi;colon", ""}) {
    EXPECT_EQ(Player().SignIn(bad, "pw_1").result(), "bad_name") << bad;
  }
}

TEST_P(Play, WrongPasswordsWaitLongerEachTimeUpToTheCapAndTheOwnerGetsBackIn) {
  StartServer();
  ASSERT_EQ(Player().SignIn("owner", "right").result(), "created");
  PlayClient guesser = Player();
  EXPECT_EQ(guesser.SignIn("owner", "guess1").result(), "wrong_password");
  PlayReply wait = guesser.SignIn("owner", "right");  // even the right one waits its turn
  EXPECT_EQ(wait.result(), "wait");
  EXPECT_EQ(wait.get("seconds"), "1");
  Advance(std::chrono::seconds(1));
  EXPECT_EQ(guesser.SignIn("owner", "guess2").result(), "wrong_password");
  EXPECT_EQ(guesser.SignIn("owner", "xx").get("seconds"), "2");
  for (int i = 0; i < 8; ++i) {
    Advance(std::chrono::seconds(60));
    guesser.SignIn("owner", "guess");
  }
  EXPECT_EQ(guesser.SignIn("owner", "xx").get("seconds"), "60");  // capped
  Advance(std::chrono::seconds(60));
  EXPECT_EQ(Player().SignIn("owner", "right").result(), "signed_in");
  // Another account was never slowed.
  EXPECT_EQ(Player().SignIn("other", "pw").result(), "created");
}

TEST_P(Play, SignInsArePacedPerAddress) {
  playConfig_.signInsPerMinute = 3;
  StartServer();
  PlayClient a = Player("127.0.0.1");
  for (int i = 0; i < 3; ++i) EXPECT_EQ(a.SignIn("p" + std::to_string(i) + "x", "pw").result(), "created");
  EXPECT_EQ(a.SignIn("p9x", "pw").result(), "wait");
  EXPECT_EQ(Player("127.0.0.2").SignIn("p9x", "pw").result(), "created");
  Advance(std::chrono::seconds(60));
  EXPECT_EQ(a.SignIn("p9x", "pw").result(), "signed_in");
}

TEST_P(Play, BoardsKeepTheBestDescendingWithEarlierTiesFirst) {
  StartServer();
  std::vector<PlayClient> players;
  const std::vector<std::pair<std::string, long long>> scores = {
      {"amy", 50}, {"bob", 70}, {"cat", 50}, {"dan", 90}, {"eve", 10}};
  for (const auto& [name, score] : scores) {
    players.push_back(Player());
    ASSERT_EQ(players.back().SignIn(name, "pw").result(), "created");
    EXPECT_EQ(players.back().Score(kLevelBoard, score).result(), "ok");
  }
  EXPECT_EQ(players[1].Score(kLevelBoard, 20).get("best"), "70");  // lower: kept as it was
  EXPECT_EQ(players[4].Score(kLevelBoard, 60).get("best"), "60");  // higher: replaces
  PlayReply board = players[0].Board(kLevelBoard);
  EXPECT_EQ(board.top, (std::vector<std::string>{"1 dan 90", "2 bob 70", "3 eve 60", "4 amy 50", "5 cat 50"}));
  EXPECT_EQ(board.get("rank"), "4");
  EXPECT_EQ(board.get("players"), "5");
  EXPECT_TRUE(board.near.empty());
  // Boards are apart: another identifier starts empty.
  EXPECT_EQ(players[0].Board("leaderboard_conquest_of_olis").get("players"), "0");
}

TEST_P(Play, BelowTheTopTheAnswerCarriesTheOwnRankAndTwoNeighbours) {
  playConfig_.signInsPerMinute = 100;
  StartServer();
  PlayClient me = Player();
  for (int i = 0; i < 30; ++i) {
    PlayClient p = Player();
    ASSERT_EQ(p.SignIn("p" + std::to_string(i) + "x", "pw").result(), "created");
    ASSERT_EQ(p.Score("b", 1000 - i).result(), "ok");  // ranks 1..30
  }
  ASSERT_EQ(me.SignIn("me", "pw").result(), "created");
  me.Score("b", 1000 - 24);  // ties with the 25th, who came first: 26th
  PlayReply board = me.Board("b");
  EXPECT_EQ(board.top.size(), 20u);
  EXPECT_EQ(board.get("rank"), "26");
  EXPECT_EQ(board.near, (std::vector<std::string>{"24 p23x 977", "25 p24x 976", "26 me 976", "27 p25x 975",
                                                   "28 p26x 974"}));
}

TEST_P(Play, ImpossibleScoresAreRefusedWithAReasonAndSubmissionsArePaced) {
  playConfig_.scoresPerMinute = 4;
  StartServer();
  PlayClient p = Player();
  ASSERT_EQ(p.SignIn("cheat", "pw").result(), "created");
  EXPECT_EQ(p.Score("leaderboard_conquest_of_olis", -1).result(), "refused");
  EXPECT_EQ(p.Score(kLevelBoard, 0).result(), "refused");
  EXPECT_EQ(p.Score(kLevelBoard, 1'000'000'000'000'001).result(), "refused");
  EXPECT_EQ(p.Score("leaderboard_conquest_of_olis", 100'000'000'000'000'000).result(), "refused");
  EXPECT_EQ(p.Score("bad board!", 5).status, 400);
  EXPECT_EQ(p.Score(kLevelBoard, 1'000'000'000'000'000).result(), "ok");
  bool logged = false;
  for (const std::string& line : LogLines()) logged |= line.find("score refused: player cheat") != std::string::npos;
  EXPECT_TRUE(logged);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(p.Score("x", i).result(), "ok");
  EXPECT_EQ(p.Score("x", 9).result(), "wait");
  EXPECT_EQ(p.Board("x").top, std::vector<std::string>{"1 cheat 2"});
}

TEST_P(Play, TheSlotIsWrittenOnlyFromTheVersionLastRead) {
  StartServer();
  PlayClient phone = Player(), tablet = Player();
  ASSERT_EQ(phone.SignIn("same", "pw").result(), "created");
  ASSERT_EQ(tablet.SignIn("same", "pw").result(), "signed_in");
  PlayReply empty = phone.ReadSlot();
  EXPECT_EQ(empty.result(), "empty");
  EXPECT_EQ(empty.get("version"), "0");
  PlayReply first = phone.WriteSlot(0, "1_1_0_");
  EXPECT_EQ(first.result(), "ok");
  EXPECT_EQ(first.get("version"), "1");
  EXPECT_EQ(first.get("written_at"), "1798000000");
  // The tablet never read version 1: its write from nothing is refused, and it is told
  // what the slot holds now.
  PlayReply stale = tablet.WriteSlot(0, "9_9_9_");
  EXPECT_EQ(stale.result(), "conflict");
  EXPECT_EQ(stale.get("version"), "1");
  EXPECT_EQ(stale.get("data"), "1_1_0_");
  Advance(std::chrono::seconds(5));
  EXPECT_EQ(tablet.WriteSlot(1, "9_9_9_").get("version"), "2");  // chose to overwrite
  EXPECT_EQ(phone.WriteSlot(1, "2_2_2_").result(), "conflict");
  PlayReply read = phone.ReadSlot();
  EXPECT_EQ(read.get("data"), "9_9_9_");
  EXPECT_EQ(read.get("written_at"), "1798000005");
  EXPECT_EQ(phone.Call("slot_delete", {{"token", phone.token}, {"version", "1"}}).result(), "conflict");
  EXPECT_EQ(phone.Call("slot_delete", {{"token", phone.token}, {"version", "2"}}).result(), "ok");
  EXPECT_EQ(tablet.ReadSlot().result(), "empty");
  EXPECT_EQ(phone.WriteSlot(0, "").status, 400);
  EXPECT_EQ(phone.WriteSlot(0, std::string(9000, '1')).status, 400);
}

TEST_P(Play, BoardsAndSlotsOutliveARestart) {
  StartServer();
  PlayClient p = Player();
  ASSERT_EQ(p.SignIn("keep", "pw").result(), "created");
  p.Score("b", 7);
  p.WriteSlot(0, "5_");
  StopServer();
  StartServer();
  PlayClient again = Player();
  again.token = p.token;  // the session survives as well
  EXPECT_EQ(again.Board("b").top, std::vector<std::string>{"1 keep 7"});
  EXPECT_EQ(again.ReadSlot().get("data"), "5_");
  EXPECT_EQ(again.Score("b", 8).get("best"), "8");
}

TEST_P(Play, MalformedRequestsAreRefused) {
  StartServer();
  BackupClient raw = Client();
  EXPECT_EQ(raw.PostFile("/games/signin", "x.txt", "name=ab\npassword=cd\n").status, 400);  // part "file"
  PlayClient p = Player();
  EXPECT_EQ(p.Call("score", {{"token", "short"}, {"board", "b"}, {"score", "1"}}).result(), "signed_out");
  EXPECT_EQ(p.Ping().result(), "ok");
}

INSTANTIATE_TEST_SUITE_P(Backends, Play, testing::Values(Backend::kSqlite, Backend::kPostgres), BackendName);

}  // namespace
}  // namespace backup
