// The mini game checked against its pictures (tests/pictures/): waiting, a bout with monsters
// on both sides, and the reward with a new best.
#include <gtest/gtest.h>

#include <string>

#include "platform/message.h"
#include "shell/shell_scene_fixture.h"
#include "support/picture_check.h"

namespace {

class MiniGameScreenshot : public imtest::ShellSceneFixture {
 protected:
  void SetUp() override {
    ShellSceneFixture::SetUp();
    OpenMain();
  }
  void Shot(const std::string& name) {
    EXPECT_TRUE(imtest::PictureMatches(world(), name));
  }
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
