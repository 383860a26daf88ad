#include "shell/back_key_mgr.h"

#include <string>

#include "platform/game_object.h"
#include "platform/log.h"
#include "platform/world.h"
#include "ui/panel_stack.h"

eng::CompRef<BackKeyMgr> BackKeyMgr::_backKeyMgr;

void BackKeyMgr::Awake() {
  _backKeyMgr = this;
  // Without a manager (another scene) the key falls back to closing the top panel.
  eng::W().SetBackKeyHandler([] {
    if (BackKeyMgr* mgr = _backKeyMgr.get()) mgr->OnBackKey();
    else ui::PanelStack::PressTopClose();
  });
}

void BackKeyMgr::OnDestroy() {
  if (_backKeyMgr.get() == this) _backKeyMgr = nullptr;
}

eng::GameObject* BackKeyMgr::ButtonOf(GameState state) const {
  switch (state) {
    case GameState::Main: return _bnCallQuitPanel.get();
    case GameState::Building: return _buildingBk.get();
    case GameState::Kingdom: return _kingdomBk.get();
    case GameState::Achieve: return _achieveBk.get();
    case GameState::Rebirth: return _rebirthBk.get();
    case GameState::RebirthGo: return _rebirthGoBk.get();
    case GameState::Shop: return _shopBk.get();
    case GameState::Option: return _optionBk.get();
    case GameState::Quit: return _quitBk.get();
    case GameState::Conquest: return _conquestBk.get();
    case GameState::Post: return _postBk.get();
  }
  return nullptr;
}

void BackKeyMgr::GameStateChange() {
  eng::GameObject* button = ButtonOf(_gameState);
  if (!button) {
    eng::Log("BackKeyMgr: no button for state " + std::to_string(static_cast<int>(_gameState)));
    return;
  }
  eng::W().ClickButton(button);
}

bool BackKeyMgr::HasStateButtonIn(const eng::GameObject* panel) const {
  for (int s = 0; s <= static_cast<int>(GameState::Post); ++s)
    for (const eng::GameObject* o = ButtonOf(static_cast<GameState>(s)); o; o = o->parent())
      if (o == panel) return true;
  return false;
}

void BackKeyMgr::OnBackKey() {
  eng::GameObject* top = ui::PanelStack::Top();
  if (top && !HasStateButtonIn(top) && ui::PanelStack::PressTopClose()) return;
  GameStateChange();
}

const eng::MessageTable* BackKeyMgr::Messages() const {
  static const eng::MessageTable t{
      eng::Msg("GameStateChangeMain", &BackKeyMgr::GameStateChangeMain),
      eng::Msg("GameStateChangeBuilding", &BackKeyMgr::GameStateChangeBuilding),
      eng::Msg("GameStateChangeKingdom", &BackKeyMgr::GameStateChangeKingdom),
      eng::Msg("GameStateChangeAchieve", &BackKeyMgr::GameStateChangeAchieve),
      eng::Msg("GameStateChangeRebirth", &BackKeyMgr::GameStateChangeRebirth),
      eng::Msg("GameStateChangeRebirthGo", &BackKeyMgr::GameStateChangeRebirthGo),
      eng::Msg("GameStateChangeShop", &BackKeyMgr::GameStateChangeShop),
      eng::Msg("GameStateChangeOption", &BackKeyMgr::GameStateChangeOption),
      eng::Msg("GameStateChangeQuit", &BackKeyMgr::GameStateChangeQuit),
      eng::Msg("GameStateChangeConquest", &BackKeyMgr::GameStateChangeConquest),
      eng::Msg("GameStateChangePost", &BackKeyMgr::GameStateChangePost),
      eng::Msg("GameStateChange", &BackKeyMgr::GameStateChange),
  };
  return &t;
}
