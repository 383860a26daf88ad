/*
 * Runs SoundMgr in a world whose store is in memory, with a "Main" of two objects: the manager and
 * its check mark. Start puts a volume in the store, loads the scene and runs one frame. The tests
 * then compare the stored volume, the mark and the master volume. Store writes are counted as
 * well, so a toggle that leaves the value as it was still shows.
 */
#include "shell/sound_mgr.h"

#include <gtest/gtest.h>

#include <limits>
#include <optional>
#include <string>

#include "platform/game_object.h"
#include "platform/log.h"
#include "platform/pref_store.h"
#include "platform/world.h"

namespace {

class SoundSwitchTest : public ::testing::Test {
 protected:
  SoundSwitchTest() : w(eng::OpenSqliteStore(":memory:", &err), 1) { eng::SetLogToStderr(false); }

  // Builds the options scene with the check mark as the scene has it, and starts it.
  SoundMgr* Start(std::optional<float> stored, bool markShownInScene) {
    if (stored) w.prefs().SetFloat("SoundVolume", *stored);
    // The builder holds a reference to Start's own parameter, so it must run before Start returns;
    // the immediate load below sees to that.
    w.RegisterScene("Main", [&](eng::World& world) {
      world.CreateObject("CheckMarkSound")->SetActive(markShownInScene);
      world.CreateObject("SoundMgr")->AddComponent<SoundMgr>();
    });
    eng::ClearLogLines();
    w.LoadSceneNow("Main");
    w.Frame(1.0f / 60);
    return w.Find("SoundMgr")->GetComponent<SoundMgr>();
  }
  // Find has to return inactive objects too, or a hidden mark could not be read.
  bool MarkShown() { return w.Find("CheckMarkSound")->activeSelf(); }
  float Stored() { return w.prefs().GetFloat("SoundVolume", -1); }

  // Stands before w because members are built in declaration order and w's initializer passes this
  // string's address to the store's opener.
  std::string err;
  eng::World w;
};

TEST_F(SoundSwitchTest, FirstStartWritesOneAndShowsTheMark) {
  // Anything but 1, so that the 1 read below can only come from the start.
  w.audio().SetMasterVolume(0.25f);
  Start(std::nullopt, false);
  EXPECT_EQ(Stored(), 1.0f);
  EXPECT_TRUE(MarkShown());
  EXPECT_EQ(w.audio().MasterVolume(), 1.0f);
  EXPECT_TRUE(eng::LogContains("Sound Volume is 1"));
}

TEST_F(SoundSwitchTest, ToggleSwitchesOffAndOnAndWritesEachTime) {
  SoundMgr* mgr = Start(1.0f, true);
  const long long writes = w.prefs().WriteCount();
  struct Step {
    float volume;
    bool shown;
  };
  for (const Step& s : {Step{0, false}, Step{1, true}}) {
    // As the options toggle calls it.
    eng::SendMessage(mgr->gameObject(), "VolumeChange");
    EXPECT_EQ(Stored(), s.volume);
    EXPECT_EQ(MarkShown(), s.shown);
    EXPECT_EQ(w.audio().MasterVolume(), s.volume);
  }
  EXPECT_EQ(w.prefs().WriteCount(), writes + 2);
}

TEST_F(SoundSwitchTest, StoredOffHidesTheMarkAndSilences) {
  Start(0.0f, true);
  EXPECT_FALSE(MarkShown());
  EXPECT_EQ(w.audio().MasterVolume(), 0.0f);
  EXPECT_EQ(Stored(), 0.0f);
}

TEST_F(SoundSwitchTest, OtherStoredValueLeavesTheMarkAndToggleRewritesIt) {
  for (bool shownInScene : {true, false}) {
    SCOPED_TRACE(shownInScene);
    SoundMgr* mgr = Start(0.5f, shownInScene);
    EXPECT_EQ(MarkShown(), shownInScene);
    EXPECT_EQ(w.audio().MasterVolume(), 0.5f);
    EXPECT_TRUE(eng::LogContains("Sound Volume is 0.5"));
    const long long writes = w.prefs().WriteCount();
    // 0.5 is neither on nor off, so the toggle writes the same 0.5 back: one more write, nothing
    // else changed.
    mgr->VolumeChange();
    EXPECT_EQ(Stored(), 0.5f);
    EXPECT_EQ(MarkShown(), shownInScene);
    EXPECT_EQ(w.prefs().WriteCount(), writes + 1);
  }
}

// A volume no game writes is damage: reported, and sound starts on as in a new game; the
// store keeps the value until the option next writes it.
TEST_F(SoundSwitchTest, VolumeOutsideOffAndOnIsReadAsOn) {
  for (float bad : {std::numeric_limits<float>::infinity(), -1.0f, 2.0f}) {
    SCOPED_TRACE(bad);
    Start(bad, false);
    EXPECT_TRUE(eng::LogContains("Damaged save: SoundVolume holds "));
    EXPECT_TRUE(eng::LogContains("Sound Volume is 1"));
    EXPECT_EQ(w.audio().MasterVolume(), 1.0f);
    EXPECT_TRUE(MarkShown());
    EXPECT_EQ(Stored(), bad);
  }
}

}  // namespace
