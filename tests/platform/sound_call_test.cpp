/*
 * Plays clips in a world kept on an in-memory store and checks which plays the audio recorded and
 * which objects are left. The fixture adds three clips, then builds a scene whose asset link holds
 * their ids by index, beside a disabled sound template and a button with its own sound. Tests copy
 * the template and enable the copy, or click the button, then step frames of 1/60 s and count
 * plays and copies.
 */
#include "platform/widgets/sound_call.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/game_object.h"
#include "platform/log.h"
#include "platform/pref_store.h"
#include "platform/widgets/audio_source.h"
#include "platform/widgets/bn_sound_call.h"
#include "platform/widgets/button.h"
#include "platform/widgets/sound_data_asset_link.h"
#include "platform/world.h"

namespace {

constexpr float kFrame = 1.0f / 60;

class SoundCallTest : public ::testing::Test {
 protected:
  SoundCallTest() : w(eng::OpenSqliteStore(":memory:", &err), 1) {
    eng::SetLogToStderr(false);
    // Clips of 5 s, 0.2 s and 1 s: music, button, level-up.
    for (double seconds : {5.0, 0.2, 1.0})
      clips.push_back(w.audio().AddClip(std::vector<int16_t>(static_cast<size_t>(seconds * 44100) * 2)));
    w.RegisterScene("Main", [this](eng::World& world) {
      world.CreateObject("SoundDataAssetLink")->AddComponent<eng::SoundDataAssetLink>()->_soundDataAsset = clips;
      auto* tmpl = world.CreateObject("Sound_Levelup")->AddComponent<eng::SoundCall>();
      tmpl->_soundNum = 2;
      // Switched off while the scene is being built, so the constructor's frame plays nothing and
      // tests start from zero plays.
      tmpl->SetEnabled(false);
      eng::GameObject* button = world.CreateObject("Bn_Sound");
      button->AddComponent<eng::Button>();
      button->AddComponent<eng::BN_SoundCall>()->_soundNum = 1;
    });
    w.LoadSceneNow("Main");
    w.Frame(kFrame);
  }

  // What a level-up does: copy the template and switch the copy's sound on.
  eng::GameObject* PlayCopy(float delay = 0) {
    eng::GameObject* copy = w.Instantiate(w.Find("Sound_Levelup"));
    auto* call = copy->GetComponent<eng::SoundCall>();
    // Set before enabling, because a copy with no delay plays inside SetEnabled(true), before any
    // frame runs.
    call->_deleay = delay;
    call->SetEnabled(true);
    return copy;
  }
  void RunSeconds(double s) {
    for (int i = 0; i < static_cast<int>(s * 60 + 0.5); ++i) w.Frame(kFrame);
  }
  // Looks at direct children of the scene root; the template must still be there, or the unsigned
  // n - 1 wraps to a huge count.
  size_t Copies() {
    size_t n = 0;
    for (auto& ch : w.sceneRoot()->children()) n += ch->name == "Sound_Levelup";
    return n - 1;  // the template
  }
  size_t Plays() { return w.audio().played().size(); }

  // Declared ahead of w, whose initializer takes its address.
  std::string err;
  eng::World w;
  std::vector<int> clips;
};

TEST_F(SoundCallTest, TemplateStaysSilentAndCopyPlaysAtOnceThenGoes) {
  EXPECT_EQ(Plays(), 0u);
  eng::GameObject* copy = PlayCopy();
  ASSERT_EQ(Plays(), 1u);
  EXPECT_EQ(w.audio().played().back(), clips[2]);
  auto* source = copy->GetComponent<eng::AudioSource>();
  ASSERT_NE(source, nullptr);
  EXPECT_FALSE(source->loop);
  EXPECT_EQ(source->volume, 1.0f);
  // 1.95 s is 117 frames and 0.1 s six more, so the copy must go between 1.95 and 2.05 s, though
  // its clip lasts 1 s.
  RunSeconds(1.95);
  EXPECT_EQ(Copies(), 1u);
  RunSeconds(0.1);
  EXPECT_EQ(Copies(), 0u);
  EXPECT_EQ(Plays(), 1u);
}

TEST_F(SoundCallTest, QuickSuccessionOverlapsAndDelayPostponesBoth) {
  PlayCopy();
  RunSeconds(0.5);
  PlayCopy(0.5f);
  EXPECT_EQ(Plays(), 1u);  // the second waits its delay
  RunSeconds(0.55);
  EXPECT_EQ(Plays(), 2u);
  EXPECT_EQ(Copies(), 2u);  // both alive: the sounds overlap
  RunSeconds(1.0);          // t = 2.05: the first is gone, 2 s after it played
  EXPECT_EQ(Copies(), 1u);
  RunSeconds(1.0);          // t = 3.05: the second went 2 s after it played, at 3.0
  EXPECT_EQ(Copies(), 0u);
}

TEST_F(SoundCallTest, ButtonPlaysItsEntryAndRestartsOnASecondTap) {
  eng::GameObject* button = w.Find("Bn_Sound");
  w.ClickButton(button);
  ASSERT_EQ(Plays(), 1u);
  EXPECT_EQ(w.audio().played().back(), clips[1]);
  auto* source = button->GetComponent<eng::AudioSource>();
  ASSERT_NE(source, nullptr);
  // Kept now, since the source has a new voice after the next tap; 0.1 s in, the 0.2 s clip would
  // still sound unless stopped.
  const int firstVoice = source->voice();
  RunSeconds(0.1);
  w.ClickButton(button);
  EXPECT_EQ(Plays(), 2u);
  EXPECT_FALSE(w.audio().IsPlaying(firstVoice));
  EXPECT_TRUE(source->isPlaying());
}

TEST_F(SoundCallTest, SoundNumberOutsideTheListIsLoggedAndSilent) {
  eng::ClearLogLines();
  w.Find("Bn_Sound")->GetComponent<eng::BN_SoundCall>()->_soundNum = 9;
  w.ClickButton(w.Find("Bn_Sound"));
  EXPECT_EQ(Plays(), 0u);
  EXPECT_TRUE(eng::LogContains("no sound 9"));
}

}  // namespace
