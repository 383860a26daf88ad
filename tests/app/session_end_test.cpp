// A headless session ends as a window's does: what it counted is in the store when the
// program is gone (the statistics of its last seconds, the taps' gold), and a seeded,
// scripted run leaves the same file, byte for byte, however busy the machine is.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "core/login_mgr.h"
#include "core/save_keys.h"
#include "platform/pref_store.h"
#include "support/temp_folder.h"

namespace {

namespace fs = std::filesystem;

class SessionEndTest : public ::testing::Test {
 protected:
  std::string Path(const std::string& name) const { return folder_.Path(name); }
  // A store past its first launch, as the game writes it.
  void PlayedStore(const std::string& name) const {
    std::string error;
    auto p = eng::OpenSqliteStore(Path(name), &error);
    ASSERT_TRUE(p) << error;
    WriteNewGame(*p, "2026-01-01 12:00:00", "Player1");
  }
  // Runs the game headless on the store with the script; the exit code.
  int Run(const std::string& store, const std::string& script, double seconds, const std::string& now) const {
    const std::string cmd = "cd " + folder_.path() + " && SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy timeout 120 " +
                            IDLEMINE_BINARY + " --headless --seconds " + std::to_string(seconds) + " --prefs " +
                            store + " --now \"" + now + "\" --script " + script + " --log /dev/null >/dev/null 2>&1";
    const int st = std::system(cmd.c_str());
    return WIFEXITED(st) ? WEXITSTATUS(st) : -1;
  }
  std::string Bytes(const std::string& name) const {
    std::ifstream in(Path(name), std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
  }
  std::string Stored(const std::string& name, const char* key) const {
    std::string error;
    auto p = eng::OpenSqliteStore(Path(name), &error);
    return p ? p->GetString(key, "(none)") : error;
  }
  imtest::TempFolder folder_{"idlemine_end"};
};

TEST_F(SessionEndTest, TheLastSecondsAreKeptAndTwoRunsLeaveTheSameFile) {
  // A tap a second; a ruby at 6 s makes that frame write the store, and the last tap comes
  // after every write that the statistics' few seconds of play and that frame make.
  std::ofstream(Path("taps.txt")) << "1 tap 360 400\n2 tap 360 400\n3 tap 360 400\n4 tap 360 400\n"
                                     "5 tap 360 400\n6 tap 360 400\n6 message SystemMgr SubmitEventRuby 1\n"
                                     "7 tap 360 400\n";
  PlayedStore("a.sqlite3");
  PlayedStore("b.sqlite3");
  ASSERT_EQ(Run("a.sqlite3", "taps.txt", 7.5, "2026-01-01 12:00:00"), 0);
  ASSERT_EQ(Run("b.sqlite3", "taps.txt", 7.5, "2026-01-01 12:00:00"), 0);
  EXPECT_TRUE(Bytes("a.sqlite3") == Bytes("b.sqlite3")) << "two runs of the same script stored differently";
  EXPECT_EQ(Stored("a.sqlite3", keys::kStatPlayTime), "7");
  EXPECT_EQ(Stored("a.sqlite3", keys::kStatTaps), "7");
}

TEST_F(SessionEndTest, AFirstLaunchKeepsThePlayTimeOfItsMainScene) {
  // The same first launch cut off at two moments of the main scene: the stored play time
  // differs by the seconds between them.
  const std::string script = std::string(IDLEMINE_ASSET_DIR) + "/../examples/first-launch.txt";
  ASSERT_EQ(Run("short.sqlite3", script, 14, "2026-01-01 11:59:00"), 0);
  ASSERT_EQ(Run("long.sqlite3", script, 20, "2026-01-01 11:59:00"), 0);
  const std::string shortPlay = Stored("short.sqlite3", keys::kStatPlayTime);
  const std::string longPlay = Stored("long.sqlite3", keys::kStatPlayTime);
  ASSERT_NE(shortPlay, "(none)") << "the statistics of a first launch were lost";
  EXPECT_GE(std::stoll(shortPlay), 1);
  EXPECT_EQ(std::stoll(longPlay) - std::stoll(shortPlay), 6) << shortPlay << " then " << longPlay;
}

}  // namespace
