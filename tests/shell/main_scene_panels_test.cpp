// The panels of the real main scene: an open panel or a shown away-gold message keeps
// presses from the upgrade panel beneath it, the back key closes the open panel, and what
// rises over the field stays under a panel opened over it.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/login_mgr.h"
#include "core/save_keys.h"
#include "core/system_mgr.h"
#include "platform/game_object.h"
#include "platform/widgets/button.h"
#include "platform/world_ref.h"
#include "shell/scene_registry.h"
#include "support/scene_fixture.h"
#include "ui/panel_stack.h"

namespace {

// Where the shop's empty background lies over the dig-gold upgrade button.
constexpr float kX = 182, kY = 922;

class MainScenePanelsTest : public imtest::SceneFixture {
 protected:
  void SetUp() override {
    WriteNewGame(prefs(), "2026-12-01 12:00:00", "Player1");
    prefs().SetString(keys::kMyGold, "900000000000");
    shell::RegisterGameScenes(world());
    LoadSceneNow(shell::kMainScene);
    RunSeconds(1.5);  // every holdings row exists
  }
  int DigGoldLevel() { return prefs().GetInt(keys::kUnitDigGold); }
  // A tap, then a two-second hold, on the spot.
  void TapAndHold() {
    Tap(kX, kY);
    PointerDown(kX, kY);
    RunSeconds(2);
    PointerUp(kX, kY);
  }
  void Open(const char* opener) {
    Click(opener);
    RunSeconds(0.5);
  }
  void CloseAll() {
    Click("Bn_TabUpgrade");
    RunSeconds(0.5);
  }
};

TEST_F(MainScenePanelsTest, NoPressThroughAnOpenPanelReachesTheUpgradeBeneath) {
  for (const char* opener : {"Bn_OpenShop", "Bn_OpenBuildingPanel", "Bn_OpenKingdomPanel", "Bn_OpenConquestPanel"}) {
    SCOPED_TRACE(opener);
    Open(opener);
    ASSERT_TRUE(ui::PanelStack::Of(eng::W()).AnyOpen());
    const int level = DigGoldLevel();
    TapAndHold();
    EXPECT_EQ(DigGoldLevel(), level);
    CloseAll();
    EXPECT_FALSE(ui::PanelStack::Of(eng::W()).AnyOpen());
  }
  // With every panel closed the same spot is the upgrade button, and holding it buys.
  const int level = DigGoldLevel();
  TapAndHold();
  EXPECT_GT(DigGoldLevel(), level + 1);
}

TEST_F(MainScenePanelsTest, TheAwayGoldMessageIsModalWhileItShows) {
  SystemMgr::_systemMgr->SubmitDelayTimeGold(600);
  RunFrames(1);
  const int level = DigGoldLevel();
  Tap(kX, kY);
  EXPECT_EQ(DigGoldLevel(), level);
  RunSeconds(2);  // parked again
  Tap(kX, kY);
  EXPECT_EQ(DigGoldLevel(), level + 1);
}

TEST_F(MainScenePanelsTest, TheBackKeyPressesTheOpenPanelsCloseButton) {
  for (const char* opener : {"Bn_OpenShop", "Bn_OpenConquestPanel"}) {
    SCOPED_TRACE(opener);
    Open(opener);
    eng::GameObject* panel = ui::PanelStack::Of(eng::W()).Top();
    ASSERT_NE(panel, nullptr);
    input().backReleased = true;
    RunFrames(1);
    EXPECT_FALSE(ui::PanelStack::Of(eng::W()).AnyOpen());
    RunSeconds(0.5);
    EXPECT_FALSE(panel->activeSelf());
  }
  // On the bare main screen the key offers to quit.
  input().backReleased = true;
  RunFrames(1);
  EXPECT_EQ(ui::PanelStack::Of(eng::W()).Top(), Obj("Panel_Quit"));
}

// The tap hint of the first seconds, the coins of taps and loads and the fever banner belong
// to the bare field: the options panel, opened over the whole field, hides the hint while it
// is open and draws above the others.
TEST_F(MainScenePanelsTest, TheTapHintAndTheCoinsStayUnderTheOptionsPanel) {
  eng::GameObject* hint = Obj("Tutorial_Tap");
  const eng::Vec3 home = hint->localPosition;
  Open("Bn_OpenOptionPanel");
  Tap(600, 300);
  RunFrames(1);
  EXPECT_GT(hint->localPosition.y, 1000) << "the hint lies across the open panel";
  // Drawing follows the tree: the layer holding the coins comes before the panel.
  eng::GameObject* root = eng::SceneRoot();
  const auto& top = root->children();
  const auto indexOf = [root, &top](const eng::GameObject* o) {
    while (o->parent() && o->parent() != root) o = o->parent();
    for (size_t i = 0; i < top.size(); ++i)
      if (top[i].get() == o) return static_cast<int>(i);
    return -1;
  };
  int coins = 0;
  const std::function<void(eng::GameObject*)> walk = [&](eng::GameObject* o) {
    if ((o->name == "Fx_GoldTap" || o->name == "Fx_GoldUnit") && o->activeSelf()) {
      ++coins;
      EXPECT_LT(indexOf(o), indexOf(Obj("Panel_Option"))) << o->Path();
    }
    for (auto& ch : o->children()) walk(ch.get());
  };
  walk(eng::SceneRoot());
  EXPECT_GE(coins, 1);
  EXPECT_LT(indexOf(Obj("FeverMessageGroup")), indexOf(Obj("Panel_Option")));
  // Closed before its three seconds are up, the hint is back in its place, and leaves on time.
  input().backReleased = true;
  RunSeconds(0.2);
  EXPECT_FALSE(ui::PanelStack::Of(eng::W()).AnyOpen());
  EXPECT_EQ(hint->localPosition, home);
  RunSeconds(1);
  EXPECT_FALSE(hint->activeSelf());
}

// The buttons on the field leave the icons of the holdings at its edges, and one another, clear;
// the mailbox, open, draws above its own opener.
TEST_F(MainScenePanelsTest, TheFieldsButtonsCoverNoHoldingIcon) {
  struct Box {
    float l, t, r, b;
  };
  const auto box = [](const eng::GameObject* o) {
    const eng::Vec2 c = ScreenCentre(o);
    return Box{c.x - o->size.x / 2, c.y - o->size.y / 2, c.x + o->size.x / 2, c.y + o->size.y / 2};
  };
  const auto overlap = [](const Box& a, const Box& b) { return a.l < b.r && b.l < a.r && a.t < b.b && b.t < a.b; };
  const std::vector<std::string> buttons{"Bn_OpenMiniGamePanel", "Bn_OpenPostPanel", "Bn_OpenRebirthPanel",
                                         "Bn_OpenAchievePanel", "Bn_Skill"};
  std::vector<std::string> others = buttons;
  for (int i = 0; i < 7; ++i)
    for (const char* stem : {"Icon_Building", "Icon_Kingdom"}) others.push_back(stem + std::to_string(i));
  for (const std::string& bn : buttons) {
    for (const std::string& other : others) {
      if (other == bn) continue;
      EXPECT_FALSE(overlap(box(Obj(bn)), box(Obj(other)))) << bn << " / " << other;
    }
  }
  Open("Bn_OpenPostPanel");
  ASSERT_TRUE(ui::PanelStack::Of(eng::W()).IsOpen(Obj("Panel_Post")));
  EXPECT_TRUE(overlap(box(Obj("Bn_OpenPostPanel")), box(Obj("Panel_Post"))));
  EXPECT_NE(eng::HitTest(ScreenCentre(Obj("Bn_OpenPostPanel"))), Obj("Bn_OpenPostPanel")->GetComponent<eng::Button>())
      << "the opener lies above the open panel";
}

// A panel's title tab would cut a caption of two lines ("Wieder-/geburt") in half: while a
// holdings panel is open the openers' captions are out of sight whole, and back after.
TEST_F(MainScenePanelsTest, TheOpenersCaptionsStepAsideWholeUnderAPanel) {
  const char* caption = "Bn_OpenRebirthPanelCaption";
  const auto inView = [&] {
    const float y = ScreenCentre(Obj(caption)).y;
    return y > 0 && y < 1280;
  };
  ASSERT_TRUE(inView());
  for (const char* opener : {"Bn_OpenBuildingPanel", "Bn_OpenKingdomPanel", "Bn_OpenConquestPanel"}) {
    SCOPED_TRACE(opener);
    Open(opener);
    EXPECT_FALSE(inView());
    CloseAll();
    EXPECT_TRUE(inView());
  }
}

}  // namespace
