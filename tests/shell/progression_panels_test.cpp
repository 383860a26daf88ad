// The rebirth and achievements windows in the real main scene: a tap on their round
// buttons opens them, an open window keeps presses from the upgrade panel beneath it, the
// back key closes the top one, and the confirmation's veil covers the rebirth window.
#include <gtest/gtest.h>

#include <string>

#include "core/login_mgr.h"
#include "core/save_keys.h"
#include "core/system_mgr.h"
#include "platform/game_object.h"
#include "shell/scene_registry.h"
#include "support/scene_fixture.h"
#include "ui/panel_stack.h"

namespace {

// The dig-gold upgrade button, under the windows.
constexpr float kX = 182, kY = 922;

class ProgressionPanelsTest : public imtest::SceneFixture {
 protected:
  void SetUp() override {
    WriteNewGame(prefs(), "2026-12-01 12:00:00", "Player1");
    prefs().SetString(keys::kMyGold, "900000000000");
    prefs().SetString(keys::kMyLevelLong, "600");
    shell::RegisterGameScenes(world());
    LoadSceneNow(shell::kMainScene);
    RunSeconds(3.5);  // past the tap hint
  }
  int DigGoldLevel() { return prefs().GetInt(keys::kUnitDigGold); }
  void TapAt(const char* name) {
    Tap(Obj(name));
    RunSeconds(0.5);
  }
  void Back() {
    input().backReleased = true;
    RunSeconds(0.5);
  }
};

TEST_F(ProgressionPanelsTest, TheWindowsOpenFromTheFieldAndAreModal) {
  for (const char* name : {"Achieve", "Rebirth"}) {
    SCOPED_TRACE(name);
    eng::GameObject* panel = Obj(std::string("Panel_") + name);
    TapAt((std::string("Bn_Open") + name + "Panel").c_str());
    ASSERT_EQ(ui::PanelStack::Of(eng::W()).Top(), panel);
    const int level = DigGoldLevel();
    Tap(kX, kY);
    RunFrames(1);
    EXPECT_EQ(DigGoldLevel(), level);
    Back();
    EXPECT_FALSE(ui::PanelStack::Of(eng::W()).AnyOpen());
    EXPECT_FALSE(panel->activeSelf());
  }
}

TEST_F(ProgressionPanelsTest, TheConfirmationVeilsTheRebirthWindow) {
  TapAt("Bn_OpenRebirthPanel");
  TapAt("Bn_ShowRebirthMessage");
  ASSERT_EQ(ui::PanelStack::Of(eng::W()).Top(), Obj("Panel_RebirthMessage"));
  TapAt("Bn_CloseRebirthPanel");  // under the veil: nothing
  EXPECT_TRUE(ui::PanelStack::Of(eng::W()).IsOpen(Obj("Panel_Rebirth")));
  TapAt("Bn_CloseRebirthMessagePanel");
  EXPECT_EQ(ui::PanelStack::Of(eng::W()).Top(), Obj("Panel_Rebirth"));
  EXPECT_EQ(prefs().GetInt(keys::kRebirthLv), 1);
}

}  // namespace
