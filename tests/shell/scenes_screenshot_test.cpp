// The intro, the backup scene and the developer panel, checked against their pictures
// (tests/pictures/).
#include <gtest/gtest.h>

#include <string>

#include "core/login_mgr.h"
#include "platform/world.h"
#include "shell/scene_registry.h"
#include "support/scene_fixture.h"
#include "support/picture_check.h"

namespace {

class ScenesScreenshot : public imtest::SceneFixture {
 protected:
  void SetUp() override {
    shell::RegisterGameScenes(world());
  }
  void Shot(const std::string& name) {
    EXPECT_TRUE(imtest::PictureMatches(world(), name));
  }
};

TEST_F(ScenesScreenshot, IntroInThreeLanguages) {
  for (const char* language : {"English", "Japanese", "Russian"}) {
    prefs().DeleteKey("Install");
    world().deviceLanguage = language;
    LoadSceneNow(shell::kStartupScene);
    RunFrames(2);
    // The second line, typed to its end.
    RunUntil([&] { return Obj("Bn_NextMessage")->activeInHierarchy(); });
    Click("Bn_NextMessage");
    RunSeconds(2.5);
    Shot(std::string("intro_") + language);
  }
}

TEST_F(ScenesScreenshot, BackupSceneAndDeveloperPanel) {
  WriteNewGame(prefs(), "2026-12-01 12:00:00", "Player1");
  world().developerPanel = true;
  LoadSceneNow(shell::kStartupScene);  // the language table, for the whole run
  RunSeconds(3);
  Shot("main_cheats");
  LoadSceneNow(shell::kGameDataSaveScene);
  RunFrames(2);
  Shot("gamedata_lobby");
  Click("Bn_ShowSystemOld");
  Shot("gamedata_system_old");
}

}  // namespace
