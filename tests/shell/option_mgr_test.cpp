// The options panel on the real main scene: the id and build labels, the mail link, the
// language choice, the sound switch, the way to the backup scene, and its modality.
#include "shell/option_mgr.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/settings.h"
#include "platform/widgets/button.h"
#include "shell/shell_scene_fixture.h"

namespace {

// Each case pairs raw text with its escaped form. In "a+b c" the plus becomes %2B and the space
// %20, so the two can still be told apart after decoding.
TEST(MyEscapeURL, PercentEncodesWithSpacesAsPercentTwenty) {
  struct Case {
    const char* in;
    const char* out;
  };
  // Text outside ASCII is escaped byte by byte: Č is C4 8C in UTF-8 and gives %C4%8C, so this
  // source has to stay in UTF-8. The marks ~ - _ . pass unchanged.
  for (const Case& c : {Case{OptionMgr::kMailSubject, "%5BTo%20Pelliston_KLD_A%5D.."},
                        Case{"a+b c", "a%2Bb%20c"},
                        Case{"", ""},
                        Case{"Čí ~-_.", "%C4%8C%C3%AD%20~-_."},
                        Case{"x&y=z?#", "x%26y%3Dz%3F%23"}}) {
    SCOPED_TRACE(c.in);
    EXPECT_EQ(OptionMgr::MyEscapeURL(c.in), c.out);
  }
  const std::string link = OptionMgr::MailtoLink("maker@example.com");
  EXPECT_EQ(link, "mailto:maker@example.com?subject=%5BTo%20Pelliston_KLD_A%5D..&body=");
  // A mail link has no rule that turns a plus into a space, so a subject escaped in the form style
  // would show its pluses to the reader.
  EXPECT_EQ(link.find('+'), std::string::npos);
}

class OptionPanelTest : public imtest::ShellSceneFixture {
 protected:
  void OpenOptions() {
    OpenMain();
    Press("Bn_OpenOptionPanel");
    // A failed ASSERT here leaves only this helper; the calling test still runs on.
    ASSERT_TRUE(IsOpen("Panel_Option"));
  }
};

TEST_F(OptionPanelTest, ShowsTheIdAndTheBuildAndWritesAMissingId) {
  OpenOptions();
  EXPECT_EQ(Text("Label_UserId"), "Player1");
  EXPECT_EQ(Text("Label_BuildVersions"), std::string("Build Versions : ") + IDLEMINE_VERSION);

  // The scene is already up, so the missing id can only be written by the fresh start in the next
  // OpenOptions.
  prefs().DeleteKey(keys::kUserId);
  OpenOptions();  // a new scene: the panel starts again
  const std::string id = prefs().GetString(keys::kUserId);
  // rfind from position 0 tests the beginning only: it gives 0 for a text that starts with
  // "Player" and npos otherwise.
  EXPECT_EQ(id.rfind("Player", 0), 0u) << id;
  // "Player2000" has ten characters, so a new id needs at least five after "Player".
  EXPECT_GT(id.size(), std::string("Player2000").size());
  EXPECT_EQ(Text("Label_UserId"), id);
}

TEST_F(OptionPanelTest, TheMailButtonOpensTheEscapedLinkOrSaysTheAddressIsMissing) {
  OpenOptions();
  Click("Bn_CreditsMailto");
  EXPECT_TRUE(Logged("CreditsMailto: no contact address is set"));
  // This has to be checked before the second half, whose click does log an opened link.
  EXPECT_FALSE(Logged("open URL:"));

  settings().Set("contact.address", "maker@example.com");
  OpenOptions();
  Click("Bn_CreditsMailto");
  EXPECT_TRUE(Logged("open URL: mailto:maker@example.com?subject=%5BTo%20Pelliston_KLD_A%5D..&body="));
  EXPECT_TRUE(IsOpen("Panel_Option"));
}

TEST_F(OptionPanelTest, ALanguageButtonStoresTheChoiceForTheNextStartOnly) {
  OpenOptions();
  const std::string title = Text("Label_OptionTitle");
  Click("Bn_ChangeLanguage_kr");
  EXPECT_EQ(prefs().GetString(keys::kCurrentLanguage), "Korean");
  // The stored key and the component's own answer have to agree, as both are set by the one click.
  EXPECT_EQ(Obj("OptionMgr")->GetComponent<OptionMgr>()->ChosenLanguage(), "Korean");
  EXPECT_EQ(Text("Label_OptionTitle"), title);  // the texts on screen stay as loaded
  EXPECT_TRUE(Obj("Label_LanguageNote")->activeInHierarchy());
  EXPECT_EQ(Text("Label_LanguageNote"), "The new language applies at the next start.");
  Click("Bn_ChangeLanguage_cz");
  EXPECT_EQ(prefs().GetString(keys::kCurrentLanguage), "Czech");
}

TEST_F(OptionPanelTest, TheSoundSwitchAndTheDesktopsMakerPage) {
  OpenOptions();
  // The first click must lead to 0, so the test counts on the sound being on when the panel opens.
  Click("Bn_VolumeChange");
  EXPECT_EQ(prefs().GetFloat(keys::kSoundVolume), 0.0f);
  EXPECT_FALSE(Obj("CheckMarkSound")->activeSelf());
  Click("Bn_VolumeChange");
  EXPECT_EQ(prefs().GetFloat(keys::kSoundVolume), 1.0f);

  // No store of ours on a desktop: the button is greyed and the operation does nothing.
  settings().Set("store.publisher_android", "https://example.com/android");
  EXPECT_FALSE(Obj("Bn_GoMoreGame")->GetComponent<eng::Button>()->interactable);
  // The message goes straight to the object, past the greyed button, so the operation has to
  // refuse by itself even with an address set.
  eng::SendMessage(Obj("OptionMgr"), "GoMoreGame");
  EXPECT_FALSE(Logged("open URL:"));
}

TEST_F(OptionPanelTest, TheBackupButtonLoadsItsSceneOrStaysWhenTheBuildHasNone) {
  OpenOptions();
  Click("Bn_GoGameDataSceneMove");
  RunFrames(2);
  EXPECT_EQ(activeScene(), "Main");
  EXPECT_TRUE(Logged("GoGameDataSceneMove: the scene GameDataSave is not part of this build"));

  // Registering the name is the only change before the second click. The refused case has to come
  // first, because nothing here takes a scene out again.
  RegisterScene(OptionMgr::kGameDataScene, [](eng::World& w) { eng::CreateObject(w, "BackupStandIn"); });
  Click("Bn_GoGameDataSceneMove");
  RunFrames(2);
  EXPECT_EQ(activeScene(), OptionMgr::kGameDataScene);
}

TEST_F(OptionPanelTest, APressOnTheOpenPanelNeverReachesTheUpgradeGridBeneath) {
  // Between two rows of the panel's buttons, over the dig-gold upgrade.
  constexpr float kX = 182, kY = 919;
  // With this much gold stored before the scene opens, an unchanged level speaks for a blocked
  // press and not for a lack of gold.
  prefs().SetString(keys::kMyGold, "900000000000");
  OpenMain();
  eng::GameObject* beneath = Obj("Bn_UnitDigGoldUp");
  // This ties the point to the upgrade button while the panel is closed. If the layout moved, the
  // checks below would otherwise pass over empty ground.
  ASSERT_EQ(eng::HitTest({kX, kY}), beneath->GetComponent<eng::Button>());
  Press("Bn_OpenOptionPanel");
  const int level = prefs().GetInt(keys::kUnitDigGold);
  EXPECT_EQ(eng::HitTest({kX, kY}), nullptr);
  Tap(kX, kY);
  // A press held for a second is tried as well as a tap, in case a button acts while it is held.
  PointerDown(kX, kY);
  RunSeconds(1);
  PointerUp(kX, kY);
  EXPECT_EQ(prefs().GetInt(keys::kUnitDigGold), level);
}

}  // namespace
