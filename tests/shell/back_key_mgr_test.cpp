// The back key on the real main scene: it presses the close button of the state showing,
// and on the bare main screen it offers to quit.
#include "shell/back_key_mgr.h"

#include <gtest/gtest.h>

#include "core/save_keys.h"
#include "core/system_mgr.h"
#include "minigame/mini_game.h"
#include "platform/ads/rewarded_video.h"
#include "platform/app_requests.h"
#include "platform/log.h"
#include "platform/message.h"
#include "platform/world_ref.h"
#include "progression/rewarded_video_overlay.h"
#include "shell/shell_scene_fixture.h"

namespace {

class BackKeyTest : public imtest::ShellSceneFixture {
 protected:
  void SetUp() override {
    ShellSceneFixture::SetUp();
    OpenMain();
  }
};

TEST_F(BackKeyTest, EachPanelsButtonsSetItsStateAndTheKeyClosesIt) {
  struct Case {
    const char* opener;
    const char* panel;
    GameState state;
    const char* closer;
  };
  for (const Case& c : {Case{"Bn_OpenBuildingPanel", "Panel_Building", GameState::Building, "Bn_CloseBuildingPanel"},
                        Case{"Bn_OpenKingdomPanel", "Panel_Kingdom", GameState::Kingdom, "Bn_CloseKingdomPanel"},
                        Case{"Bn_OpenConquestPanel", "Panel_Conquest", GameState::Conquest, "Bn_CloseConquestPanel"},
                        Case{"Bn_OpenShop", "Panel_Shop", GameState::Shop, "Bn_ShopClose"},
                        Case{"Bn_OpenAchievePanel", "Panel_Achieve", GameState::Achieve, "Bn_CloseAchievePanel"},
                        Case{"Bn_OpenRebirthPanel", "Panel_Rebirth", GameState::Rebirth, "Bn_CloseRebirthPanel"},
                        Case{"Bn_OpenOptionPanel", "Panel_Option", GameState::Option, "Bn_CloseOptionPanel"}}) {
    SCOPED_TRACE(c.opener);
    EXPECT_EQ(BackKeyMgr::_backKeyMgr->ButtonOf(c.state), Obj(c.closer));
    // The back key, the panel's own close button, and the upgrade tab all return to Main.
    for (const char* closeBy : {"back key", c.closer, "Bn_TabUpgrade"}) {
      SCOPED_TRACE(closeBy);
      Press(c.opener);
      ASSERT_TRUE(IsOpen(c.panel));
      EXPECT_EQ(State(), c.state);
      if (closeBy == std::string("back key")) BackKey();
      else Click(closeBy);
      EXPECT_FALSE(ui::PanelStack::Of(eng::W()).AnyOpen());
      EXPECT_EQ(State(), GameState::Main);
      RunSeconds(0.5);
    }
  }
  // A tab pressed again on its own open panel closes it.
  Press("Bn_OpenKingdomPanel");
  Press("Bn_OpenKingdomPanel");
  EXPECT_FALSE(IsOpen("Panel_Kingdom"));
  EXPECT_EQ(State(), GameState::Main);
  // Switching tabs hands the state over.
  Press("Bn_OpenBuildingPanel");
  Press("Bn_OpenOptionPanel");
  EXPECT_FALSE(IsOpen("Panel_Building"));
  EXPECT_EQ(State(), GameState::Option);
  BackKey();
  EXPECT_FALSE(ui::PanelStack::Of(eng::W()).AnyOpen());
}

TEST_F(BackKeyTest, OnTheBareMainScreenItOffersToQuitAndNeverQuitsByItself) {
  for (int round = 0; round < 2; ++round) {
    BackKey();
    EXPECT_TRUE(IsOpen("Panel_Quit"));
    EXPECT_EQ(State(), GameState::Quit);
    BackKey();
    EXPECT_FALSE(IsOpen("Panel_Quit"));
    EXPECT_EQ(State(), GameState::Main);
  }
  EXPECT_FALSE(eng::QuitRequested());
  // Cancel stays, the quit button ends the game through the session controller.
  BackKey();
  Click("Bn_CloseQuitPanel");
  EXPECT_FALSE(IsOpen("Panel_Quit"));
  EXPECT_EQ(State(), GameState::Main);
  EXPECT_FALSE(eng::QuitRequested());
  BackKey();
  Click("Bn_GameQuit");
  EXPECT_TRUE(eng::QuitRequested());
}

TEST_F(BackKeyTest, HoldingTheKeyPressesOnceWhenItIsReleased) {
  RunSeconds(1);  // held: no release in any of these frames
  EXPECT_FALSE(ui::PanelStack::Of(eng::W()).AnyOpen());
  BackKey();
  RunSeconds(1);
  EXPECT_TRUE(IsOpen("Panel_Quit"));
  EXPECT_EQ(State(), GameState::Quit);
}

TEST_F(BackKeyTest, APopupOverAPanelClosesFirstAndTheMailboxHasItsState) {
  Press("Bn_OpenBuildingPanel");
  eng::SendMessage(Obj("RatePopupMgr"), "OpenRatePopup");
  RunFrames(1);
  ASSERT_TRUE(IsOpen("Panel_RatePopup"));
  BackKey();
  EXPECT_FALSE(IsOpen("Panel_RatePopup"));
  EXPECT_TRUE(IsOpen("Panel_Building"));
  BackKey();
  EXPECT_FALSE(ui::PanelStack::Of(eng::W()).AnyOpen());

  // The mailbox has a state of its own: the key closes it and returns to Main.
  Press("Bn_OpenPostPanel");
  ASSERT_TRUE(IsOpen("Panel_Post"));
  EXPECT_EQ(State(), GameState::Post);
  EXPECT_EQ(BackKeyMgr::_backKeyMgr->ButtonOf(GameState::Post), Obj("Bn_ClosePostPanel"));
  BackKey();
  RunSeconds(0.5);
  EXPECT_FALSE(ui::PanelStack::Of(eng::W()).AnyOpen());
  EXPECT_EQ(State(), GameState::Main);
}

// The mini game has no state of its own: waiting, the key closes it through the stack;
// during a bout (its close button hidden) the key ends the bout as a fall would, and pays
// its points; the panel keeps the whole screen (the tab bar too) from closing it.
TEST_F(BackKeyTest, TheMiniGameClosesWhileWaitingAndTheKeyEndsABout) {
  Press("Bn_OpenMiniGamePanel");
  ASSERT_TRUE(IsOpen("Panel_MiniGame"));
  EXPECT_EQ(State(), GameState::Main);
  auto* game = Obj("MiniGame")->GetComponent<MiniGame>();
  Click("Bn_MiniGameStart");
  Tap(Obj("Bn_OpenBuildingPanel"));
  RunSeconds(0.5);
  EXPECT_TRUE(IsOpen("Panel_MiniGame"));
  EXPECT_FALSE(IsOpen("Panel_Building"));
  EXPECT_TRUE(game->_onGame);

  eng::SendMessage(game->gameObject(), "MonsterDeath");  // a point scored
  const int64_t gold = SystemMgr::_systemMgr->_myGold;
  BackKey();
  RunSeconds(0.5);
  EXPECT_FALSE(game->_onGame);
  EXPECT_TRUE(IsOpen("Panel_MiniGame"));
  EXPECT_FALSE(IsOpen("Panel_Quit"));
  BackKey();  // during the ending: nothing more
  RunSeconds(1);
  EXPECT_TRUE(Obj("Panel_MiniGameReward")->activeInHierarchy());
  EXPECT_GT(SystemMgr::_systemMgr->_myGold, gold);
  ASSERT_TRUE(RunUntil([&] { return Obj("Bn_MiniGameStart")->activeInHierarchy(); }, 300));
  BackKey();
  RunSeconds(0.5);
  EXPECT_FALSE(ui::PanelStack::Of(eng::W()).AnyOpen());
  EXPECT_EQ(State(), GameState::Main);
}

TEST_F(BackKeyTest, OnTheRebirthConfirmationItClosesTheConfirmationOnly) {
  SystemMgr::_systemMgr->MyLevelUp(499);  // the threshold of a new game
  Press("Bn_NoThanks");                    // the rating prompt of level 110 comes first
  Press("Bn_OpenRebirthPanel");
  Press("Bn_ShowRebirthMessage");
  ASSERT_TRUE(IsOpen("Panel_RebirthMessage"));
  EXPECT_EQ(State(), GameState::RebirthGo);
  EXPECT_EQ(BackKeyMgr::_backKeyMgr->ButtonOf(GameState::RebirthGo), Obj("Bn_CloseRebirthMessagePanel"));
  BackKey();
  EXPECT_FALSE(IsOpen("Panel_RebirthMessage"));
  EXPECT_TRUE(IsOpen("Panel_Rebirth"));
  EXPECT_EQ(State(), GameState::Rebirth);
  BackKey();
  EXPECT_FALSE(ui::PanelStack::Of(eng::W()).AnyOpen());
  EXPECT_EQ(State(), GameState::Main);
  EXPECT_EQ(prefs().GetInt(keys::kRebirthLv), 1);
}

// A video plays over the open shop: the key closes the video (no reward while it counts,
// the reward once it has run out), never the shop or the quit confirmation beneath it.
TEST_F(BackKeyTest, AVideoOnScreenTakesTheKeyAndThePanelsBeneathStay) {
  Press("Bn_OpenShop");
  const std::string rubies = prefs().GetString(keys::kMyRuby);
  for (bool watched : {false, true}) {
    SCOPED_TRACE(watched ? "watched to the end" : "closed while counting");
    RunSeconds(1.1);  // the next video has loaded
    Click("Bn_CallGetFreeRuby");
    RunFrames(1);
    ASSERT_TRUE(eng::RewardedVideoClient::OverlayShown());
    if (watched) RunSeconds(5.1);
    BackKey();
    EXPECT_FALSE(eng::RewardedVideoClient::OverlayShown());
    EXPECT_TRUE(IsOpen("Panel_Shop"));
    EXPECT_FALSE(IsOpen("Panel_Quit"));
    EXPECT_EQ(State(), GameState::Shop);
    RunSeconds(1.1);
    EXPECT_EQ(prefs().GetString(keys::kMyRuby), watched ? std::to_string(std::stoll(rubies) + 3) : rubies);
  }
  BackKey();  // the key is the panels' again
  EXPECT_FALSE(IsOpen("Panel_Shop"));
}

}  // namespace
