// The game program played through every scene and panel by a script: no call by name may
// miss. A renamed operation or object still compiles; only this log line tells.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {

std::string Read(const std::filesystem::path& p) {
  std::ifstream in(p);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

TEST(EverySceneSession, NoCallByNameMissesItsReceiverOrItsObject) {
  const auto dir = std::filesystem::temp_directory_path() / ("idlemine-session-" + std::to_string(::getpid()));
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  const std::string source = std::string(IDLEMINE_ASSET_DIR) + "/../";
  auto run = [&](const std::string& args, const std::string& script) {
    const std::string cmd = "cd '" + dir.string() + "' && SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy '" +
                            IDLEMINE_BINARY + "' --headless --prefs s.sqlite3 --log session.log " + args +
                            " --script '" + source + script + "' > run.txt 2>&1";
    return std::system(cmd.c_str());
  };
  ASSERT_EQ(run("--seconds 14 --now '2026-01-01 11:59:00'", "examples/first-launch.txt"), 0) << Read(dir / "run.txt");
  ASSERT_EQ(run("--cheats --seconds 41 --seed 5 --now '2026-01-01 12:00:00'", "tests/shell/data/every_scene_session.txt"),
            0)
      << Read(dir / "run.txt");
  const std::string log = Read(dir / "session.log");
  // Each scene was reached: the backup scene, the rebirth's and the main scene after it.
  for (const char* line : {"Scene loaded: Intro", "Scene loaded: GameDataSave", "Scene loaded: Rebirth",
                           "Rebirth: rebirth level 2"})
    EXPECT_NE(log.find(line), std::string::npos) << line << "\n" << log;
  std::istringstream lines(log);
  for (std::string line; std::getline(lines, line);) {
    EXPECT_EQ(line.find("has no receiver"), std::string::npos) << line;
    EXPECT_EQ(line.find("target object is missing"), std::string::npos) << line;
  }
  std::filesystem::remove_all(dir);
}

}  // namespace
