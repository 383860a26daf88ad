// The game binary as a script writer and a first launch meet it: bad script lines and
// options are named and change the exit code, a refused run leaves no file behind, and a
// first launch killed at any moment never leaves a store that the next start refuses.
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "core/login_mgr.h"
#include "platform/pref_store.h"
#include "support/temp_folder.h"

namespace {

namespace fs = std::filesystem;

class CommandLineTest : public ::testing::Test {
 protected:
  std::string Path(const std::string& name) const { return folder_.Path(name); }
  void Write(const std::string& name, const std::string& text) const {
    std::ofstream(Path(name), std::ios::binary) << text;
  }
  std::vector<std::string> Listing(const std::string& sub = "") const {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(folder_.Path(sub))) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }
  // Runs the game with args (in the test's folder), stdout and stderr together in *out; the exit code.
  // env: more VAR=VALUE words for the run.
  int Run(const std::string& args, std::string* out, const std::string& env = "") const {
    // A run that hangs (a FIFO waited on) is cut off, and fails its test.
    const std::string cmd = "cd " + folder_.path() + " && SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy " + env + " timeout 60 " +
                            IDLEMINE_BINARY + " " + args + " 2>&1";
    FILE* f = popen(cmd.c_str(), "r");
    char buf[4096];
    size_t n;
    while ((n = fread(buf, 1, sizeof buf, f)) > 0) out->append(buf, n);
    const int st = pclose(f);
    return WIFEXITED(st) ? WEXITSTATUS(st) : -1;
  }
  imtest::TempFolder folder_{"idlemine_cli"};
};

struct BadLine {
  const char* line;     // line 2 of the script; empty: the case lives in extraArgs
  const char* extraArgs;
  const char* says;     // part of the diagnostic
  int exitCode;
};

TEST_F(CommandLineTest, BadScriptLinesAndOptionsAreNamedAndSetTheExitCode) {
  fs::create_directory(Path("folder"));
  const BadLine cases[] = {
      {"1 jump 3", "", "unknown verb \"jump\"", 1},
      {"xx tap 1 2", "", "the time \"xx\" is not a number", 1},
      {"-1 tap 1 2", "", "the time \"-1\"", 1},
      {"nan tap 1 2", "", "the time \"nan\"", 1},
      {"inf tap 1 2", "", "the time \"inf\"", 1},
      {"1 tap 5", "", "\"tap\" takes 2 arguments, not 1", 1},
      {"1 click", "", "\"click\" takes 1 argument, not 0", 1},
      {"1 message SystemMgr", "", "\"message\" takes 2 or 3 arguments", 1},
      {"1 tap abc def", "", "\"tap\" takes two numbers X Y", 1},
      {"1 click Bn_NoSuchButton", "", "no object named Bn_NoSuchButton", 1},
      {"1 click Label_MyGold", "", "Label_MyGold is not a button", 1},
      {"1 input Label_MyGold abc", "", "Label_MyGold is not a text input", 1},
      {"1 message NoSuchMgr StateReset", "", "no object named NoSuchMgr", 1},
      {"1 message SystemMgr NoSuchOperation", "", "has the operation NoSuchOperation", 1},
      {"1 message SystemMgr SubmitEventRuby nan", "", "the argument nan is not a finite number", 1},
      {"1 message SystemMgr SubmitEventRuby 99999999999", "", "outside the int range", 1},
      {"1 clock +xyz", "", "clock takes +S", 1},
      {"1 clock +9223372036854775807", "", "clock takes +S", 1},
      {"1 clock -3153600000", "", "the clock would leave the years 1970 to 9999", 1},
      {"1 key home", "", "the keys are back, left and right", 1},
      {"1 focus sideways", "", "focus takes lost or gained", 1},
      {"1 screenshot no/such/folder/a.png", "", "cannot write the screenshot no/such/folder/a.png", 1},
      {"1 dump no/such/folder/a.txt", "", "cannot write the dump no/such/folder/a.txt", 1},
      {"", "--seconds nan", "--seconds takes a number of seconds", 2},
      {"", "--seconds inf", "--seconds takes a number of seconds", 2},
      {"", "--script folder", "the script folder is a folder", 2},
  };
  // Past the first launch, so the script plays the game and not the intro.
  {
    std::string error;
    auto played = eng::OpenSqliteStore(Path("played.sqlite3"), &error);
    ASSERT_TRUE(played) << error;
    WriteNewGame(*played, "2026-01-01 12:00:00", "Player1");
  }
  for (const BadLine& c : cases) {
    SCOPED_TRACE(std::string(c.line) + c.extraArgs);
    fs::remove(Path("after.txt"));
    Write("s.txt", std::string("0.5 tap 360 400\n") + c.line + "\n2 dump after.txt\n");
    std::string out;
    const std::string args =
        std::string("--headless --seconds 3 --prefs :memory: --from played.sqlite3 --script s.txt ") + c.extraArgs;
    EXPECT_EQ(Run(args, &out), c.exitCode) << out;
    if (c.exitCode == 1) {
      // Named with the file, the line and its text; the lines after it still ran.
      EXPECT_NE(out.find("idlemine: s.txt:2: \"" + std::string(c.line) + "\": "), std::string::npos) << out;
      EXPECT_TRUE(fs::exists(Path("after.txt"))) << "the run did not go on";
    }
    EXPECT_NE(out.find(c.says), std::string::npos) << out;
  }
  std::string out;
  Write("s.txt", "0.5 tap 360 400\n1 clock +600\n1 message SystemMgr SubmitEventRuby 5\n2 dump after.txt\n");
  EXPECT_EQ(Run("--headless --seconds 3 --prefs :memory: --from played.sqlite3 --script s.txt", &out), 0) << out;
}

// --help is the reference a script writer reads: each option and verb it names must be one
// the program takes, and each verb the program takes must be named.
TEST_F(CommandLineTest, HelpNamesEveryOptionAndVerbAndOnlyThoseThatWork) {
  std::string help;
  ASSERT_EQ(Run("--help", &help), 0) << help;
  std::smatch m;
  std::string rest = help;
  for (const std::regex option("(--[a-z][a-z-]*)"); std::regex_search(rest, m, option); rest = m.suffix()) {
    SCOPED_TRACE(m[1].str());
    std::string out;
    Run("--help " + m[1].str(), &out);  // checked, then only the help (or a refusal): nothing runs
    EXPECT_EQ(out.find("unknown option"), std::string::npos) << out;
  }
  const struct {
    const char* verb;  // as --help names it
    const char* line;  // a script line using it
  } verbs[] = {{"tap X Y", "tap 360 400"},          {"down X Y", "down 360 400"},
               {"up", "up"},                        {"drag X1 Y1 X2 Y2", "drag 360 900 360 700"},
               {"wheel X Y DY", "wheel 360 900 -2"}, {"input NAME TEXT", "input Nothing text"},
               {"click NAME", "click Bn_OpenShop"}, {"message NAME MSG [ARG]", "message SystemMgr SubmitEventRuby 5"},
               {"key back|left|right", "key left"}, {"focus lost|gained", "focus lost"},
               {"clock +S", "clock +60"},           {"screenshot FILE.png", "screenshot shot.png"},
               {"dump FILE", "dump d.txt"},         {"quit", "quit"}};
  for (const auto& v : verbs) {
    SCOPED_TRACE(v.line);
    EXPECT_NE(help.find(v.verb), std::string::npos) << help;
    Write("s.txt", std::string("0.5 ") + v.line + "\n");
    std::string out;
    Run("--headless --seconds 1 --prefs :memory: --script s.txt", &out);
    EXPECT_EQ(out.find("unknown verb"), std::string::npos) << out;
    EXPECT_EQ(out.find("takes"), std::string::npos) << out;
  }
  for (const char* key : {"key back", "key right"}) {
    Write("s.txt", std::string("0.5 ") + key + "\n");
    std::string out;
    EXPECT_EQ(Run("--headless --seconds 1 --prefs :memory: --script s.txt", &out), 0) << out;
  }
}

// What only one feature needs is loaded when that feature is used: the help maps the C++
// runtime alone, a run that never goes online maps no HTTP library, and text needs no font
// engine's libraries. (The dynamic loader names each library it maps under LD_DEBUG=libs.)
TEST_F(CommandLineTest, LibrariesComeWithTheFeatureThatNeedsThem) {
  std::string help;
  ASSERT_EQ(Run("--help", &help, "LD_DEBUG=libs"), 0) << help;
  EXPECT_NE(help.find("libstdc++"), std::string::npos) << help;  // the trace is there
  for (const char* lib : {"libSDL2", "libsqlite3", "libcrypto", "libcurl"})
    EXPECT_EQ(help.find(lib), std::string::npos) << lib << " mapped for --help";
  std::string run;
  ASSERT_EQ(Run("--headless --seconds 2 --prefs :memory: --screenshot shot.png", &run, "LD_DEBUG=libs"), 0) << run;
  EXPECT_NE(run.find("libSDL2"), std::string::npos) << run;
  for (const char* lib : {"libcurl", "libfreetype", "libharfbuzz", "libSDL2_ttf"})
    EXPECT_EQ(run.find(lib), std::string::npos) << lib << " mapped by a run that needs none";
}

TEST_F(CommandLineTest, UnknownSettingsAreNamedAndSettingsMessagesCarryThePrefix) {
  Write("settings.toml", "[backup]\nbase_urll = \"http://127.0.0.1:1\"\n");
  std::string out;
  EXPECT_EQ(Run("--headless --seconds 0.1 --prefs :memory: --settings settings.toml --set ads.app_idd=x", &out), 0);
  EXPECT_NE(out.find("idlemine: settings.toml: unknown setting backup.base_urll"), std::string::npos) << out;
  EXPECT_NE(out.find("idlemine: --set: unknown setting ads.app_idd"), std::string::npos) << out;
  Write("broken.toml", "[backup\n");
  out.clear();
  EXPECT_EQ(Run("--headless --seconds 0.1 --prefs :memory: --settings broken.toml", &out), 2);
  EXPECT_EQ(out.rfind("idlemine: Cannot read the settings file broken.toml", 0), 0u) << out;
}

TEST_F(CommandLineTest, RefusedRunsLeaveNoFileBehind) {
  Write("broken.toml", "[backup\n");
  fs::create_directory(Path("save"));
  ASSERT_EQ(mkfifo(Path("fifo").c_str(), 0600), 0);
  fs::create_directory(Path("folder"));
  const char* refused[] = {
      "--now garbage",
      "--settings broken.toml",
      "--set nokeyvalue",
      "--script missing.txt",
      "--seconds -1",
      // Only regular files are read: nothing is read without end or waited on.
      "--settings folder",
      "--settings /dev/zero",
      "--settings fifo",
      "--script /dev/zero",
      "--script fifo",
  };
  for (const char* args : refused) {
    SCOPED_TRACE(args);
    std::string out;
    EXPECT_EQ(Run(std::string("--headless --prefs save/prefs.sqlite3 ") + args, &out), 2) << out;
    EXPECT_TRUE(Listing("save").empty()) << ::testing::PrintToString(Listing("save"));
  }
  // A store file that is refused: the folder is as it was, no log, no -wal or -shm.
  Write("save/prefs.sqlite3", "not a store");
  std::string out;
  EXPECT_EQ(Run("--headless --prefs save/prefs.sqlite3", &out), 2) << out;
  EXPECT_EQ(Listing("save"), std::vector<std::string>{"prefs.sqlite3"});
}

TEST_F(CommandLineTest, LogBesideTheStoreWithTheTimeOnEachLine) {
  fs::create_directory(Path("save"));
  std::string out;
  ASSERT_EQ(Run("--headless --seconds 1 --prefs save/prefs.sqlite3 --set ads.app_idd=x", &out), 0) << out;
  std::ifstream log(Path("save/idlemine.log"));
  ASSERT_TRUE(log);
  const std::regex stamped(R"(\d{4}-\d\d-\d\d \d\d:\d\d:\d\d .+)");
  int lines = 0;
  bool sawWarning = false;
  for (std::string line; std::getline(log, line); ++lines) {
    EXPECT_TRUE(std::regex_match(line, stamped)) << line;
    sawWarning |= line.find("unknown setting ads.app_idd") != std::string::npos;
  }
  EXPECT_GT(lines, 0);
  EXPECT_TRUE(sawWarning) << "a line logged before the store opened is in the file too";
}

TEST_F(CommandLineTest, StoreLockedAtStartIsRefusedAndLeftAsItWas) {
  fs::create_directory(Path("save"));
  std::string out;
  ASSERT_EQ(Run("--headless --seconds 0.1 --prefs save/prefs.sqlite3", &out), 0) << out;
  fs::remove(Path("save/idlemine.log"));
  sqlite3* holder = nullptr;
  sqlite3_open(Path("save/prefs.sqlite3").c_str(), &holder);
  ASSERT_EQ(sqlite3_exec(holder, "BEGIN IMMEDIATE; UPDATE prefs SET value = 'x' WHERE key = 'UserId'",
                         nullptr, nullptr, nullptr),
            SQLITE_OK);
  const auto before = Listing("save");
  out.clear();
  EXPECT_EQ(Run("--headless --seconds 0.1 --prefs save/prefs.sqlite3", &out), 2) << out;
  EXPECT_NE(out.find("it is locked by another program"), std::string::npos) << out;
  EXPECT_EQ(Listing("save"), before);
  sqlite3_exec(holder, "ROLLBACK", nullptr, nullptr, nullptr);
  sqlite3_close(holder);
  out.clear();
  EXPECT_EQ(Run("--headless --seconds 0.1 --prefs save/prefs.sqlite3", &out), 0) << out;
}

// A second game on a save file that a running game holds is refused, and the file is left to
// the first one, which plays on and saves; once it has ended the file opens again.
TEST_F(CommandLineTest, ASecondGameOnTheSameStoreIsRefused) {
  fs::create_directory(Path("save"));
  const std::string store = Path("save/prefs.sqlite3");
  std::string out;
  ASSERT_EQ(Run("--headless --seconds 0.1 --prefs save/prefs.sqlite3", &out), 0) << out;
  pid_t first = fork();
  ASSERT_GE(first, 0);
  if (first == 0) {
    if (!freopen("/dev/null", "w", stdout) || !freopen("/dev/null", "w", stderr)) _exit(126);
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    execl(IDLEMINE_BINARY, IDLEMINE_BINARY, "--headless", "--seconds", "100000", "--prefs", store.c_str(),
          static_cast<char*>(nullptr));
    _exit(127);
  }
  // The first game has the file once its log says it plays (the run before left one line).
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  const auto playing = [this] {
    std::ifstream log(Path("save/idlemine.log"));
    std::stringstream ss;
    ss << log.rdbuf();
    const std::string text = ss.str();
    const size_t first = text.find("Scene loaded: ");
    return first != std::string::npos && text.find("Scene loaded: ", first + 1) != std::string::npos;
  };
  while (!playing() && std::chrono::steady_clock::now() < deadline) std::this_thread::sleep_for(std::chrono::milliseconds(5));
  out.clear();
  EXPECT_EQ(Run("--headless --seconds 0.1 --prefs save/prefs.sqlite3", &out), 2) << out;
  EXPECT_NE(out.find("save/prefs.sqlite3: the game is already running with it"), std::string::npos) << out;
  kill(first, SIGKILL);
  int status = 0;
  waitpid(first, &status, 0);
  out.clear();
  EXPECT_EQ(Run("--headless --seconds 0.1 --prefs save/prefs.sqlite3", &out), 0) << out;
}

// Starts the game on a fresh store in folder and kills it `after` the first file of the
// store appears there (or after `after` from the start when early is set).
void StartAndKill(const std::string& folder, const std::string& store, std::chrono::microseconds after,
                  bool early) {
  pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    if (!freopen("/dev/null", "w", stdout) || !freopen("/dev/null", "w", stderr)) _exit(126);
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    execl(IDLEMINE_BINARY, IDLEMINE_BINARY, "--headless", "--seconds", "1", "--prefs", store.c_str(),
          static_cast<char*>(nullptr));
    _exit(127);
  }
  if (!early) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    while (fs::is_empty(folder) && std::chrono::steady_clock::now() < deadline) {
    }
  }
  std::this_thread::sleep_for(after);
  kill(child, SIGKILL);
  int status = 0;
  waitpid(child, &status, 0);
}

TEST_F(CommandLineTest, FirstLaunchKilledAtAnyMomentNeverLeavesARefusedStore) {
  fs::create_directory(Path("save"));
  const std::string store = Path("save/prefs.sqlite3");
  int storesLeft = 0;
  // A few kills before the store is begun, then kills every 150 us from the moment its
  // first file appears, through the making of the store, and a few well after it.
  for (int k = -3; k < 43; ++k) {
    const bool early = k < 0;
    const std::chrono::microseconds after(early ? (k + 3) * 1000 : k < 40 ? k * 150 : (k - 39) * 20000);
    SCOPED_TRACE((early ? "killed at start + " : "killed at first file + ") + std::to_string(after.count()) + " us");
    StartAndKill(Path("save"), store, after, early);
    storesLeft += fs::exists(store);
    std::string out;
    ASSERT_EQ(Run("--headless --seconds 0 --prefs save/prefs.sqlite3", &out), 0) << out;
    for (const auto& e : fs::directory_iterator(Path("save"))) fs::remove(e.path());
  }
  // Some kills came after the store was made: the loop did pass the moment of creation.
  EXPECT_GT(storesLeft, 0);
}

// Two first launches started together on a store that does not exist yet: one is refused as
// a second game is, while the other goes on playing; the store is whole afterwards.
TEST_F(CommandLineTest, TwoFirstLaunchesAtOnceOnePlaysTheOtherIsRefused) {
  fs::create_directory(Path("save"));
  const std::string store = Path("save/prefs.sqlite3");
  for (int round = 0; round < 10; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    pid_t children[2];
    for (int k = 0; k < 2; ++k) {
      children[k] = fork();
      if (children[k] == 0) {
        close(ready[1]);
        char go;
        if (read(ready[0], &go, 1) != 1) _exit(125);  // both start the moment the pipe is written
        const std::string out = Path("out" + std::to_string(k) + ".txt");
        if (!freopen(out.c_str(), "w", stdout) || dup2(1, 2) < 0) _exit(126);
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        // Years of game time: the one that plays is still playing when the other ends.
        execl(IDLEMINE_BINARY, IDLEMINE_BINARY, "--headless", "--seconds", "100000000", "--prefs", store.c_str(),
              static_cast<char*>(nullptr));
        _exit(127);
      }
    }
    close(ready[0]);
    if (write(ready[1], "gogo", 2) != 2) ADD_FAILURE() << "pipe";
    close(ready[1]);
    int status = 0;
    const pid_t first = waitpid(-1, &status, 0);
    const int k = first == children[0] ? 0 : 1;
    std::ifstream in(Path("out" + std::to_string(k) + ".txt"));
    const std::string out((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 2) << out;
    EXPECT_NE(out.find("the game is already running with it"), std::string::npos) << out;
    const pid_t other = children[1 - k];
    EXPECT_EQ(waitpid(other, &status, WNOHANG), 0) << "the other launch is not playing either";
    kill(other, SIGKILL);
    waitpid(other, &status, 0);
    std::string again;
    EXPECT_EQ(Run("--headless --seconds 0 --prefs save/prefs.sqlite3", &again), 0) << again;
    for (const auto& e : fs::directory_iterator(Path("save"))) fs::remove(e.path());
  }
}

}  // namespace
