// The game killed at the moment one of two writes that belong together reaches the store
// file: a reader polls the file and sends SIGKILL as soon as it sees the mark (the renewed
// play time, the claimed post, the level bought). The file must then hold the other write
// too (the away gold, the post's reward, the price taken), never the one without the other.
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/login_mgr.h"
#include "platform/pref_store.h"
#include "support/recording_server.h"
#include "support/temp_folder.h"

namespace {

namespace fs = std::filesystem;

// Reads single values from a store file as another program would: committed ones only.
class Reader {
 public:
  explicit Reader(const std::string& path) {
    sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_busy_timeout(db_, 50);
    sqlite3_prepare_v2(db_, "SELECT value FROM prefs WHERE key = ?1", -1, &get_, nullptr);
  }
  ~Reader() {
    sqlite3_finalize(get_);
    sqlite3_close(db_);
  }
  Reader(const Reader&) = delete;
  Reader& operator=(const Reader&) = delete;
  std::optional<std::string> Get(const std::string& key) {
    sqlite3_bind_text(get_, 1, key.c_str(), -1, SQLITE_TRANSIENT);
    std::optional<std::string> v;
    if (sqlite3_step(get_) == SQLITE_ROW) v = reinterpret_cast<const char*>(sqlite3_column_text(get_, 0));
    sqlite3_reset(get_);
    return v;
  }

 private:
  sqlite3* db_ = nullptr;
  sqlite3_stmt* get_ = nullptr;
};

struct Pair {
  const char* what;
  std::function<void(eng::PrefStore&)> seed;  // the returning player's store
  std::string script;                          // what the run does
  std::vector<std::string> extraArgs;
  const char* mark;                            // the key that changes first
  // Given the file's values of the mark and of MyGold after the kill: whether they agree.
  std::function<bool(const std::string& mark, const std::string& gold)> together;
};

class KillAtMarkTest : public ::testing::Test {
 protected:
  // Runs the game on a fresh copy of the pair's store and kills it when the mark changes.
  // False when the run ended before the mark changed.
  bool KillAtMark(const Pair& p, std::string* mark, std::string* gold) {
    const std::string store = folder_.path() + "/prefs.sqlite3";
    for (const char* s : {"", "-wal", "-shm"}) fs::remove(store + s);
    {
      std::string error;
      auto s = eng::OpenSqliteStore(store, &error);
      if (!s) return ADD_FAILURE() << error, false;
      WriteNewGame(*s, "2026-01-01 10:00:00", "Player1");
      s->SetString("MyGold", "0");
      p.seed(*s);
    }
    std::ofstream(folder_.path() + "/s.txt") << p.script;
    Reader reader(store);
    const std::string before = reader.Get(p.mark).value_or("");
    pid_t child = fork();
    if (child == 0) {
      if (chdir(folder_.path().c_str()) != 0 || !freopen("out.txt", "w", stdout) || dup2(1, 2) < 0) _exit(126);
      setenv("SDL_VIDEODRIVER", "offscreen", 1);
      setenv("SDL_AUDIODRIVER", "dummy", 1);
      std::vector<std::string> args = {IDLEMINE_BINARY, "--headless", "--seconds", "3600", "--prefs", store,
                                        "--now", "2026-01-01 12:00:00", "--script", "s.txt"};
      args.insert(args.end(), p.extraArgs.begin(), p.extraArgs.end());
      std::vector<char*> argv;
      for (auto& a : args) argv.push_back(a.data());
      argv.push_back(nullptr);
      execv(IDLEMINE_BINARY, argv.data());
      _exit(127);
    }
    bool changed = false;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    int status = 0;
    while (std::chrono::steady_clock::now() < deadline) {
      if (reader.Get(p.mark).value_or("") != before) {
        changed = true;
        break;
      }
      if (waitpid(child, &status, WNOHANG) == child) {
        std::ifstream out(folder_.path() + "/out.txt");
        ADD_FAILURE() << "the game ended (status " << status << ") before the mark changed:\n" << out.rdbuf();
        return false;
      }
    }
    kill(child, SIGKILL);
    waitpid(child, &status, 0);
    Reader after(store);
    *mark = after.Get(p.mark).value_or("");
    *gold = after.Get("MyGold").value_or("");
    return changed;
  }

  imtest::TempFolder folder_{"idlemine_kill"};
};

int64_t Num(const std::string& s) { return std::strtoll(s.c_str(), nullptr, 10); }

TEST_F(KillAtMarkTest, APaymentAndItsMarkAreInTheFileTogether) {
  imtest::RecordingServer posts;
  posts.Answer("/post.xml",
               "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<rows>\n"
               "  <Post_0 Id=\"100\" Kind=\"1\" Name=\"Gift\" Info=\"Gold\" Reward=\"1000000\" UserId=\"\" />\n"
               "  <Version Version=\"0.1.0\" />\n</rows>");
  const Pair pairs[] = {
      {"away gold and the renewed play time", [](eng::PrefStore&) {}, "", {}, "LastPlayTime",
       [](const std::string&, const std::string& gold) { return Num(gold) > 0; }},
      {"a mailbox reward and its post mark",
       [](eng::PrefStore& s) { s.SetString("LastPlayTime", "2026-01-01 12:00:00"); },
       "2 click Bn_OpenPostPanel\n4 click Panel_Post/Body/PostList/PostItem_0/Bn_GetReward\n",
       {"--set", "post.url=" + posts.Base() + "/post.xml"}, "Post_100",
       [](const std::string&, const std::string& gold) { return Num(gold) >= 1'000'000; }},
      {"an upgrade and its price",
       [](eng::PrefStore& s) {
         s.SetString("LastPlayTime", "2026-01-01 12:00:00");
         s.SetInt("UnitDigGold", 1000);
         s.SetString("MyGold", "50000000000");
       },
       "3 message SystemMgr UnitDigGoldUp\n", {}, "UnitDigGold",
       [](const std::string&, const std::string& gold) { return Num(gold) < 43'000'000'512; }},
  };
  for (const Pair& p : pairs) {
    SCOPED_TRACE(p.what);
    int split = 0;
    for (int run = 0; run < 5; ++run) {
      std::string mark, gold;
      ASSERT_TRUE(KillAtMark(p, &mark, &gold)) << "the mark never changed";
      split += !p.together(mark, gold);
    }
    EXPECT_EQ(split, 0) << "of 5 kills";
  }
}

}  // namespace
