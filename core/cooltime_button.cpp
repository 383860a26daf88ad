/*
 * Takes the skill button through recharge, ready and running phases. Update drains _value from 1
 * until it reaches 0, then unlocks the button and sets _fever, which stops the drain.
 * ButtonDisable refills the value but leaves _fever set, so the recharge stays frozen while the
 * skill runs; CooltimeRestart clears the flag and lets the drain begin again.
 */
#include "core/cooltime_button.h"

#include <cmath>

#include "core/number_text.h"
#include "platform/clock.h"
#include "platform/game_object.h"
#include "platform/message.h"
#include "platform/widgets/button.h"
#include "platform/widgets/image.h"
#include "platform/widgets/label.h"

namespace {
void Show(eng::GameObject* o, bool on) {
  if (o) o->SetActive(on);
}
}  // namespace

void CooltimeButton::Start() {
  if (auto* b = _buttonObj.get()) b->interactable = false;
  _value = 1;
  if (auto* c = _coverSprite.get()) c->fillAmount = 1;
  _fever = false;
}

void CooltimeButton::Update() {
  if (_fever) return;
  // Scaled by frame time, so the default speed of 0.015 takes about 67 seconds at any frame rate.
  _value -= eng::DeltaTime() * _speed;
  if (auto* c = _coverSprite.get()) c->fillAmount = _value;
  if (_value <= 0) {
    _fever = true;
    if (auto* g = _feverSprite.get()) Show(g->gameObject(), true);
    if (auto* b = _buttonObj.get()) b->interactable = true;
  }
}

void CooltimeButton::ButtonDisable() {
  if (auto* g = _feverSprite.get()) Show(g->gameObject(), false);
  if (auto* b = _buttonObj.get()) b->interactable = false;
  _value = 1;
  if (auto* c = _coverSprite.get()) c->fillAmount = 1;
  if (auto* l = _skillDuringTimeLabel.get()) Show(l->gameObject(), true);
}

void CooltimeButton::CooltimeRestart() {
  if (auto* l = _skillDuringTimeLabel.get()) Show(l->gameObject(), false);
  _fever = false;
}

void CooltimeButton::SkillDuringTimeUpdate(float time) {
  // The fraction is dropped: 4.9 seconds left is passed on as 4.
  if (auto* l = _skillDuringTimeLabel.get()) l->text = PlainText(static_cast<int64_t>(std::trunc(time)));
}

void CooltimeButton::ShowFx() { Show(_fx.get(), true); }
void CooltimeButton::HideFx() { Show(_fx.get(), false); }

const eng::MessageTable* CooltimeButton::Messages() const {
  // Built on the first call and shared by all instances, so the returned pointer stays valid.
  static const eng::MessageTable t{
      eng::Msg("ButtonDisable", &CooltimeButton::ButtonDisable),
      eng::Msg("CooltimeRestart", &CooltimeButton::CooltimeRestart),
      eng::Msg("SkillDuringTimeUpdate", &CooltimeButton::SkillDuringTimeUpdate),
      eng::Msg("ShowFx", &CooltimeButton::ShowFx),
      eng::Msg("HideFx", &CooltimeButton::HideFx),
  };
  return &t;
}
