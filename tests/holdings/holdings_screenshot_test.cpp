// Pictures of the holdings panels with rows in every look, for looking at, not an assertion
// on pixels: written only when IDLEMINE_SHOT_DIR names a folder.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "core/hud_content.h"
#include "core/popups_content.h"
#include "core/system_mgr.h"
#include "field/field_content.h"
#include "holdings/holdings_content.h"
#include "localization/language_data_load.h"
#include "platform/backends/front_end.h"
#include "platform/game_object.h"
#include "platform/widgets/audio_source.h"
#include "support/scene_fixture.h"

namespace {

// Builds the main scene with its controller left on, unlike HoldingsFixture, so the field, the
// heads-up display and the popups appear around the holdings. The store is filled before the scene
// loads, and the test body then only presses buttons and takes pictures.
class HoldingsScreenshotTest : public imtest::SceneFixture {
 protected:
  void SetUp() override {
    const char* dir = std::getenv("IDLEMINE_SHOT_DIR");
    // GTEST_SKIP returns from SetUp and keeps the test body from running, so dir_ is never built
    // from a null pointer.
    if (!dir) GTEST_SKIP() << "set IDLEMINE_SHOT_DIR to write the pictures";
    dir_ = dir;
    font_ = std::string(IDLEMINE_ASSET_DIR) + "/fonts/IdleMineSans.ttf";
    if (!std::filesystem::exists(font_)) font_ = "/usr/share/fonts/truetype/noto/NotoSans-Bold.ttf";
    WriteStore();
    world().RegisterScene("Main", [](eng::World& w) {
      static const std::string document = LoadShippedLanguageDocument();
      w.CreateObject("LanguageDataLoad")->AddComponent<LanguageDataLoad>()->LanguageData = document;
      eng::GameObject* sysObj = w.CreateObject("SystemMgr");
      sysObj->AddComponent<eng::AudioSource>();
      auto* sys = sysObj->AddComponent<SystemMgr>();
      BuildField(w);
      BuildHud(w, sys);
      BuildHoldings(w);
      BuildPopups(w, sys);
    });
    world().LoadSceneNow("Main");
    // Gives the rows time to be created and laid out before the first picture.
    RunSeconds(3);
  }

  // Some holdings owned, the next one open, the rest locked; gold for the cheap rows only.
  void WriteStore() {
    auto& p = world().prefs();
    p.SetString("MyLevelLong", "214");
    p.SetString("MyGold", "5000000");
    p.SetString("MyGoldB", "0");
    p.SetString("MyRuby", "40");
    for (const char* k : {"UnitCount", "UnitDigGold", "UnitSpeed", "UnitDigTime", "UnitCriRate", "HomeLevel",
                          "FeverCharge", "SkillCooltime"})
      p.SetInt(k, 12);
    for (const char* k : {"BuffEarnGoldUp", "BuffLvupGoldDown", "RebirthLv"}) p.SetInt(k, 1);
    const int buildings[] = {25, 12, 10, 10, 0, 0, 0};
    const int kingdoms[] = {11, 10, 0, 0, 0, 0, 0};
    for (int n = 0; n < 7; ++n) {
      p.SetInt("BuildingLv" + std::to_string(n), buildings[n]);
      p.SetInt("KingdomLv" + std::to_string(n), kingdoms[n]);
    }
    // Two countries are owned, the third is at 0, open but not bought, and the last two are locked
    // at -1.
    const int countries[] = {7, 2, 0, -1, -1};
    const char* counts[] = {"12345", "98", "0", "0", "0"};
    p.SetString("InstallConquest", "1");
    for (int n = 0; n < 5; ++n) {
      p.SetInt("ConquestLv" + std::to_string(n), countries[n]);
      p.SetString("ConquestContryCount" + std::to_string(n), counts[n]);
    }
  }

  void Shot(const std::string& name) {
    const std::string path = dir_ + "/" + name;
    // A failed ASSERT leaves only this helper, so the test still goes on to the next picture.
    ASSERT_TRUE(eng::SaveScreenshot(world(), font_, path));
    EXPECT_TRUE(std::filesystem::exists(path));
  }
  void Open(const char* button) {
    Click(button);
    // Lets the panel finish moving into place before it is photographed.
    RunSeconds(0.6);
  }

  std::string dir_, font_;
};

// No panel is closed between pictures, because opening one from the tab bar hides the one before
// it.
TEST_F(HoldingsScreenshotTest, PanelsWithRowsInEveryLook) {
  Shot("holdings_field.png");
  Open("Bn_OpenBuildingPanel");
  Shot("holdings_buildings.png");
  Open("Bn_OpenKingdomPanel");
  Shot("holdings_kingdoms.png");
  Open("Bn_OpenConquestPanel");
  Shot("holdings_conquest.png");
  Click("Bn_ConquestHelp");
  // The help switches itself off after three seconds, so the picture has to be taken soon after
  // the press.
  RunSeconds(0.3);
  Shot("holdings_conquest_help.png");
}

}  // namespace
