/*
 * Turns a press of the back key into a click on a button. The panel stack reports state changes
 * into _gameState, and OnBackKey either lets the stack close a stateless top panel or has
 * GameStateChange click the button that ButtonOf finds for the state. Awake claims the key and the
 * stack's state reports, and OnDestroy gives both back.
 */
#include "shell/back_key_mgr.h"

#include <string>

#include "platform/game_object.h"
#include "platform/log.h"
#include "platform/scene_objects.h"
#include "platform/world.h"

eng::CompRef<BackKeyMgr> BackKeyMgr::_backKeyMgr;

ui::PanelStack& BackKeyMgr::Panels() const { return ui::PanelStack::Of(gameObject()); }

void BackKeyMgr::Awake() {
  _backKeyMgr = this;
  Panels().SetStateKeeper(this);
  // The handler checks this reference on each press instead of capturing the raw pointer, so a
  // press that finds it null does nothing.
  eng::CompRef<BackKeyMgr> self(this);
  gameObject()->world()->PushBackKeyOwner(gameObject(), [self] {
    if (BackKeyMgr* mgr = self.get()) mgr->OnBackKey();
  });
}

// The fields for whoever reads them; the key itself asks the stack (ButtonOf).
void BackKeyMgr::Start() {
  const std::pair<GameState, eng::ObjRef BackKeyMgr::*> fields[] = {
      {GameState::Building, &BackKeyMgr::_buildingBk}, {GameState::Kingdom, &BackKeyMgr::_kingdomBk},
      {GameState::Achieve, &BackKeyMgr::_achieveBk},   {GameState::Rebirth, &BackKeyMgr::_rebirthBk},
      {GameState::RebirthGo, &BackKeyMgr::_rebirthGoBk}, {GameState::Shop, &BackKeyMgr::_shopBk},
      {GameState::Option, &BackKeyMgr::_optionBk},     {GameState::Quit, &BackKeyMgr::_quitBk},
      {GameState::Conquest, &BackKeyMgr::_conquestBk}, {GameState::Post, &BackKeyMgr::_postBk},
  };
  for (const auto& [state, field] : fields) this->*field = Panels().CloseButtonOf(state);
}

void BackKeyMgr::OnDestroy() {
  // Cleared only if it is still this one: a newer instance whose Awake has replaced it stays
  // registered.
  if (_backKeyMgr.get() == this) _backKeyMgr = nullptr;
  if (Panels().stateKeeper() == this) Panels().SetStateKeeper(nullptr);
  gameObject()->world()->PopBackKeyOwner(gameObject());
}

eng::GameObject* BackKeyMgr::ButtonOf(GameState state) const {
  if (state == GameState::Main) return _bnCallQuitPanel.get();
  return Panels().CloseButtonOf(state);
}

void BackKeyMgr::GameStateChange() {
  eng::GameObject* button = ButtonOf(_gameState);
  if (!button) {
    eng::Log("BackKeyMgr: no button for state " + std::to_string(static_cast<int>(_gameState)));
    return;
  }
  gameObject()->world()->ClickButton(button);
}

void BackKeyMgr::OnBackKey() {
  ui::PanelStack& panels = Panels();
  eng::GameObject* top = panels.Top();
  // When PressTopClose returns false, the press falls through to the state's button.
  if (top && !panels.StateOf(top) && panels.PressTopClose()) return;
  GameStateChange();
}

const eng::MessageTable* BackKeyMgr::Messages() const {
// Building, for example, yields the message "GameStateChangeBuilding" bound to the setter of that
// name.
#define IM_GAME_STATE_MESSAGE(name) eng::Msg("GameStateChange" #name, &BackKeyMgr::GameStateChange##name),
  static const eng::MessageTable t{
      IM_GAME_STATES(IM_GAME_STATE_MESSAGE) eng::Msg("GameStateChange", &BackKeyMgr::GameStateChange),
  };
#undef IM_GAME_STATE_MESSAGE
  return &t;
}

namespace shell {

// The opener is looked up once, here, so BuildQuitPanel must have run first; otherwise a press on
// Main only logs.
void BuildBackKeyMgr(eng::World& w) {
  eng::GameObject* obj = eng::CreateObject(w, "BackKeyMgr");
  auto* mgr = obj->AddComponent<BackKeyMgr>();
  mgr->_bnCallQuitPanel = eng::FindObject(w, "Bn_CallQuitPanel");
}

}  // namespace shell
