// The achievements in every look and the rebirth panel before and after a rebirth, checked
// against their pictures (tests/pictures/).
#include <gtest/gtest.h>

#include <string>

#include "core/hud_content.h"
#include "core/login_mgr.h"
#include "core/popups_content.h"
#include "core/system_mgr.h"
#include "field/field_content.h"
#include "holdings/holdings_content.h"
#include "localization/language_data_load.h"
#include "platform/game_object.h"
#include "platform/widgets/audio_source.h"
#include "progression/progression_content.h"
#include "progression/rebirth_scene.h"
#include "support/scene_fixture.h"
#include "support/picture_check.h"

namespace {

class ProgressionScreenshotTest : public imtest::SceneFixture {
 protected:
  // The store is written before the scene loads, so the scene starts from these values.
  void SetUp() override {
    WriteStore();
    RegisterScene("Main", [](eng::World& w) {
      // Static because this builder runs twice in the test, at the start and again after the
      // rebirth; the document is loaded once.
      static const std::string document = LoadShippedLanguageDocument();
      eng::CreateObject(w, "LanguageDataLoad")->AddComponent<LanguageDataLoad>()->LanguageData = document;
      eng::GameObject* sysObj = eng::CreateObject(w, "SystemMgr");
      sysObj->AddComponent<eng::AudioSource>();
      // Created ahead of the HUD, the field effects and the popups, which take this pointer while
      // they are built.
      auto* sys = sysObj->AddComponent<SystemMgr>();
      BuildField(w);
      BuildHud(w, sys);
      BuildFieldFx(w, sys);
      BuildHoldings(w);
      BuildProgression(w);
      BuildPopups(w, sys);
    });
    // The confirmed rebirth passes through this scene before returning to Main, so it has to be
    // registered too.
    RegisterScene("Rebirth", BuildRebirthScene);
    LoadSceneNow("Main");
    RunSeconds(3.5);  // past the tap hint
  }

  // Two rebirths done and the third reached; slots claimed, ready and not completed.
  void WriteStore() {
    auto& p = prefs();
    WriteNewGame(p, "2026-12-01 12:00:00", "Player1");
    // The rebirth tests give thresholds of 500, 800 and 1700 at rebirth levels 1, 2 and 5, which
    // is 200 + 300 per level. Level 3 therefore needs 1100, and 1200 is enough for the rebirth
    // below.
    p.SetString("MyLevelLong", "1200");
    p.SetString("MyGold", "90000000");
    p.SetInt("RebirthLv", 3);
    // Each of the three achievement groups holds the values 99, 1 and 0, so each group's picture
    // shows every state.
    const int a[] = {99, 99, 1, 0, 0, 0, 0};
    const int buildings[] = {25, 12, 10, 3, 0, 0, 0}, b[] = {99, 1, 1, 0, 0, 0, 0};
    const int kingdoms[] = {11, 2, 0, 0, 0, 0, 0}, c[] = {1, 99, 0, 0, 0, 0, 0};
    for (int n = 0; n < 7; ++n) {
      p.SetInt("AchieveA" + std::to_string(n), a[n]);
      p.SetInt("BuildingLv" + std::to_string(n), buildings[n]);
      p.SetInt("AchieveB" + std::to_string(n), b[n]);
      p.SetInt("KingdomLv" + std::to_string(n), kingdoms[n]);
      p.SetInt("AchieveC" + std::to_string(n), c[n]);
    }
  }

  void Shot(const std::string& name) {
    EXPECT_TRUE(imtest::PictureMatches(world(), name));
  }
  void ClickAndWait(const char* button, double seconds = 0.6) {
    Click(button);
    RunSeconds(seconds);
  }

};

// The shots form one session in a fixed order: each picture depends on the windows opened and
// closed before it, and the last one on the rebirth having gone through.
TEST_F(ProgressionScreenshotTest, AchievementsInEveryLookAndARebirth) {
  Shot("progression_field");
  ClickAndWait("Bn_OpenAchievePanel");
  Shot("progression_achieve_a");
  ClickAndWait("Bn_ClickShowAchieveGroupB", 0.1);
  Shot("progression_achieve_b");
  ClickAndWait("Bn_ClickShowAchieveGroupC", 0.1);
  Shot("progression_achieve_c");
  ClickAndWait("Bn_CloseAchievePanel");
  ClickAndWait("Bn_OpenRebirthPanel");
  Shot("progression_rebirth_before");
  ClickAndWait("Bn_ShowRebirthMessage", 0.4);
  Shot("progression_rebirth_confirm");
  Click("Bn_RebirthGo");
  ASSERT_TRUE(RunUntil([&] { return activeScene() == "Main"; }));
  // The main scene has been built afresh, so its tap hint has to pass again, as in SetUp.
  RunSeconds(3.5);
  ClickAndWait("Bn_OpenRebirthPanel");
  Shot("progression_rebirth_after");
}

}  // namespace
