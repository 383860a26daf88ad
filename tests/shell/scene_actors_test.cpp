// The field's behaviours in the scenes: the cloud drifting over the mine, the mini game's
// monsters waiting beside its start button, the coin spinning on the cloud save's loading veil.
#include "shell/scene_actors.h"

#include <gtest/gtest.h>

#include <set>

#include "field/auto_rotate_obj.h"
#include "field/move_loop.h"
#include "field/random_animation.h"
#include "persistence/game_data_save_scene.h"
#include "platform/widgets/animator.h"
#include "shell/shell_scene_fixture.h"

namespace imtest {
namespace {

using SceneActors = ShellSceneFixture;

TEST_F(SceneActors, ACloudDriftsToAndFroOverTheField) {
  OpenMain();
  eng::GameObject* cloud = Obj("FieldCloud");
  ASSERT_NE(cloud->GetComponent<MoveLoop>(), nullptr);
  const float start = cloud->localPosition.x;
  RunSeconds(10);
  const float later = cloud->localPosition.x;
  EXPECT_GT(later, start + 4);
  RunSeconds(60);  // across, a pause, and on its way back
  EXPECT_LE(cloud->localPosition.x, 7.5f + 0.1f);
  EXPECT_LT(cloud->localPosition.x, later + 15);
}

TEST_F(SceneActors, TheMiniGamesWaitingMonstersWalkAndStrikeInTurnUntilABoutStarts) {
  OpenMain();
  Press("Bn_OpenMiniGamePanel");
  eng::GameObject* m = Obj("WaitingMonster_Left");
  ASSERT_NE(m->GetComponent<RandomAnimation>(), nullptr);
  std::set<std::string> seen;
  for (int i = 0; i < 60 * 6; ++i) {
    RunFrames(1);
    seen.insert(m->GetComponent<eng::Animator>()->state);
  }
  EXPECT_EQ(seen, (std::set<std::string>{"Walk", "Attack"}));
  EXPECT_TRUE(m->activeInHierarchy());
  Click("Bn_MiniGameStart");
  EXPECT_FALSE(m->activeInHierarchy());  // they leave with the start button
}

TEST_F(SceneActors, ACoinSpinsOnTheCloudSavesLoadingVeil) {
  RegisterScene("GameDataSave", [](eng::World& w) {
    BuildGameDataSaveScene(w);
    shell::AddSpinningCoin(w, eng::FindObject(w, "Panel_CloudLoading"), 150);
  });
  LoadSceneNow("GameDataSave");
  Obj("Panel_CloudLoading")->SetActive(true);
  eng::GameObject* coin = Obj("SpinningCoin");
  ASSERT_NE(coin->GetComponent<AutoRotateObj>(), nullptr);
  RunSeconds(0.1);
  EXPECT_NE(coin->localEuler.z, 0.0f);
}

}  // namespace
}  // namespace imtest
