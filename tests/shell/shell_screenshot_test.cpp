// The options panel and the two dialogs, checked against their pictures (tests/pictures/).
#include <gtest/gtest.h>

#include <string>

#include "shell/shell_scene_fixture.h"
#include "support/picture_check.h"

namespace {

class ShellScreenshotTest : public imtest::ShellSceneFixture {
 protected:
  void SetUp() override {
    ShellSceneFixture::SetUp();
    prefs().SetString(keys::kCurrentLanguage, "Finnish");
    OpenMain();
    RunSeconds(3);  // the tap hint is gone
  }
  void Shot(const std::string& name) { EXPECT_TRUE(imtest::PictureMatches(world(), name)); }
};

TEST_F(ShellScreenshotTest, OptionsQuitAndRating) {
  Press("Bn_OpenOptionPanel");
  Click("Bn_ChangeLanguage_cz");
  Shot("shell_options");
  BackKey();
  RunSeconds(0.5);
  BackKey();
  Shot("shell_quit");
  BackKey();
  eng::SendMessage(Obj("RatePopupMgr"), "OpenRatePopup");
  RunFrames(1);
  Shot("shell_rate");
}

}  // namespace
