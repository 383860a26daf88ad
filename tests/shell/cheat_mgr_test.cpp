// The developer panel: only with --cheats, and its four operations on the real main scene.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/cheat_mgr.h"
#include "core/login_mgr.h"
#include "core/system_mgr.h"
#include "holdings/building_state.h"
#include "holdings/kingdom_state.h"
#include "platform/message.h"
#include "platform/widgets/label.h"
#include "platform/world.h"
#include "shell/scene_registry.h"
#include "support/scene_fixture.h"

namespace {

// Clicks the developer panel's buttons on the main scene and compares the store, the labels and
// the running controller. Gold and rubies have to appear in the store at once, while the level
// operations are judged on screen after Reload(), when the scene has read the store again. SetUp()
// writes a new game first, so each test starts with 1 gold and 1 ruby.
class CheatTest : public imtest::SceneFixture {
 protected:
  void SetUp() override {
    shell::RegisterGameScenes(world());
    WriteNewGame(prefs(), "2026-12-01 12:00:00", "Player1");
  }
  void OpenMain(bool cheats = true) {
    // The flag has to be set before the load, because the panel is made, or left out, while the
    // scene is being built.
    world().developerPanel = cheats;
    LoadSceneNow(shell::kMainScene);
    RunFrames(2);
  }
  void Reload() {
    Click("Bn_CheatReload");
    RunFrames(2);
    ASSERT_EQ(activeScene(), shell::kMainScene);
  }
  std::string Text(const char* name) { return Obj(name)->GetComponent<eng::Label>()->text; }
  std::string Stored(const char* key) { return prefs().GetString(key); }
  // Collects the components of type T on objects that are themselves active, walking the whole
  // tree from the scene root. Children of an inactive object are still visited, so rows inside a
  // closed panel are found.
  template <class T>
  std::vector<T*> All() {
    std::vector<T*> out;
    std::function<void(eng::GameObject*)> walk = [&](eng::GameObject* o) {
      if (auto* c = o->GetComponent<T>(); c && o->activeSelf()) out.push_back(c);  // rows (also in a closed panel), not templates
      for (auto& ch : o->children()) walk(ch.get());
    };
    walk(world().sceneRoot());
    return out;
  }
};

TEST_F(CheatTest, ThePanelExistsOnlyWhenStartedWithCheats) {
  OpenMain(false);
  EXPECT_EQ(eng::FindObject(world(), "Panel_Cheat"), nullptr);
  EXPECT_EQ(eng::FindObject(world(), "CheatMgr"), nullptr);
  // The load without cheats comes first, so objects found now can only come from the flag.
  OpenMain(true);
  for (const char* name : {"CheatMgr", "Panel_Cheat", "Bn_CheatAddGold", "Bn_CheatAddRuby", "Bn_CheatMaxUserLevel",
                           "Bn_CheatMaxLevel", "Bn_CheatReload"})
    EXPECT_NE(eng::FindObject(world(), name), nullptr) << name;
}

TEST_F(CheatTest, GoldAndRubiesArriveAtOnceAndAreSaved) {
  prefs().SetInt("BuffEarnGoldUp", 3);  // an income multiplier above 1
  OpenMain();
  const int64_t e = SystemMgr::_systemMgr->_allBuffEarnGoldUp;
  // With a multiplier of 1 the check below could not tell whether it was applied at all.
  ASSERT_GT(e, 1);
  Click("Bn_CheatAddGold");
  // 1 + 10^15 x E: E whole units of 10^15 in the high part, 1 in the low part.
  EXPECT_EQ(Stored("MyGoldB"), std::to_string(e));
  EXPECT_EQ(Stored("MyGold"), "1");
  Click("Bn_CheatAddRuby");
  Click("Bn_CheatAddRuby");
  // Each click adds 30: 1 + 2 × 30 = 61.
  EXPECT_EQ(Stored("MyRuby"), "61");
  EXPECT_EQ(Text("Label_MyRuby"), "61");
  const std::string gold = Text("Label_MyGold");
  Reload();
  EXPECT_EQ(Text("Label_MyGold"), gold);
  EXPECT_EQ(Text("Label_MyRuby"), "61");
}

TEST_F(CheatTest, MaxUserLevelShowsOnlyAfterTheSceneIsLoadedAgain) {
  OpenMain();
  Click("Bn_CheatMaxUserLevel");
  EXPECT_EQ(Stored("MyLevelLong"), "3000");
  // The operation writes the store only; the controller keeps the level it loaded, so the label
  // changes after Reload().
  EXPECT_EQ(Text("Label_MyLevel"), "Lv.1");
  Reload();
  EXPECT_EQ(Text("Label_MyLevel"), "Lv.3,000");
}

TEST_F(CheatTest, AfterMaxLevelAndAReloadEveryHoldingStandsAtLevel99999998) {
  OpenMain();
  Click("Bn_CheatMaxLevel");
  // MyLevel is a different key from the MyLevelLong that the user level operation writes.
  EXPECT_EQ(prefs().GetInt("MyLevel"), 699);
  EXPECT_EQ(prefs().GetInt("UnitCriRate"), 99998);
  Reload();
  // The rows are made one after another.
  RunSeconds(5);
  const auto buildings = All<BuildingState>();
  const auto kingdoms = All<KingdomState>();
  ASSERT_EQ(buildings.size(), 7u);
  ASSERT_EQ(kingdoms.size(), 7u);
  for (auto* b : buildings) EXPECT_EQ(b->_buildingLv, 99999998) << b->gameObject()->Path();
  for (auto* k : kingdoms) EXPECT_EQ(k->_kingdomLv, 99999998) << k->gameObject()->Path();
  for (int n = 0; n < 7; ++n) {
    EXPECT_EQ(prefs().GetInt("BuildingLv" + std::to_string(n)), 99999998);
    EXPECT_EQ(prefs().GetInt("KingdomLv" + std::to_string(n)), 99999998);
  }
  EXPECT_EQ(Text("Label_BuyBuffLvupGoldDownGold"), "MAX");
  EXPECT_EQ(Text("Label_MyLevel"), "Lv.699");
  EXPECT_EQ(Text("Label_MyRuby"), "1");
  // The controller has taken the stored rate level over during the reload.
  EXPECT_EQ(SystemMgr::_systemMgr->_unitCriRateLv, 99998);
}

TEST_F(CheatTest, OperationsThatNeedTheControllerSayWhenItIsMissing) {
  // This scene has no SystemMgr, so CheatMgr is added by hand and its operations are sent by name.
  // They must log the problem and leave gold and rubies at 1.
  LoadSceneNow(shell::kGameDataSaveScene);
  eng::GameObject* holder = eng::CreateObject(world(), "CheatMgr");
  holder->AddComponent<CheatMgr>();
  RunFrames(1);
  eng::SendMessage(holder, "CheatAddGold");
  eng::SendMessage(holder, "CheatAddRuby");
  EXPECT_TRUE(Logged("CheatMgr: there is no SystemMgr in this scene"));
  EXPECT_EQ(Stored("MyGold"), "1");
  EXPECT_EQ(Stored("MyRuby"), "1");
}

}  // namespace
