#pragma once
#include "platform/component.h"
#include "platform/math.h"

namespace eng {

class GameObject;

// Takes presses without acting on them: a press on its area reaches no button drawn beneath
// it. The area is its object's box, or with `veil` the whole screen (a dialog's veil) while
// the object's box is on screen, so that a popup parked out of view blocks nothing.
class Blocker : public Component {
  IM_COMPONENT(Blocker)
 public:
  Blocker() = default;
  explicit Blocker(bool isVeil) : veil(isVeil) {}
  bool veil = false;
  bool Covers(Vec2 screenPoint) const;
};

}  // namespace eng
