#pragma once
#include <functional>
#include <string>

#include "platform/canvas.h"
#include "platform/component.h"
#include "platform/math.h"

namespace eng {

struct SpriteContext {
  float x, y;      // screen position of the model's feet
  float scale;     // pixels per field unit times the object's scale
  bool facingLeft; // turned 180 degrees about z
  const std::string* state;  // the animator's state, or null
  double stateTime;          // seconds in that state
  double time;
};

// A model on the mine field, drawn by code.
class FieldSprite final : public Component {
  IM_COMPONENT(FieldSprite)
 public:
  std::function<void(Canvas&, const SpriteContext&)> painter;
  float sortBias = 0;  // draws later than others at the same depth when larger
};

// Draws its subtree as the mine field seen from an oblique top: x to the right, z away from
// the viewer, y up. Models further away are drawn first.
class FieldView final : public Component {
  IM_COMPONENT(FieldView)
 public:
  float pixelsPerUnit = 38;
  float depthFactor = 0.62f;   // screen pixels per unit of z, relative to x
  float heightFactor = 0.9f;   // screen pixels per unit of y, relative to x
  std::function<void(Canvas&, float x, float y, float w, float h, double t)> background;
  void Draw(DrawContext& ctx) override;
  bool DrawsChildren() const override { return true; }
  Point Project(const Vec3& local, Point centre) const;
};

}  // namespace eng
