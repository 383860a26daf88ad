#pragma once
// The back key of the main scene (Escape in the window): it presses the close button of the
// screen state that is showing, so that it does exactly what that button does on screen. On
// the bare main screen it presses the opener of the quit confirmation. The panel stack sets
// the state as the panels registered with one open and close; the setters set it by name.
#include "platform/component.h"
#include "platform/message.h"
#include "platform/object_ref.h"
#include "ui/panel_stack.h"
#include "ui/screen_state.h"

namespace eng {
class World;
}

class BackKeyMgr : public eng::Component, public ui::ScreenStateKeeper {
  IM_COMPONENT(BackKeyMgr)
 public:
  static eng::CompRef<BackKeyMgr> _backKeyMgr;

  GameState _gameState = GameState::Main;
  // The close buttons of the states, as the panels registered them (null for a panel the
  // scene does not hold), and the quit confirmation's opener.
  eng::ObjRef _buildingBk, _kingdomBk, _achieveBk, _rebirthBk, _rebirthGoBk, _shopBk, _optionBk, _quitBk,
      _conquestBk, _postBk, _bnCallQuitPanel;

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  // GameStateChangeMain() ... GameStateChangePost(): each sets `_gameState` and does nothing else.
#define IM_GAME_STATE_SETTER(name) \
  void GameStateChange##name() { _gameState = GameState::name; }
  IM_GAME_STATES(IM_GAME_STATE_SETTER)
#undef IM_GAME_STATE_SETTER
  // Presses the current state's button, as a tap on it would.
  void GameStateChange();
  void ScreenStateChanged(GameState state) override { _gameState = state; }

  // The state's button (null for a state no panel of the scene has).
  eng::GameObject* ButtonOf(GameState state) const;
  // The back key: a panel on top that has no state of its own (a popup opened over a
  // panel) is closed first; otherwise the state's button is pressed.
  void OnBackKey();

  const eng::MessageTable* Messages() const override;
  bool Switchable() const override { return false; }

 private:
  ui::PanelStack& Panels() const;
};

namespace shell {

// "BackKeyMgr" of the main scene, after the quit confirmation.
void BuildBackKeyMgr(eng::World& w);

}  // namespace shell
