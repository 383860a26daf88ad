// Two installations of the game program against one running reference server, on each
// storage backend: examples/play-services.txt signs in and opens the boards; both players
// appear on one board in order; a save written by one is loaded by the other after signing in
// to the same account; a stale write shows the conflict panel and overwrites nothing until
// the player chooses.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "persistence/reference_server.h"
#include "server/testing/play_client.h"
#include "server/testing/throwaway_cluster.h"

namespace imtest {
namespace {

enum class Backend { kSqlite, kPostgres };

std::string Read(const std::filesystem::path& p) {
  std::ifstream in(p);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// The dump line of the object whose path ends with `name`.
std::string Line(const std::string& dump, const std::string& name) {
  std::istringstream in(dump);
  for (std::string line; std::getline(in, line);) {
    const std::string path = line.substr(0, line.find('\t'));
    if (path.size() >= name.size() && path.compare(path.size() - name.size(), name.size(), name) == 0) return line;
  }
  return "";
}

const backup::ThrowawayCluster* Cluster(std::string* why) {
  static std::string whyNot;
  static std::unique_ptr<backup::ThrowawayCluster> cluster = backup::ThrowawayCluster::Start(false, &whyNot);
  *why = whyNot;
  return cluster.get();
}

class TwoInstallations : public testing::TestWithParam<Backend> {
 protected:
  void SetUp() override {
    std::string db;
    if (GetParam() == Backend::kPostgres) {
      std::string why;
      const backup::ThrowawayCluster* cluster = Cluster(&why);
      if (!cluster) GTEST_SKIP() << "PostgreSQL cases skipped: " << why;
      cluster->Execute("DROP TABLE IF EXISTS saves, players, sessions, scores, slots");
      db = cluster->uri();
    }
    server_ = std::make_unique<ReferenceServer>("k3y9", db);
    dir_ = std::filesystem::temp_directory_path() / ("idlemine-play-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }

  // One run of the program on its own store; the script is a file of examples/ or text.
  int Run(const std::string& store, const std::string& script, double seconds) {
    const std::string cmd = "cd '" + dir_.string() + "' && SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy '" +
                            IDLEMINE_BINARY + "' --headless --seconds " + std::to_string(seconds) + " --prefs " +
                            store + " --set games.server_url=" + server_->Base() + " --script '" + script +
                            "' > run.log 2>&1";
    return std::system(cmd.c_str());
  }
  std::string Script(const std::string& name, const std::string& text) {
    std::ofstream((dir_ / name).string()) << text;
    return (dir_ / name).string();
  }
  void SetStored(const std::string& store, const std::string& key, const std::string& value) {
    sqlite3* db = nullptr;
    sqlite3_open((dir_ / store).string().c_str(), &db);
    const std::string sql = "UPDATE prefs SET value = '" + value + "' WHERE key = '" + key + "'";
    sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr);
    sqlite3_close(db);
  }
  std::string Log() { return Read(dir_ / "run.log"); }

  std::unique_ptr<ReferenceServer> server_;
  std::filesystem::path dir_;
};

constexpr const char* kIntro =
    "2.5 click Bn_NextMessage\n4.0 click Bn_NextMessage\n5.5 click Bn_NextMessage\n7.0 click Bn_NextMessage\n"
    "8.5 click Bn_NextMessage\n10.0 click Bn_NextMessage\n11.5 click Bn_NextMessage\n";

TEST_P(TwoInstallations, SignInBoardsSaveLoadAndAConflict) {
  const std::string examples = std::string(IDLEMINE_ASSET_DIR) + "/../examples/";
  // The first installation: the example, then a save to the cloud.
  ASSERT_EQ(Run("a.sqlite3", examples + "play-services.txt", 20), 0) << Log();
  EXPECT_NE(Log().find("signed in as Miner_7"), std::string::npos) << Log();
  EXPECT_EQ(Log().find("pick_a_password"), std::string::npos);
  SetStored("a.sqlite3", "MyLevelLong", "12");
  const std::string saveA =
      Script("save.txt", "1 click Bn_OpenOptionPanel\n1.5 click Bn_GoGameDataSceneMove\n2.5 click Bn_ShowSystemNew\n"
                         "3 click Bn_SaveGameData\n5 dump saved.txt\n");
  ASSERT_EQ(Run("a.sqlite3", saveA, 6), 0) << Log();
  EXPECT_NE(Log().find("Game game_save_name written"), std::string::npos) << Log();

  // The second: another player with a higher level; both on the board, in order.
  ASSERT_EQ(Run("b.sqlite3", Script("intro.txt", std::string(kIntro) + "13 quit\n"), 14), 0) << Log();
  SetStored("b.sqlite3", "MyLevelLong", "30");
  const std::string boards = Script(
      "boards.txt", "1 click Bn_OpenOptionPanel\n1.5 click Bn_SignIn\n1.6 input Input_PlayerName Miner_8\n"
                    "1.6 input Input_PlayerPw other_pw\n1.7 click Bn_SignInGo\n3 click Bn_ShowLeaderboardUI\n"
                    "5 dump boards.txt\n");
  ASSERT_EQ(Run("b.sqlite3", boards, 6), 0) << Log();
  const std::string board = Read(dir_ / "boards.txt");
  EXPECT_NE(Line(board, "LeaderboardRow_1/Label_PlayerName").find("text=Miner_8"), std::string::npos) << board;
  EXPECT_NE(Line(board, "LeaderboardRow_2/Label_PlayerName").find("text=Miner_7"), std::string::npos);
  // The first player's level when it opened the boards, not what it reached later.
  const std::string score = Line(board, "LeaderboardRow_2/Label_Score");
  EXPECT_NE(score.find("\ttext=1\t"), std::string::npos) << score;

  // A third installation signs in to the first account: its save is stale until it reads.
  ASSERT_EQ(Run("c.sqlite3", Script("intro2.txt", std::string(kIntro) + "13 quit\n"), 14), 0) << Log();
  const std::string stale = Script(
      "stale.txt", "1 click Bn_OpenOptionPanel\n1.5 click Bn_GoGameDataSceneMove\n2.5 click Bn_ShowSystemNew\n"
                   "3 click Bn_ServiceLogin\n3.1 input Input_PlayerName Miner_7\n3.1 input Input_PlayerPw pick_a_password\n"
                   "3.2 click Bn_SignInGo\n5 click Bn_SaveGameData\n7 dump conflict.txt\n"
                   "7.5 click Bn_KeepCloud\n9 dump kept.txt\n9.5 click Bn_QuitLoadGoLoginScene\n11 dump main.txt\n");
  ASSERT_EQ(Run("c.sqlite3", stale, 12), 0) << Log();
  const std::string conflict = Read(dir_ / "conflict.txt");
  EXPECT_NE(Line(conflict, "Panel_SaveConflict").find("\t1"), std::string::npos) << Log();
  EXPECT_NE(Line(conflict, "Label_ConflictCloud").find("12"), std::string::npos) << conflict;
  // Nothing was overwritten before the choice; keeping the cloud loads the first save here.
  backup::PlayClient look(server_->port());
  look.SignIn("Miner_7", "pick_a_password");
  const backup::PlayReply slot = look.ReadSlot();
  EXPECT_EQ(slot.get("version"), "1");
  EXPECT_EQ(slot.get("data").rfind("12_", 0), 0u) << slot.get("data");
  EXPECT_NE(Line(Read(dir_ / "main.txt"), "Label_MyLevel").find("12"), std::string::npos) << Log();
}

INSTANTIATE_TEST_SUITE_P(Backends, TwoInstallations, testing::Values(Backend::kSqlite, Backend::kPostgres),
                         [](const testing::TestParamInfo<Backend>& info) {
                           return std::string(info.param == Backend::kSqlite ? "Sqlite" : "Postgres");
                         });

}  // namespace
}  // namespace imtest
