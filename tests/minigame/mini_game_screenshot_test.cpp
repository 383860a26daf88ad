// Pictures of the mini game for looking at, written only when IDLEMINE_SHOT_DIR names a
// folder: waiting, a bout with monsters on both sides, and the reward with a new best.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "platform/backends/front_end.h"
#include "platform/message.h"
#include "shell/shell_scene_fixture.h"

namespace {

class MiniGameScreenshot : public imtest::ShellSceneFixture {
 protected:
  void SetUp() override {
    dir_ = std::getenv("IDLEMINE_SHOT_DIR") ? std::getenv("IDLEMINE_SHOT_DIR") : "";
    if (dir_.empty()) GTEST_SKIP() << "IDLEMINE_SHOT_DIR is not set";
    ShellSceneFixture::SetUp();
    OpenMain();
  }
  void Shot(const std::string& name) {
    const std::string font = std::string(IDLEMINE_ASSET_DIR) + "/fonts/IdleMineSans.ttf";
    EXPECT_TRUE(eng::SaveScreenshot(world(), font, dir_ + "/" + name + ".png"));
  }
  std::string dir_;
};

TEST_F(MiniGameScreenshot, WaitingPlayingAndRewarded) {
  Press("Bn_OpenMiniGamePanel");
  Shot("minigame_waiting");
  Click("Bn_MiniGameStart");
  for (int i = 0; i < 4; ++i) {
    eng::SendMessage(Obj("MiniGame"), "MonsterDeath");
    RunSeconds(0.45);
  }
  Shot("minigame_bout");
  eng::SendMessage(Obj("MiniGame"), "HeroDeath");
  RunSeconds(1.3);
  Shot("minigame_reward");
}

}  // namespace
