#pragma once
#include <functional>

#include "platform/canvas.h"
#include "platform/component.h"

namespace eng {

enum class ImageShape { Rect, RoundRect, Circle, None };
enum class FillMethod { Vertical, Horizontal };

// A coloured shape or a painted picture; fillAmount hides part of it (cover sprites).
// Switching the component off hides it.
class Image : public Component {
  IM_COMPONENT(Image)
 public:
  using Painter = std::function<void(Canvas&, float x, float y, float w, float h, const Image&)>;
  Image() = default;
  explicit Image(ColorF c, ImageShape s = ImageShape::RoundRect) : color(c), shape(s) {}
  ColorF color;
  ImageShape shape = ImageShape::RoundRect;
  float radius = 14;
  float fillAmount = 1;
  FillMethod fillMethod = FillMethod::Vertical;
  ColorF outline{0, 0, 0, 0};
  float outlineWidth = 0;
  Painter painter;  // drawn after the shape, inside the object's box
  void Draw(DrawContext& ctx) override;
};

}  // namespace eng
