#pragma once
// The back key of the main scene (Escape in the window): it presses the close button of the
// screen state that is showing, so that it does exactly what that button does on screen. On
// the bare main screen it presses the opener of the quit confirmation. The buttons that open
// and close the panels set the state.
#include <cstdint>

#include "platform/component.h"
#include "platform/message.h"
#include "platform/object_ref.h"

enum class GameState : int32_t {
  Main = 0,
  Building = 1,
  Kingdom = 2,
  Achieve = 3,
  Rebirth = 4,
  RebirthGo = 5,
  Shop = 6,
  Option = 7,
  Quit = 8,
  Conquest = 9,
  Post = 10,
};

class BackKeyMgr : public eng::Component {
  IM_COMPONENT(BackKeyMgr)
 public:
  static eng::CompRef<BackKeyMgr> _backKeyMgr;

  GameState _gameState = GameState::Main;
  // Set with the scene; a panel that does not exist yet leaves its button null.
  eng::ObjRef _buildingBk, _kingdomBk, _achieveBk, _rebirthBk, _rebirthGoBk, _shopBk, _optionBk, _quitBk,
      _conquestBk, _postBk, _bnCallQuitPanel;

  void Awake() override;
  void OnDestroy() override;

  void GameStateChangeMain() { _gameState = GameState::Main; }
  void GameStateChangeBuilding() { _gameState = GameState::Building; }
  void GameStateChangeKingdom() { _gameState = GameState::Kingdom; }
  void GameStateChangeAchieve() { _gameState = GameState::Achieve; }
  void GameStateChangeRebirth() { _gameState = GameState::Rebirth; }
  void GameStateChangeRebirthGo() { _gameState = GameState::RebirthGo; }
  void GameStateChangeShop() { _gameState = GameState::Shop; }
  void GameStateChangeOption() { _gameState = GameState::Option; }
  void GameStateChangeQuit() { _gameState = GameState::Quit; }
  void GameStateChangeConquest() { _gameState = GameState::Conquest; }
  void GameStateChangePost() { _gameState = GameState::Post; }
  // Presses the current state's button, as a tap on it would.
  void GameStateChange();

  // The state's button (null for a state outside the table or a panel not built).
  eng::GameObject* ButtonOf(GameState state) const;
  // The back key: a panel on top that has no state of its own (a popup opened over a
  // panel) is closed first; otherwise the state's button is pressed.
  void OnBackKey();

  const eng::MessageTable* Messages() const override;
  bool Switchable() const override { return false; }

 private:
  bool HasStateButtonIn(const eng::GameObject* panel) const;
};
