/*
 * Draws labels and images in the box the draw context gives for their object. Label::Draw scales
 * the font, wraps the text and puts the shadow underneath; Image::Draw cuts the box to the filled
 * share, then draws outline, shape and painter, each over the one before.
 */
#include <algorithm>

#include "platform/game_object.h"
#include "platform/text_wrap.h"
#include "platform/widgets/button.h"
#include "platform/widgets/image.h"
#include "platform/widgets/label.h"
#include "platform/world.h"

namespace eng {

namespace {
Color Darker(Color c, float f) {
  return {static_cast<uint8_t>(c.r * f), static_cast<uint8_t>(c.g * f), static_cast<uint8_t>(c.b * f), c.a};
}
}  // namespace

void Label::Draw(DrawContext& ctx) {
  if (text.empty()) return;
  const Point p = ctx.Centre(gameObject());
  const Vec2 sz = ctx.Size(gameObject());
  // The sign is dropped so that a mirrored object still gets a positive font size.
  const float size = fontSize * std::abs(gameObject()->WorldScale().y);
  // The anchor must match align: the box's left edge, centre or right edge.
  float x = p.x;
  if (align == TextAlign::Left) x = p.x - sz.x / 2;
  if (align == TextAlign::Right) x = p.x + sz.x / 2;
  const Color c = color.ToColor();
  const std::string shown =
      wrap && sz.x > 0
          ? WrapText(text, sz.x, [&](std::string_view line) { return ctx.canvas.MeasureText(line, size).x; })
          : text;
  if (shadow && c.a > 0)
    ctx.canvas.Text(shown, x + 2, p.y + 2, size, Color{0, 0, 0, static_cast<uint8_t>(c.a / 2)}, align, sz.x);
  ctx.canvas.Text(shown, x, p.y, size, c, align, sz.x);
}

void Image::Draw(DrawContext& ctx) {
  const Point p = ctx.Centre(gameObject());
  const Vec2 sz = ctx.Size(gameObject());
  float x = p.x - sz.x / 2, y = p.y - sz.y / 2, w = sz.x, h = sz.y;
  const float fill = std::clamp(fillAmount, 0.0f, 1.0f);
  if (fill <= 0) return;
  if (fill < 1) {
    // Fill from the bottom (vertical) or from the left (horizontal).
    if (fillMethod == FillMethod::Vertical) {
      // Moving the top down keeps the bottom edge in place: at h 100 and fill 0.25, y moves by 75
      // and h becomes 25.
      y += h * (1 - fill);
      h *= fill;
    } else {
      w *= fill;
    }
  }
  Color c = color.ToColor();
  if (auto* b = gameObject()->GetComponent<Button>(); b && b->pressed) c = Darker(c, 0.8f);
  if (outlineWidth > 0 && outline.a > 0) {
    const Color o = outline.ToColor();
    const float ow = outlineWidth;
    // Drawn first and larger by ow on each side, so the shape over it leaves a rim.
    if (shape == ImageShape::Circle) ctx.canvas.FillEllipse(x + w / 2, y + h / 2, w / 2 + ow, h / 2 + ow, o);
    else if (shape != ImageShape::None) ctx.canvas.FillRoundRect(x - ow, y - ow, w + 2 * ow, h + 2 * ow, radius + ow, o);
  }
  switch (shape) {
    case ImageShape::Rect: ctx.canvas.FillRect(x, y, w, h, c); break;
    // A partial fill can make the box thin: at h 10 a radius of 12 is cut to 5.
    case ImageShape::RoundRect: ctx.canvas.FillRoundRect(x, y, w, h, std::min(radius, std::min(w, h) / 2), c); break;
    case ImageShape::Circle: ctx.canvas.FillEllipse(x + w / 2, y + h / 2, w / 2, h / 2, c); break;
    case ImageShape::None: break;
  }
  // Called for shape None too, with the box already cut to the fill.
  if (painter) painter(ctx.canvas, x, y, w, h, *this);
}

}  // namespace eng
