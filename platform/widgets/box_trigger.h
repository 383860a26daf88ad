#pragma once
#include "platform/component.h"
#include "platform/math.h"

namespace eng {

// A 2D box in its object's x-y plane; overlapping boxes report a contact once when they
// start to touch (OnTriggerEnter2D on the components of both objects).
class BoxTrigger2D : public Component {
  IM_COMPONENT(BoxTrigger2D)
 public:
  static constexpr bool kTriggerBox = true;  // see HookMask
  Vec2 boxSize{50, 50};
  bool Overlaps(const BoxTrigger2D& other) const;
};

}  // namespace eng
