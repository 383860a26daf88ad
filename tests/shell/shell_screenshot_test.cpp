// Pictures of the options panel and the two dialogs, for looking at, not an assertion on
// pixels: written only when IDLEMINE_SHOT_DIR names a folder.
#include <gtest/gtest.h>

#include <string>

#include "shell/shell_scene_fixture.h"
#include "support/shots.h"

namespace {

class ShellScreenshotTest : public imtest::ShellSceneFixture {
 protected:
  void SetUp() override {
    IMTEST_SKIP_UNLESS_SHOTS();
    ShellSceneFixture::SetUp();
    prefs().SetString(keys::kCurrentLanguage, "Finnish");
    OpenMain();
    RunSeconds(3);  // the tap hint is gone
  }
  void Shot(const std::string& name) { ASSERT_TRUE(imtest::SaveShot(world(), name)); }
};

TEST_F(ShellScreenshotTest, OptionsQuitAndRating) {
  Press("Bn_OpenOptionPanel");
  Click("Bn_ChangeLanguage_cz");
  Shot("shell_options.png");
  BackKey();
  RunSeconds(0.5);
  BackKey();
  Shot("shell_quit.png");
  BackKey();
  eng::SendMessage(Obj("RatePopupMgr"), "OpenRatePopup");
  RunFrames(1);
  Shot("shell_rate.png");
}

}  // namespace
