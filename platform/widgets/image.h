#pragma once
#include <functional>

#include "platform/canvas.h"
#include "platform/component.h"

namespace eng {

enum class ImageShape { Rect, RoundRect, Circle, None };
enum class FillMethod { Vertical, Horizontal };

// A coloured shape or a painted picture; fillAmount hides part of it (cover sprites).
// Switching the component off hides it. What it draws is recorded first and handed to the
// canvas as one picture named by its content: a picture shown again and again is kept by
// the canvas and copied, one that keeps changing (a gauge filling) is drawn directly, so
// painters need not say what their picture depends on.
class Image final : public Component {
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
  // Drawn over the picture each frame and not part of it: what changes by itself (a glint),
  // so that the picture under it stays one the canvas keeps.
  Painter livePainter;
  void Draw(DrawContext& ctx) override;

 private:
  void DrawShape(Canvas& c, float x, float y, float w, float h) const;
};

}  // namespace eng
