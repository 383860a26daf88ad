/*
 * Purse notifications only mark the state stale, and the next Update runs Reassess once, however
 * many arrived. Reassess sets the affordable flag and the price colour together. The free
 * functions at the end let drawing code read the flag from a button's object.
 */
#include "core/afford_state.h"

#include "ui/hud_art.h"
#include "core/system_mgr.h"
#include "platform/game_object.h"
#include "platform/widgets/button.h"
#include "platform/widgets/label.h"

void AffordState::Start() {
  _button.button = gameObject()->GetComponent<eng::Button>();
  _button.found = true;
  if (SystemMgr* sys = SystemMgr::_systemMgr) {
    _subscription.owner = sys;
    _subscription.token = sys->_purseChange.Add([this] { _stale = true; });
  }
  Reassess();
}

void AffordState::Update() {
  if (_stale) Reassess();
}

void AffordState::OnDestroy() {
  // The token belongs to the controller that issued it, so removal goes through the saved owner,
  // not the current global. Without it the callback would keep a dangling this.
  if (SystemMgr* sys = _subscription.owner.get()) sys->_purseChange.Remove(_subscription.token);
  _subscription.owner = nullptr;
}

void AffordState::Reassess() {
  _stale = false;
  const SystemMgr* sys = SystemMgr::_systemMgr;
  // With no controller or no judge, the answer is unaffordable.
  _affordable = sys && _judge && _judge(*sys, *this);
  // A locked button keeps its price in gold: the lock, not the purse, stands in the way.
  const eng::Button* button = _button.found ? _button.button.get() : gameObject()->GetComponent<eng::Button>();
  const bool short_ = !_affordable && (!button || button->interactable);
  if (eng::Label* price = _priceLabel.get()) price->color = hud::Cf(short_ ? hud::kShortText : _affordableColor);
}

const AffordState* AffordStateOf(const eng::GameObject* button) {
  return button ? button->GetComponent<AffordState>() : nullptr;
}

bool LooksAffordable(const eng::GameObject* button) {
  const AffordState* s = AffordStateOf(button);
  return !s || s->_affordable;
}
