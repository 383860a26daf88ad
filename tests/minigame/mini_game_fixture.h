#pragma once
// The mini game's panel over the main screen of a new game (no figures drawn), opened. The
// session controller's own routines are stopped, so that the purse moves only by the mini
// game's reward.
#include <cstdint>
#include <string_view>

#include "core/main_screen_fixture.h"
#include "minigame/mini_game.h"
#include "minigame/mini_game_panel.h"
#include "platform/message.h"
#include "ui/panel_stack.h"

namespace imtest {

class MiniGameFixture : public MainScreenFixture {
 protected:
  void SetUp() override {
    MainScreenFixture::SetUp();
    Open([](eng::World& w) { minigame::BuildMiniGamePanel(w, {nullptr, nullptr, nullptr, {1, 2, 3}}); });
    sys->StopAllRoutines();
    SetGold(1000);
    ui::PanelStack::Of(eng::W()).Open(Obj("Panel_MiniGame"));
    RunSeconds(0.5);
    game = Obj("MiniGame")->GetComponent<MiniGame>();
  }

  void Send(std::string_view message, int times = 1) {
    for (int i = 0; i < times; ++i) eng::SendMessage(Obj("MiniGame"), message);
  }
  // The hero falls; the reward shows 1.1 s later, the reset follows 2 s after that.
  void HeroFalls() {
    Send("HeroDeath");
    RunSeconds(1.2);
  }
  bool Active(std::string_view name) { return Obj(name)->activeInHierarchy(); }
  int MonstersOut() { return static_cast<int>(eng::FindWithTag(MiniGame::kMonsterTag).size()) - 1; }
  int64_t Gold() { return sys->_myGold; }

  MiniGame* game = nullptr;
};

}  // namespace imtest
