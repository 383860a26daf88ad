// idlemine_crash_test N [SEED [BINARY]]: the real game, headless, killed with SIGKILL N times: at random
// moments of first launches (through the intro and its scene changes), and of play around
// writes that belong together, half of those at a random moment and half the moment a
// reader sees the first of the pair reach the file. After each kill the store must pass
// SQLite's integrity_check, the pair must be whole (both or neither), and the game must
// start again on it. Prints one line per failure and a summary; exit code 1 on any failure.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "core/login_mgr.h"
#include "platform/pref_store.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr int64_t kCut = 1'000'000'000'000'000;  // the purse's low part unit

// Serves one post file on 127.0.0.1 (any path), for the mailbox's pair.
class PostServer {
 public:
  explicit PostServer(std::string body) : body_(std::move(body)) {
    fd_ = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    bind(fd_, reinterpret_cast<sockaddr*>(&a), sizeof a);
    socklen_t n = sizeof a;
    getsockname(fd_, reinterpret_cast<sockaddr*>(&a), &n);
    port_ = ntohs(a.sin_port);
    listen(fd_, 64);
    thread_ = std::thread([this] { Serve(); });
  }
  ~PostServer() {
    stop_ = true;
    shutdown(fd_, SHUT_RDWR);
    close(fd_);
    thread_.join();
  }
  std::string Url() const { return "http://127.0.0.1:" + std::to_string(port_) + "/post.xml"; }

 private:
  void Serve() {
    while (!stop_) {
      const int c = accept(fd_, nullptr, nullptr);
      if (c < 0) continue;
      std::string req;
      char buf[4096];
      while (req.find("\r\n\r\n") == std::string::npos) {
        const ssize_t n = read(c, buf, sizeof buf);
        if (n <= 0) break;
        req.append(buf, static_cast<size_t>(n));
      }
      const std::string res = "HTTP/1.1 200 OK\r\nContent-Type: text/xml\r\nConnection: close\r\nContent-Length: " +
                              std::to_string(body_.size()) + "\r\n\r\n" + body_;
      if (write(c, res.data(), res.size()) < 0) {
      }
      close(c);
    }
  }
  std::string body_;
  int fd_ = -1, port_ = 0;
  std::atomic<bool> stop_{false};
  std::thread thread_;
};

// Single values of a store file, read as another program reads them: committed ones only.
class Reader {
 public:
  explicit Reader(const std::string& path) {
    sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_busy_timeout(db_, 100);
  }
  ~Reader() { sqlite3_close(db_); }
  Reader(const Reader&) = delete;
  Reader& operator=(const Reader&) = delete;
  std::string Get(const std::string& key) {
    sqlite3_stmt* st = nullptr;
    std::string v;
    if (sqlite3_prepare_v2(db_, "SELECT value FROM prefs WHERE key = ?1", -1, &st, nullptr) == SQLITE_OK) {
      sqlite3_bind_text(st, 1, key.c_str(), -1, SQLITE_TRANSIENT);
      if (sqlite3_step(st) == SQLITE_ROW) v = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
    }
    sqlite3_finalize(st);
    return v;
  }
  std::string IntegrityCheck() {
    sqlite3_stmt* st = nullptr;
    std::string v = "cannot be asked";
    if (sqlite3_prepare_v2(db_, "PRAGMA integrity_check", -1, &st, nullptr) == SQLITE_OK &&
        sqlite3_step(st) == SQLITE_ROW)
      v = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
    sqlite3_finalize(st);
    return v;
  }

 private:
  sqlite3* db_ = nullptr;
};

int64_t Num(const std::string& s) { return std::strtoll(s.c_str(), nullptr, 10); }
int64_t Gold(Reader& r) { return Num(r.Get("MyGoldB")) * kCut + Num(r.Get("MyGold")); }

// A kind of run to kill. seed prepares the store (none: a first launch); pairs tells, from
// the file after the kill, whether what belongs together is whole (empty: yes; else why not).
struct Scenario {
  const char* name;
  std::function<void(eng::PrefStore&)> seed;
  std::string script;
  std::vector<std::string> args;
  const char* mark;  // the key that changes first, for kills at the mark; none: random only
  std::function<std::string(Reader&)> pairs;
  int maxDelayMs;    // random kills fall within this much real time of the start
};

class CrashTest {
 public:
  CrashTest(std::string binary, fs::path dir, const std::string& postUrl)
      : binary_(std::move(binary)), dir_(std::move(dir)), store_((dir_ / "prefs.sqlite3").string()) {
    scenarios_ = Scenarios(postUrl);
  }

  // One kill; false (with the reason printed) when anything after it is wrong.
  bool Kill(std::mt19937_64& rng, int index) {
    const Scenario& s = scenarios_[rng() % scenarios_.size()];
    const bool atMark = s.mark && rng() % 2 == 0;
    const int delayUs = static_cast<int>(rng() % (static_cast<uint64_t>(s.maxDelayMs) * 1000 + 1));
    Prepare(s);
    const std::string label = std::string(s.name) + (atMark ? " (at the mark)" : " (at " + std::to_string(delayUs) + " us)");
    const pid_t child = Start(s);
    if (atMark) WaitForMark(s, child);
    else std::this_thread::sleep_for(std::chrono::microseconds(delayUs));
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    std::string why = Check(s);
    if (why.empty()) return true;
    std::printf("crash-test: kill %d, %s: %s\n", index, label.c_str(), why.c_str());
    return false;
  }

 private:
  static std::vector<Scenario> Scenarios(const std::string& postUrl) {
    const auto returning = [](const char* lastPlay) {
      return [lastPlay](eng::PrefStore& s) {
        WriteNewGame(s, lastPlay, "Player1");
        s.SetString("MyGold", "0");
      };
    };
    return {
        {"a first launch through the intro into the game", nullptr,
         "2.5 click Bn_NextMessage\n4.0 click Bn_NextMessage\n5.5 click Bn_NextMessage\n7.0 click Bn_NextMessage\n"
         "8.5 click Bn_NextMessage\n10.0 click Bn_NextMessage\n11.5 click Bn_NextMessage\n",
         {"--seconds", "20"}, nullptr, [](Reader&) { return std::string(); }, 400},
        {"away gold and the renewed play time", returning("2026-01-01 10:00:00"), "", {"--seconds", "600"},
         "LastPlayTime",
         [](Reader& r) {
           const bool renewed = r.Get("LastPlayTime") != "2026-01-01 10:00:00";
           const bool paid = Gold(r) > 0;
           return renewed == paid ? std::string()
                                  : "LastPlayTime " + r.Get("LastPlayTime") + " with gold " + std::to_string(Gold(r));
         },
         150},
        {"a mailbox reward of 1,000,000 across the purse's carry, and its mark",
         [](eng::PrefStore& s) {
           WriteNewGame(s, "2026-01-01 12:00:00", "Player1");
           s.SetString("MyGold", "999999999999990");
         },
         "2 click Bn_OpenPostPanel\n4 click Panel_Post/Body/PostList/PostItem_0/Bn_GetReward\n",
         {"--seconds", "600", "--set", "post.url=" + postUrl}, "Post_100",
         [](Reader& r) {
           const int64_t gold = Gold(r) - 999'999'999'999'990;
           const bool claimed = r.Get("Post_100") == "1";
           // Ordinary income in these few seconds is far below the reward.
           const bool ok = gold >= 0 && gold < 1'000'000'000 && claimed == (gold >= 1'000'000);
           return ok ? std::string()
                     : "Post_100 " + r.Get("Post_100") + " with MyGoldB " + r.Get("MyGoldB") + " MyGold " + r.Get("MyGold");
         },
         300},
        {"an upgrade, its price and the player level", [](eng::PrefStore& s) {
           WriteNewGame(s, "2026-01-01 12:00:00", "Player1");
           s.SetInt("UnitDigGold", 1000);
           s.SetString("MyGold", "50000000000");
         },
         "1 message SystemMgr UnitDigGoldUp\n", {"--seconds", "600"}, "UnitDigGold",
         [](Reader& r) {
           const bool bought = r.Get("UnitDigGold") == "1001";
           const bool levelled = r.Get("MyLevelLong") == "2";
           const bool paid = Gold(r) < 43'000'000'512;
           return bought == levelled && bought == paid
                      ? std::string()
                      : "UnitDigGold " + r.Get("UnitDigGold") + ", MyLevelLong " + r.Get("MyLevelLong") + ", gold " +
                            std::to_string(Gold(r));
         },
         150},
    };
  }

  void Prepare(const Scenario& s) {
    for (const auto& e : fs::directory_iterator(dir_)) fs::remove_all(e.path());
    if (!s.seed) return;
    std::string error;
    auto store = eng::OpenSqliteStore(store_, &error);
    if (store) s.seed(*store);
  }

  pid_t Start(const Scenario& s) {
    std::ofstream((dir_ / "s.txt").string()) << s.script;
    std::vector<std::string> args = {binary_, "--headless", "--prefs", store_, "--now", "2026-01-01 12:00:00",
                                     "--seed", "7", "--script", (dir_ / "s.txt").string()};
    args.insert(args.end(), s.args.begin(), s.args.end());
    std::fflush(stdout);  // a child must not write out what this process still buffers
    const pid_t child = fork();
    if (child == 0) {
      if (!freopen("/dev/null", "w", stdout) || !freopen("/dev/null", "w", stderr)) _exit(126);
      setenv("SDL_VIDEODRIVER", "offscreen", 1);
      setenv("SDL_AUDIODRIVER", "dummy", 1);
      std::vector<char*> argv;
      for (auto& a : args) argv.push_back(a.data());
      argv.push_back(nullptr);
      execv(binary_.c_str(), argv.data());
      _exit(127);
    }
    return child;
  }

  void WaitForMark(const Scenario& s, pid_t child) {
    const auto deadline = Clock::now() + std::chrono::seconds(20);
    std::optional<Reader> r;
    std::string before;
    while (Clock::now() < deadline) {
      if (!r) {
        r.emplace(store_);
        before = r->Get(s.mark);
      }
      if (r->Get(s.mark) != before) return;
      int status = 0;
      if (waitpid(child, &status, WNOHANG) == child) return;
    }
  }

  std::string Check(const Scenario& s) {
    if (!fs::exists(store_)) return Restart();  // killed before the store was begun
    {
      Reader r(store_);
      if (fs::file_size(store_) > 0) {
        const std::string verdict = r.IntegrityCheck();
        if (verdict != "ok") return "integrity_check: " + verdict;
        if (std::string why = s.pairs(r); !why.empty()) return why;
      }
    }
    return Restart();
  }

  // The game starts again on what the kill left, and plays.
  std::string Restart() {
    const std::string cmd = "SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy timeout 60 " + binary_ +
                            " --headless --seconds 0.5 --prefs " + store_ + " > " + (dir_ / "restart.txt").string() + " 2>&1";
    const int st = std::system(cmd.c_str());
    if (WIFEXITED(st) && WEXITSTATUS(st) == 0) return {};
    std::ifstream in((dir_ / "restart.txt").string());
    const std::string out((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return "the game did not start again (" + std::to_string(WIFEXITED(st) ? WEXITSTATUS(st) : -1) + "): " + out;
  }

  std::string binary_;
  fs::path dir_;
  std::string store_;
  std::vector<Scenario> scenarios_;
};

}  // namespace

int main(int argc, char** argv) {
  const int n = argc > 1 ? std::atoi(argv[1]) : 200;
  const uint64_t seed = argc > 2 ? std::strtoull(argv[2], nullptr, 10) : static_cast<uint64_t>(time(nullptr));
  if (n <= 0) {
    std::fprintf(stderr, "usage: idlemine_crash_test N [SEED [BINARY]]\n");
    return 2;
  }
  std::string pattern = (fs::temp_directory_path() / "idlemine_crash_XXXXXX").string();
  if (!mkdtemp(pattern.data())) return 2;
  const fs::path dir = pattern;
  PostServer posts(
      "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<rows>\n"
      "  <Post_0 Id=\"100\" Kind=\"1\" Name=\"Gift\" Info=\"Gold\" Reward=\"1000000\" UserId=\"\" />\n"
      "  <Version Version=\"0.1.0\" />\n</rows>");
  CrashTest test(argc > 3 ? argv[3] : IDLEMINE_BINARY, dir, posts.Url());
  std::mt19937_64 rng(seed);
  int failed = 0;
  const auto start = Clock::now();
  for (int i = 0; i < n; ++i) failed += !test.Kill(rng, i);
  const double secs = std::chrono::duration<double>(Clock::now() - start).count();
  std::printf("crash-test: %d kills (seed %llu) in %.1f s: %d failed\n", n, static_cast<unsigned long long>(seed), secs,
              failed);
  fs::remove_all(dir);
  return failed ? 1 : 0;
}
