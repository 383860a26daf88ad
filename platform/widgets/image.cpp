#include "platform/widgets/image.h"

#include <algorithm>
#include <cmath>

#include "platform/draw_context.h"
#include "platform/game_object.h"
#include "platform/recording_canvas.h"
#include "platform/widgets/button.h"

namespace eng {

namespace {
// The logical screen DrawContext maps objects onto.
constexpr float kScreenW = 720, kScreenH = 1280;

Color Darker(Color c, float f) {
  return {static_cast<uint8_t>(c.r * f), static_cast<uint8_t>(c.g * f), static_cast<uint8_t>(c.b * f), c.a};
}
}  // namespace

void Image::Draw(DrawContext& ctx) {
  const Point p = ctx.Centre(gameObject());
  const Vec2 sz = ctx.Size(gameObject());
  float x = p.x - sz.x / 2, y = p.y - sz.y / 2, w = sz.x, h = sz.y;
  const float fill = std::clamp(fillAmount, 0.0f, 1.0f);
  if (fill <= 0) return;
  if (fill < 1) {
    // Fill from the bottom (vertical) or from the left (horizontal).
    if (fillMethod == FillMethod::Vertical) {
      y += h * (1 - fill);
      h *= fill;
    } else {
      w *= fill;
    }
  }
  // Far off the screen (a panel parked out of sight): nothing of it can show. The margin
  // leaves room for art reaching past its box.
  const float m = std::max(w, h) + 64;
  if (x + w + m < 0 || y + h + m < 0 || x - m > kScreenW || y - m > kScreenH) return;
  // One recorder for every image: once warm, recording allocates nothing.
  static RecordingCanvas rec;
  rec.Begin({x, y}, &ctx.canvas);
  // A painted picture fades as a whole: it is recorded at full strength and faded when drawn,
  // so a fading picture is still the same picture.
  const float fade = shape == ImageShape::None && painter ? std::clamp(color.a, 0.0f, 1.0f) : 1.0f;
  if (fade < 1) color.a = 1;
  DrawShape(rec, x, y, w, h);
  if (painter) painter(rec, x, y, w, h, *this);
  // Fading, the live part fades with the rest as one picture.
  const bool liveApart = livePainter && fade >= 1;
  if (livePainter && !liveApart) livePainter(rec, x, y, w, h, *this);
  if (fade < 1) color.a = fade;
  if (fade <= 0) return;
  // The canvas decides whether to keep it: a picture that changes every frame is never
  // asked for twice, one that returns (a walk cycle's frames) is copied once kept.
  if (rec.CallCount() > 0) ctx.canvas.DrawCached(rec.Hash(), {x, y}, [](Canvas& c) { rec.Replay(c); }, fade);
  if (liveApart) livePainter(ctx.canvas, x, y, w, h, *this);
}

void Image::DrawShape(Canvas& canvas, float x, float y, float w, float h) const {
  Color c = color.ToColor();
  if (auto* b = gameObject()->GetComponent<Button>(); b && b->pressed) c = Darker(c, 0.8f);
  if (outlineWidth > 0 && outline.a > 0) {
    const Color o = outline.ToColor();
    const float ow = outlineWidth;
    if (shape == ImageShape::Circle) canvas.FillEllipse(x + w / 2, y + h / 2, w / 2 + ow, h / 2 + ow, o);
    else if (shape != ImageShape::None) canvas.FillRoundRect(x - ow, y - ow, w + 2 * ow, h + 2 * ow, radius + ow, o);
  }
  switch (shape) {
    case ImageShape::Rect: canvas.FillRect(x, y, w, h, c); break;
    case ImageShape::RoundRect: canvas.FillRoundRect(x, y, w, h, std::min(radius, std::min(w, h) / 2), c); break;
    case ImageShape::Circle: canvas.FillEllipse(x + w / 2, y + h / 2, w / 2, h / 2, c); break;
    case ImageShape::None: break;
  }
}

}  // namespace eng
