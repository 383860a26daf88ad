#pragma once
#include "platform/component.h"

namespace eng {

class DrawContext;

// Says that its object's picture (the object's Image) is opaque over the object's box, less
// `inset` on every side (room for rounded corners). What the world draws before it wholly
// inside that box cannot be seen, and the canvas is told so (Canvas::SetCover): a panel's
// body over a busy screen spares the drawing of what it hides. It holds only while the
// Image draws whole and at full strength; the builder vouches for the picture.
class Occluder : public Component {
  IM_COMPONENT(Occluder)
 public:
  static constexpr bool kOccluder = true;  // the world keeps it in its list of occluders
  Occluder() = default;
  explicit Occluder(float in) : inset(in) {}
  float inset = 0;
  // The box it hides on the screen now (logical pixels), or false when it hides nothing.
  bool OpaqueBox(const DrawContext& ctx, float& x, float& y, float& w, float& h) const;
  bool Switchable() const override { return false; }
};

}  // namespace eng
