// First launch, returning player, and the game binary's handling of its store file.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "platform/log.h"
#include "platform/pref_store.h"
#include "platform/widgets/label.h"
#include "platform/world.h"
#include "shell/scene_registry.h"

namespace {

// A world with an empty store and the game's scenes registered but none loaded, so a test can
// still seed the store or register an empty scene under a game scene's name before it loads the
// start-up scene.
std::unique_ptr<eng::World> MakeWorld() {
  std::string err;
  eng::SetLogToStderr(false);
  auto w = std::make_unique<eng::World>(eng::OpenSqliteStore(":memory:", &err), 7);
  shell::RegisterGameScenes(*w);
  return w;
}

// Each frame is a fixed sixtieth of a second, so game time does not depend on how fast the test
// runs.
void RunFrames(eng::World& w, int frames) {
  for (int i = 0; i < frames; ++i) w.Frame(1.0f / 60);
}

// A returning player's purse and level; each test changes what it looks at.
void SeedReturningPlayer(eng::PrefStore& p) {
  // This key alone makes the player a returning one: with it the start-up scene goes to "Main",
  // without it to the intro.
  p.SetString("Install", "1");
  p.SetString("MyGold", "1");
  p.SetString("MyGoldB", "0");
  p.SetString("MyRuby", "1");
  p.SetString("MyLevelLong", "1");
}

// A missing object or label gives a text no label shows, so the comparison fails readably instead
// of crashing on null.
std::string LabelText(eng::World& w, const char* name) {
  eng::GameObject* o = w.Find(name);
  auto* l = o ? o->GetComponent<eng::Label>() : nullptr;
  return l ? l->text : "<missing>";
}

TEST(FirstRun, StoreHoldsExactlyTheFirstRunKeys) {
  auto w = MakeWorld();
  // An empty main scene: what is stored is what the start-up scene wrote.
  w->RegisterScene(shell::kMainScene, [](eng::World&) {});
  w->LoadSceneNow(shell::kStartupScene);
  RunFrames(*w, 2);
  ASSERT_EQ(w->activeScene(), shell::kIntroScene);
  const std::vector<std::string> keys = w->prefs().Keys();
  std::set<std::string> want = {"MyLevel", "MyLevelLong", "MyGold", "MyGoldB", "MyRuby", "UnitCount",
                                "UnitDigGold", "UnitSpeed", "UnitDigTime", "UnitCriRate", "HomeLevel",
                                "FeverCharge", "SkillCooltime", "LastPlayTime", "BuffEarnGoldUp",
                                "BuffLvupGoldDown", "RebirthLv", "UserId", "Install"};
  for (int n = 0; n < 7; ++n) {
    want.insert("KingdomLv" + std::to_string(n));
    want.insert("BuildingLv" + std::to_string(n));
  }
  // Compared as whole sets, so an extra key fails as surely as a missing one: 19 named keys and
  // two for each of seven holdings, 33 in all.
  EXPECT_EQ(std::set<std::string>(keys.begin(), keys.end()), want);
  EXPECT_EQ(w->prefs().GetString("MyGold"), "1");
  EXPECT_EQ(w->prefs().GetString("MyRuby"), "1");
  EXPECT_EQ(w->prefs().GetInt("UnitCount"), 1);
  const std::string id = w->prefs().GetString("UserId");
  // Six characters of "Player" and at least four more after them.
  ASSERT_GE(id.size(), 10u);
  EXPECT_EQ(id.rfind("Player", 0), 0u);
  // The first run's time is in the one stored form: yyyy-MM-dd HH:mm:ss.
  const std::string t = w->prefs().GetString("LastPlayTime");
  // Ten characters of date, a space and eight of time make 19; index 4 is the dash after the year,
  // 13 the colon after the hour.
  EXPECT_EQ(t.size(), 19u);
  EXPECT_EQ(t[4], '-');
  EXPECT_EQ(t[13], ':');
}

// Presses the intro's next button whenever it shows, until the intro has loaded "Main".
void PlayThroughIntro(eng::World& w) {
  // At most 3600 frames, a minute of game time: an intro that never ends fails the caller's scene
  // check instead of hanging the test.
  for (int frame = 0; frame < 60 * 60 && w.activeScene() == shell::kIntroScene; ++frame) {
    eng::GameObject* next = w.Find("Bn_NextMessage");
    if (next && next->activeInHierarchy()) w.ClickButton(next);
    w.Frame(1.0f / 60);
  }
}

TEST(FirstRun, GoesOnIntoMainWithTheTopBar) {
  auto w = MakeWorld();
  w->LoadSceneNow(shell::kStartupScene);
  RunFrames(*w, 3);
  EXPECT_EQ(w->activeScene(), shell::kIntroScene);
  PlayThroughIntro(*w);
  RunFrames(*w, 2);
  EXPECT_EQ(w->activeScene(), "Main");
  EXPECT_EQ(LabelText(*w, "Label_MyLevel"), "Lv.1");
  EXPECT_EQ(LabelText(*w, "Label_MyGold"), "1");
  EXPECT_EQ(LabelText(*w, "Label_MyRuby"), "1");
}

TEST(ReturningPlayer, StartUpWritesNothing) {
  auto w = MakeWorld();
  w->RegisterScene(shell::kMainScene, [](eng::World&) {});
  w->prefs().SetString("Install", "1");
  // Read after the seeding write, so only the start-up's own writes count. A count also catches a
  // key rewritten with the value it already had, which comparing contents would miss.
  const long long before = w->prefs().WriteCount();
  w->LoadSceneNow(shell::kStartupScene);
  RunFrames(*w, 2);
  EXPECT_EQ(w->activeScene(), shell::kMainScene);
  EXPECT_EQ(w->prefs().WriteCount(), before);
}

TEST(ReturningPlayer, MainShowsTheSavedPurse) {
  auto w = MakeWorld();
  auto& p = w->prefs();
  SeedReturningPlayer(p);
  p.SetString("MyGold", "5");
  // MyGoldB counts units of 10^15 and MyGold holds the rest: 2 x 10^15 + 5 shows as
  // 2,000,000,000,000,005, the zeros between filled in.
  p.SetString("MyGoldB", "2");
  p.SetString("MyRuby", "0");
  p.SetString("MyLevelLong", "1234567");
  w->LoadSceneNow(shell::kStartupScene);
  RunFrames(*w, 2);
  EXPECT_EQ(w->activeScene(), "Main");
  EXPECT_EQ(LabelText(*w, "Label_MyGold"), "2,000,000,000,000,005");
  EXPECT_EQ(LabelText(*w, "Label_MyLevel"), "Lv.1,234,567");
  EXPECT_EQ(LabelText(*w, "Label_MyRuby"), "0");
}

struct StoredTextCase {
  const char* key;
  const char* stored;
  const char* label;
  const char* want;
};

// The unreadable texts include a number of 20 digits, more than 64 bits hold. "-42" is different:
// it reads as a number and shows without its sign, as level 42.
TEST(ReturningPlayer, DamagedPurseOrLevelTextUsesTheNewGameValue) {
  const StoredTextCase cases[] = {
      {"MyGold", "12abc", "Label_MyGold", "1"},
      {"MyGold", "", "Label_MyGold", "1"},
      {"MyRuby", "99999999999999999999", "Label_MyRuby", "1"},
      {"MyLevelLong", "1.5", "Label_MyLevel", "Lv.1"},
      {"MyLevelLong", "-42", "Label_MyLevel", "Lv.42"},
  };
  for (const auto& c : cases) {
    // A new world for each case, so that nothing one start-up stored or repaired reaches the next.
    auto w = MakeWorld();
    SeedReturningPlayer(w->prefs());
    w->batchingStore().inner().SetString(c.key, c.stored);  // damage: the store refuses it
    eng::ClearLogLines();
    w->LoadSceneNow(shell::kStartupScene);
    RunFrames(*w, 2);
    EXPECT_EQ(LabelText(*w, c.label), c.want) << c.key << "=" << c.stored;
    // No report is asked for "-42", since its digits are used and not replaced by the new game's
    // value.
    if (std::string(c.stored) != "-42") {
      EXPECT_TRUE(eng::LogContains(std::string(c.key) + " holds \"" + c.stored + "\"")) << c.key;
    }
  }
}

TEST(ReturningPlayer, MissingLevelLongComesFromTheOldLevel) {
  auto w = MakeWorld();
  auto& p = w->prefs();
  SeedReturningPlayer(p);
  // Seeding stored a "1" here, which has to go before the level can be taken from MyLevel.
  p.DeleteKey("MyLevelLong");
  p.SetInt("MyLevel", 250);
  w->LoadSceneNow(shell::kStartupScene);
  RunFrames(*w, 2);
  EXPECT_EQ(p.GetString("MyLevelLong"), "250");
  EXPECT_EQ(p.GetInt("AddLevelCount"), 1);
}

// ---- the binary ----

std::string TempPath(const std::string& name) {
  // The process number keeps test runs going on side by side out of each other's files. Within one
  // run the directory is shared, so each test picks its own file names.
  auto dir = std::filesystem::temp_directory_path() / ("idlemine-test-" + std::to_string(getpid()));
  std::filesystem::create_directories(dir);
  return (dir / name).string();
}

// Runs the game through the shell without a display or sound device and returns its exit code.
// Error output is merged into the normal output, and both are appended to out, so a caller passes
// a fresh string for each run. The arguments go into the command line as they are.
int RunGame(const std::string& args, std::string* out) {
  const std::string cmd = std::string("SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy ") + IDLEMINE_BINARY +
                          " " + args + " 2>&1";
  FILE* f = popen(cmd.c_str(), "r");
  char buf[4096];
  size_t n;
  while ((n = fread(buf, 1, sizeof buf, f)) > 0) out->append(buf, n);
  const int st = pclose(f);
  // pclose returns a wait status, not the exit code. A game ended by a signal gives -1, which no
  // exit code equals.
  return WIFEXITED(st) ? WEXITSTATUS(st) : -1;
}

// Binary, so that bytes compare exactly. A file that cannot be opened reads as empty, and a search
// in a dump that was never written then fails.
std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

TEST(GameBinary, RefusesAStoreFileThatIsNotOursAndLeavesItAlone) {
  const std::string path = TempPath("garbage.sqlite3");
  {
    // The inner block closes the stream, so the bytes are on file before they are read back and
    // the game opens them.
    std::ofstream f(path, std::ios::binary);
    f << "this is not a save file\x01\x02\x03";
  }
  const std::string before = ReadAll(path);
  std::string out;
  EXPECT_EQ(RunGame("--headless --seconds 1 --prefs " + path, &out), 2);
  EXPECT_NE(out.find(path), std::string::npos) << out;
  EXPECT_EQ(ReadAll(path), before);
}

TEST(GameBinary, FirstLaunchDumpShowsTheTopBarAndTheSchema) {
  const std::string store = TempPath("new.sqlite3");
  const std::string script = TempPath("s.txt");
  const std::string dump = TempPath("dump.txt");
  // A file left by an earlier process with the same number would turn this first launch into a
  // returning player's.
  std::filesystem::remove(store);
  {
    // The intro first: its next button shows 1.2 s after each line starts (2.2 s for the first).
    std::ofstream f(script);
    // Seven clicks from 2.5 s to 11.5 s, 1.5 s apart, each 0.3 s after its button is due. The dump
    // at 12.5 s leaves "Main" a second to fill its labels and comes before the run ends at 13 s.
    for (int line = 0; line < 7; ++line) f << 2.5 + 1.5 * line << " click Bn_NextMessage\n";
    f << "12.5 dump " << dump << "\n";
  }
  std::string out;
  ASSERT_EQ(RunGame("--headless --seconds 13 --prefs " + store + " --script " + script, &out), 0) << out;
  const std::string d = ReadAll(dump);
  EXPECT_NE(d.find("Label_MyLevel\t1\tpos="), std::string::npos) << d;
  EXPECT_NE(d.find("text=Lv.1\t"), std::string::npos);
  EXPECT_NE(d.find("Label_MyRuby\t1\t"), std::string::npos);
  std::string err;
  // Opened again from this process, the store shows that the first run's keys reached the file and
  // not just the game's memory.
  auto reopened = eng::OpenSqliteStore(store, &err);
  ASSERT_TRUE(reopened) << err;
  EXPECT_EQ(reopened->GetString("Install"), "1");
}

}  // namespace

namespace {

TEST(GameBinary, CheatsOptionBringsTheDeveloperPanel) {
  const std::string store = TempPath("cheats.sqlite3");
  const std::string script = TempPath("cheats.txt");
  const std::string dump = TempPath("cheats-dump.txt");
  std::filesystem::remove(store);
  {
    std::string err;
    auto s = eng::OpenSqliteStore(store, &err);
    ASSERT_TRUE(s) << err;
    // A returning player skips the intro, so the dump at 0.5 s already shows "Main".
    SeedReturningPlayer(*s);
  }
  {
    std::ofstream f(script);
    f << "0.5 dump " << dump << "\n";
  }
  // The plain run comes first: both write the same dump file, so the panel can be found in the
  // second pass only if that run wrote its own dump.
  for (const bool cheats : {false, true}) {
    std::string out;
    const std::string args = std::string("--headless --seconds 1 --prefs ") + store + " --script " + script;
    ASSERT_EQ(RunGame(args + (cheats ? " --cheats" : ""), &out), 0) << out;
    const std::string d = ReadAll(dump);
    EXPECT_EQ(d.find("Panel_Cheat/Bn_CheatMaxLevel\t1\t") != std::string::npos, cheats) << d;
    // The bare panel name is searched too, so without the option no part of the panel may exist,
    // not even hidden.
    EXPECT_EQ(d.find("Panel_Cheat") != std::string::npos, cheats);
  }
}

}  // namespace
