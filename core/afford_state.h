#pragma once
// Whether the player can pay for what a button buys, kept as a plain flag for the button's
// art to read. The controller reports every change of the purse, the rubies and the prices;
// the flag is judged again in the next frame, so a purchase that spends first and raises
// its price after is judged on the new price.
#include <cstdint>

#include "core/state_change_subscription.h"
#include "platform/component.h"
#include "platform/notification.h"
#include "platform/object_ref.h"

namespace eng {
class Button;
class Label;
}
class SystemMgr;

class AffordState : public eng::Component {
  IM_COMPONENT(AffordState)
 public:
  // Whether the player could pay now for what `self` buys (`self._what` tells which price).
  using Judge = bool (*)(const SystemMgr& sys, const AffordState& self);

  Judge _judge = nullptr;
  int _what = 0;
  bool _affordable = true;
  // The price shown on the button: _affordableColor while it can be paid, a dull red while not.
  eng::CompRef<eng::Label> _priceLabel;
  uint32_t _affordableColor = 0xffd24a;  // the kit's gold text

  void Start() override;
  void Update() override;
  void OnDestroy() override;
  bool Switchable() const override { return false; }
  // Judges at once (tests, and the first frame).
  void Reassess();

 private:
  // The button beside it, found at start: the state is judged in most frames. A copy
  // finds its own.
  struct ButtonCache {
    ButtonCache() = default;
    ButtonCache(const ButtonCache&) {}
    ButtonCache& operator=(const ButtonCache&) = delete;
    bool found = false;
    eng::CompRef<eng::Button> button;
  };
  StateChangeSubscription _subscription;
  ButtonCache _button;
  bool _stale = true;
};

// The state on a button's object, or null; art treats a button without one as affordable.
const AffordState* AffordStateOf(const eng::GameObject* button);
// What the art shows: true unless the button's state says the price cannot be met.
bool LooksAffordable(const eng::GameObject* button);
