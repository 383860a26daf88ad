// The rating prompt comes once per installation, at the level gain that first reaches 110.
#include "shell/rate_popup_mgr.h"

#include <gtest/gtest.h>

#include "core/system_mgr.h"
#include "platform/log.h"
#include "platform/settings.h"
#include "shell/shell_scene_fixture.h"

namespace {

class RatePopupTest : public imtest::ShellSceneFixture {
 protected:
  // Both values go into the store before the scene opens. addLevelCount is what one gain adds: 105
  // with 10 becomes 115.
  void StartAtLevel(const char* level, int addLevelCount) {
    prefs().SetString(keys::kMyLevelLong, level);
    prefs().SetInt(keys::kAddLevelCount, addLevelCount);
    OpenMain();
  }
  void GainLevel() {
    SystemMgr::_systemMgr->MyLevelUp(1);
    RunFrames(1);
  }
  bool PopupOpen() { return IsOpen("Panel_RatePopup"); }
};

TEST_F(RatePopupTest, AJumpFrom105To115OpensItOnceAndNeverAgainAfterARestart) {
  // The gain skips 110 itself, so a check for exactly that level would miss it.
  StartAtLevel("105", 10);
  EXPECT_FALSE(PopupOpen());
  // The default of -1 tells a stored 0 from a missing key: opening the scene writes the 0.
  EXPECT_EQ(prefs().GetInt(keys::kRateIt, -1), 0);
  GainLevel();
  EXPECT_EQ(SystemMgr::_systemMgr->_myLevel, 115);
  EXPECT_TRUE(PopupOpen());
  EXPECT_EQ(prefs().GetInt(keys::kRateIt), 1);
  Click("Bn_NoThanks");
  EXPECT_FALSE(PopupOpen());
  GainLevel();
  EXPECT_FALSE(PopupOpen());

  OpenMain();  // the next launch
  // The level is above 110 on this launch too, so the stored RateIt of 1 is what keeps the popup
  // closed.
  GainLevel();
  EXPECT_FALSE(PopupOpen());
  EXPECT_FALSE(Logged("OpenRatePopup: the target object is missing"));
}

TEST_F(RatePopupTest, AStoredHighLevelWaitsForTheNextGainAndRateOpensTheStorePage) {
  settings().Set("store.rate_url", "https://example.com/idlemine");
  // The save has no record of the prompt, yet loading at 200 must not open it; the popup waits for
  // a level gain.
  prefs().DeleteKey(keys::kRateIt);
  StartAtLevel("200", 1);
  EXPECT_FALSE(PopupOpen());
  GainLevel();
  ASSERT_TRUE(PopupOpen());
  Click("Bn_OpenRatingPage");
  EXPECT_TRUE(Logged("open URL: https://example.com/idlemine"));
  EXPECT_FALSE(PopupOpen());
}

TEST_F(RatePopupTest, WithoutAStorePageRateClosesThePopupAndSaysSo) {
  // One gain of 1 lands exactly on 110, the lowest level that opens the popup.
  StartAtLevel("109", 1);
  GainLevel();
  ASSERT_TRUE(PopupOpen());
  Click("Bn_OpenRatingPage");
  RunFrames(1);
  EXPECT_FALSE(PopupOpen());
  EXPECT_TRUE(Logged("OpenRatingPage: the store page is not set (store.rate_url)"));
  EXPECT_EQ(Text("Label_AssetAddMessage"), "No store page is set.");
  EXPECT_EQ(Obj("Label_AssetAddMessage")->parent()->localPosition, (eng::Vec3{0, 0, 0}));
}

}  // namespace
