// The scenes one after another: start-up, intro, "Main", "Rebirth", "GameDataSave".
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/login_mgr.h"
#include "persistence/game_data_scene.h"
#include "platform/log.h"
#include "platform/object_ref.h"
#include "platform/settings.h"
#include "platform/widgets/camera.h"
#include "platform/widgets/label.h"
#include "platform/widgets/pre_loading.h"
#include "shell/scene_registry.h"
#include "support/scene_fixture.h"

namespace {

class SceneFlowTest : public imtest::SceneFixture {
 protected:
  void SetUp() override { shell::RegisterGameScenes(world()); }
  // The scenes loaded so far, from the loader's log lines.
  static std::vector<std::string> Loaded() {
    std::vector<std::string> out;
    const std::string prefix = "Scene loaded: ";
    for (const std::string& line : eng::LogLines())
      if (line.rfind(prefix, 0) == 0) out.push_back(line.substr(prefix.size()));
    return out;
  }
  void ReturningPlayer() { WriteNewGame(prefs(), "2026-12-01 12:00:00", "Player1"); }
  std::string Text(const char* name) { return Obj(name)->GetComponent<eng::Label>()->text; }
};

TEST_F(SceneFlowTest, FirstRunGoesThroughTheIntroAndALaterRunStraightToMain) {
  LoadSceneNow(shell::kStartupScene);
  RunFrames(2);
  EXPECT_EQ(Loaded(), (std::vector<std::string>{"Intro"}));
  LoadSceneNow(shell::kStartupScene);
  RunFrames(2);
  EXPECT_EQ(Loaded(), (std::vector<std::string>{"Intro", "Main"}));
}

TEST_F(SceneFlowTest, TheLoaderLoadsAtTheEndOfTheFrame) {
  ReturningPlayer();
  LoadSceneNow(shell::kMainScene);
  RunFrames(1);
  eng::GameObject* holder = eng::CreateObject(world(), "PreLoading_Test");
  auto* loader = holder->AddComponent<eng::PreLoading>(shell::kGameDataSaveScene);
  eng::ClearLogLines();
  loader->SetEnabled(true);
  EXPECT_EQ(activeScene(), shell::kMainScene);  // nothing has waited on the load
  RunFrames(1);
  EXPECT_EQ(Loaded(), (std::vector<std::string>{"GameDataSave"}));
}

TEST_F(SceneFlowTest, RebirthReturnsToMain) {
  ReturningPlayer();
  LoadSceneNow(shell::kMainScene);
  RunFrames(1);
  eng::ClearLogLines();
  eng::LoadScene(shell::kRebirthScene);
  RunFrames(3);
  EXPECT_EQ(Loaded(), (std::vector<std::string>{"Rebirth", "Main"}));
  EXPECT_EQ(activeScene(), shell::kMainScene);
}

TEST_F(SceneFlowTest, BackupSceneShowsItsPanelsAndGoLobbyRebuildsMainFromTheStore) {
  ReturningPlayer();
  LoadSceneNow(shell::kMainScene);
  RunFrames(1);
  eng::LoadScene(shell::kGameDataSaveScene);
  RunFrames(2);
  ASSERT_EQ(activeScene(), shell::kGameDataSaveScene);
  eng::GameObject* oldPanel = Obj("Panel_SystemOld");
  eng::GameObject* newPanel = Obj("Panel_SystemNew");
  EXPECT_EQ(oldPanel->localPosition.x, GameDataScene::kHiddenX);
  EXPECT_EQ(newPanel->localPosition.x, GameDataScene::kHiddenX);
  Tap(Obj("Bn_ShowSystemOld"));
  EXPECT_EQ(oldPanel->localPosition.x, 0.0f);
  Click("Bn_HideSystemOld");
  EXPECT_EQ(oldPanel->localPosition.x, GameDataScene::kHiddenX);
  Click("Bn_ShowSystemNew");
  EXPECT_EQ(newPanel->localPosition.x, 0.0f);
  Click("Bn_HideSystemNew");
  EXPECT_EQ(newPanel->localPosition.x, GameDataScene::kHiddenX);

  // What a restore writes is what "Main" shows once it is rebuilt.
  prefs().SetString("MyRuby", "77");
  prefs().SetString("MyLevelLong", "4321");
  Click("Bn_GoLobby");
  RunFrames(1);
  ASSERT_EQ(activeScene(), shell::kMainScene);
  EXPECT_EQ(Text("Label_MyRuby"), "77");
  EXPECT_EQ(Text("Label_MyLevel"), "Lv.4,321");
}

// Escape in the backup scene: first a sheet of the web backup, then the panel showing goes,
// then the scene returns to "Main".
TEST_F(SceneFlowTest, BackKeyInTheBackupSceneClosesItsPanelThenReturnsToMain) {
  ReturningPlayer();
  // A server is set: without one the sheets do not open.
  settings().Set("backup.base_url", "http://127.0.0.1:9");
  settings().Set("backup.secret", "k3y9");
  LoadSceneNow(shell::kGameDataSaveScene);
  RunFrames(1);
  const auto backKey = [this] {
    input().backReleased = true;
    RunFrames(1);
  };
  // The web backup's sheets go first, one press each; while an exchange is under way
  // the key waits.
  Click("Bn_ShowSystemOld");
  for (const char* sheet : {"Panel_DataSave", "Panel_DataLoad"}) {
    SCOPED_TRACE(sheet);
    Click(std::string("Bn_ShowPanel") + (sheet + 6));  // Bn_ShowPanelDataSave, Bn_ShowPanelDataLoad
    ASSERT_TRUE(Obj(sheet)->activeSelf());
    Obj("Panel_Loading")->SetActive(true);
    backKey();
    EXPECT_TRUE(Obj(sheet)->activeSelf());
    Obj("Panel_Loading")->SetActive(false);
    backKey();
    EXPECT_FALSE(Obj(sheet)->activeSelf());
    EXPECT_EQ(Obj("Panel_SystemOld")->localPosition.x, 0.0f);
  }
  Click("Bn_HideSystemOld");
  for (const char* shower : {"Bn_ShowSystemOld", "Bn_ShowSystemNew"}) {
    SCOPED_TRACE(shower);
    Click(shower);
    backKey();
    EXPECT_EQ(Obj("Panel_SystemOld")->localPosition.x, GameDataScene::kHiddenX);
    EXPECT_EQ(Obj("Panel_SystemNew")->localPosition.x, GameDataScene::kHiddenX);
    ASSERT_EQ(activeScene(), shell::kGameDataSaveScene);
  }
  backKey();
  EXPECT_EQ(activeScene(), shell::kMainScene);
  backKey();  // the main scene's own key again: the quit confirmation
  EXPECT_TRUE(Obj("Panel_Quit")->activeSelf());
}

TEST_F(SceneFlowTest, EverySceneHoldsThePictureToNineBySixteen) {
  ReturningPlayer();
  for (const char* scene : {shell::kStartupScene, shell::kIntroScene, shell::kMainScene, shell::kRebirthScene,
                            shell::kGameDataSaveScene}) {
    SCOPED_TRACE(scene);
    LoadSceneNow(scene);
    eng::CompRef<eng::Camera> cam(Obj("CameraRig/Camera")->GetComponent<eng::Camera>());
    ASSERT_NE(cam.get(), nullptr);
    cam->aspect = 4.0f / 3;  // as a camera takes the screen's shape
    RunFrames(1);
    // The start-up scene hands over within its first frame, and its camera goes with it.
    if (!cam.get()) continue;
    EXPECT_FLOAT_EQ(cam->aspect, 0.5625f);
  }
}

}  // namespace
