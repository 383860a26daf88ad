// Pictures of the options panel and the two dialogs, for looking at, not an assertion on
// pixels: written only when IDLEMINE_SHOT_DIR names a folder.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/backends/front_end.h"
#include "shell/shell_scene_fixture.h"

namespace {

class ShellScreenshotTest : public imtest::ShellSceneFixture {
 protected:
  void SetUp() override {
    const char* dir = std::getenv("IDLEMINE_SHOT_DIR");
    if (!dir) GTEST_SKIP() << "set IDLEMINE_SHOT_DIR to write the pictures";
    dir_ = dir;
    ShellSceneFixture::SetUp();
    world().prefs().SetString(keys::kCurrentLanguage, "Finnish");
    OpenMain();
    RunSeconds(3);  // the tap hint is gone
  }
  void Shot(const std::string& name) {
    const std::string path = dir_ + "/" + name;
    ASSERT_TRUE(eng::SaveScreenshot(world(), std::string(IDLEMINE_ASSET_DIR) + "/fonts/IdleMineSans.ttf", path));
    EXPECT_TRUE(std::filesystem::exists(path));
  }
  std::string dir_;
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
