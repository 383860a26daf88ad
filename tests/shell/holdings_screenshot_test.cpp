// The holdings panels with rows in every look, checked against their pictures
// (tests/pictures/).
#include <gtest/gtest.h>

#include <string>

#include "core/hud_content.h"
#include "core/popups_content.h"
#include "core/system_mgr.h"
#include "field/field_content.h"
#include "holdings/holdings_content.h"
#include "localization/language_data_load.h"
#include "platform/game_object.h"
#include "platform/widgets/audio_source.h"
#include "support/scene_fixture.h"
#include "ui/scroll_list.h"
#include "support/picture_check.h"

namespace {

// Each test starts from one prepared save: the store is written, the main scene is built from the
// same builders the game content uses, and three seconds pass. The tests then press the real panel
// buttons and compare the whole world with a stored picture after each step. Panels are opened one
// after another in the same scene, so a picture depends on the steps before it.
class HoldingsScreenshotTest : public imtest::SceneFixture {
 protected:
  // The store is filled before LoadSceneNow so the scene starts from these levels and amounts.
  void SetUp() override {
    WriteStore();
    RegisterScene("Main", [](eng::World& w) {
      static const std::string document = LoadShippedLanguageDocument();
      eng::CreateObject(w, "LanguageDataLoad")->AddComponent<LanguageDataLoad>()->LanguageData = document;
      eng::GameObject* sysObj = eng::CreateObject(w, "SystemMgr");
      sysObj->AddComponent<eng::AudioSource>();
      auto* sys = sysObj->AddComponent<SystemMgr>();
      BuildField(w);
      BuildHud(w, sys);
      BuildFieldFx(w, sys);
      BuildHoldings(w);
      BuildPopups(w, sys);
    });
    LoadSceneNow("Main");
    RunSeconds(3);
  }

  // Some holdings owned, the next one open, the rest locked; gold for the cheap rows only.
  void WriteStore() {
    auto& p = prefs();
    p.SetString("MyLevelLong", "214");
    p.SetString("MyGold", "5000000");
    p.SetString("MyGoldB", "0");
    p.SetString("MyRuby", "40");
    for (const char* k : {"UnitCount", "UnitDigGold", "UnitSpeed", "UnitDigTime", "UnitCriRate", "HomeLevel",
                          "FeverCharge", "SkillCooltime"})
      p.SetInt(k, 12);
    for (const char* k : {"BuffEarnGoldUp", "BuffLvupGoldDown", "RebirthLv"}) p.SetInt(k, 1);
    // Row n takes entry n. A building at level 10 opens the next one, so building 3 at 10 leaves
    // building 4 open at level 0, while 5 and 6 stay locked.
    const int buildings[] = {25, 12, 10, 10, 0, 0, 0};
    const int kingdoms[] = {11, 10, 0, 0, 0, 0, 0};
    for (int n = 0; n < 7; ++n) {
      p.SetInt("BuildingLv" + std::to_string(n), buildings[n]);
      p.SetInt("KingdomLv" + std::to_string(n), kingdoms[n]);
    }
    // Here 0 and -1 are different states: country 2 is the open one, 3 and 4 are locked. The
    // counts below pair with these by index and are stored as text.
    const int countries[] = {7, 2, 0, -1, -1};
    const char* counts[] = {"12345", "98", "0", "0", "0"};
    p.SetString("InstallConquest", "1");
    for (int n = 0; n < 5; ++n) {
      p.SetInt("ConquestLv" + std::to_string(n), countries[n]);
      p.SetString("ConquestContryCount" + std::to_string(n), counts[n]);
    }
  }

  // EXPECT rather than ASSERT, so one differing picture does not stop the later ones from being
  // checked.
  void Shot(const std::string& name) {
    EXPECT_TRUE(imtest::PictureMatches(world(), name));
  }
  // The wait lets the panel finish its slide; a picture taken sooner would catch it on the way.
  void Open(const char* button) {
    Click(button);
    RunSeconds(0.6);
  }

  ui::ScrollList* List(const char* name) { return Obj(name)->GetComponent<ui::ScrollList>(); }

};

TEST_F(HoldingsScreenshotTest, PanelsWithRowsInEveryLook) {
  Shot("holdings_field");
  Open("Bn_OpenBuildingPanel");
  Shot("holdings_buildings");
  List("BuildingList")->ScrollToEnd();
  Shot("holdings_buildings_end");
  Open("Bn_OpenKingdomPanel");
  Shot("holdings_kingdoms");
  List("KingdomList")->ScrollToEnd();
  Shot("holdings_kingdoms_end");
  Open("Bn_OpenConquestPanel");
  Shot("holdings_conquest");
  List("ConquestList")->ScrollToEnd();
  Shot("holdings_conquest_end");
  // Back to the top first, so the help picture does not depend on where the previous step left the
  // list.
  List("ConquestList")->ScrollTo(0);
  Click("Bn_ConquestHelp");
  RunSeconds(0.3);
  Shot("holdings_conquest_help");
}

// Three more rows than the body holds (copies of a real row), so the lists scroll: the
// top, part way with rows cut at the body's edges, and the end.
TEST_F(HoldingsScreenshotTest, ListsWithMoreRowsThanTheBodyHolds) {
  struct Panel {
    const char* button;
    const char* list;
    const char* row;
    const char* stem;
  };
  for (const Panel& p : {Panel{"Bn_OpenBuildingPanel", "BuildingList", "Building1", "holdings_buildings_more"},
                         Panel{"Bn_OpenKingdomPanel", "KingdomList", "Kingdom1", "holdings_kingdoms_more"},
                         Panel{"Bn_OpenConquestPanel", "ConquestList", "Conquest1", "holdings_conquest_more"}}) {
    eng::GameObject* list = Obj(p.list);
    // The copies go in before the panel is opened. Renaming them Extra0 to Extra2 keeps the row's
    // own name unique for the next lookup.
    for (int k = 0; k < 3; ++k) eng::Instantiate(Obj(p.row), list)->name = "Extra" + std::to_string(k);
    Open(p.button);
    Shot(std::string(p.stem) + "_top");
    List(p.list)->ScrollTo(100);
    Shot(std::string(p.stem) + "_part");
    List(p.list)->ScrollToEnd();
    Shot(std::string(p.stem) + "_end");
  }
}

}  // namespace
