// The README's example: the game program backs up to a running reference server with
// examples/backup-to-server.txt, and a fresh store restores it with
// examples/restore-from-server.txt.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "persistence/reference_server.h"

namespace imtest {
namespace {

// A file that cannot be opened gives an empty string, so searches in it find nothing and the
// checks that want a text fail.
std::string Read(const std::filesystem::path& p) {
  std::ifstream in(p);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// Gives the dump's line from the name up to its line end, or an empty string if the name is
// absent. The tab stops a name from matching a longer one that begins with it.
std::string Line(const std::string& dump, const std::string& name) {
  const size_t at = dump.find(name + "\t");
  return at == std::string::npos ? "" : dump.substr(at, dump.find('\n', at) - at);
}

TEST(BackupExample, BackUpThenRestoreIntoAFreshStore) {
  ReferenceServer server;
  // The process id keeps test runs at the same time out of each other's folder.
  const auto dir = std::filesystem::temp_directory_path() / ("idlemine-example-" + std::to_string(::getpid()));
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  const std::string examples = std::string(IDLEMINE_ASSET_DIR) + "/../examples/";
  auto run = [&](const char* store, const char* script) {
    // Runs inside the temporary folder, so the relative store and log names land there. Each run
    // overwrites run.log, so it has to be read before the next one.
    const std::string cmd = "cd '" + dir.string() + "' && SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy '" +
                            IDLEMINE_BINARY + "' --headless --seconds 26 --prefs " + store +
                            " --set backup.base_url=" + server.Base() + " --set backup.secret=k3y9 --script '" +
                            examples + script + "' > run.log 2>&1";
    return std::system(cmd.c_str());
  };
  ASSERT_EQ(run("a.sqlite3", "backup-to-server.txt"), 0) << Read(dir / "run.log");
  EXPECT_NE(Read(dir / "run.log").find("Upload Success"), std::string::npos) << Read(dir / "run.log");
  ASSERT_EQ(run("b.sqlite3", "restore-from-server.txt"), 0) << Read(dir / "run.log");
  const std::string log = Read(dir / "run.log");
  EXPECT_NE(log.find("download check ok"), std::string::npos) << log;
  const std::string before = Read(dir / "backup-main.txt"), after = Read(dir / "restore-main.txt");
  for (const char* label : {"TopBar/GoldPill/Label_MyGold", "TopBar/LevelPill/Label_MyLevel", "TopBar/RubyPill/Label_MyRuby"}) {
    // Checked first, because a label absent from both dumps would compare equal as two empty
    // strings.
    EXPECT_FALSE(Line(before, label).empty()) << label;
    EXPECT_EQ(Line(after, label), Line(before, label));
  }
  EXPECT_EQ(log.find("pick_a_password"), std::string::npos);
  // A failed ASSERT returns earlier and leaves the folder behind.
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace imtest
