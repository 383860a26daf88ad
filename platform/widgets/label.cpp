#include "platform/widgets/label.h"

#include <cmath>
#include <string>

#include "platform/draw_context.h"
#include "platform/game_object.h"
#include "platform/text_wrap.h"

namespace eng {

void Label::Draw(DrawContext& ctx) {
  if (text.empty()) return;
  const Point p = ctx.Centre(gameObject());
  const Vec2 sz = ctx.Size(gameObject());
  float size = fontSize * std::abs(gameObject()->WorldScale().y);
  float x = p.x;
  if (align == TextAlign::Left) x = p.x - sz.x / 2;
  if (align == TextAlign::Right) x = p.x + sz.x / 2;
  const Color c = color.ToColor();
  std::string_view source = text;
  if (figure && ctx.figures && *ctx.figures) {
    (*ctx.figures)(text, shapedFigure_);
    source = shapedFigure_;
  }
  std::string_view shown = source;
  static std::string wrapped;  // one for every label: its room is kept
  if (wrap && sz.x > 0) {
    // A wrapped text that would run out of its box below its first line is drawn smaller,
    // down to 60 % of its size, rather than over what lies beneath it.
    for (const float smallest = size * 0.6f;; size *= 0.92f) {
      wrapped = WrapText(source, sz.x, [&](std::string_view line) { return ctx.canvas.MeasureText(line, size).x; });
      shown = wrapped;
      if (sz.y <= 0 || size * 0.92f < smallest) break;
      const float block = ctx.canvas.MeasureText(shown, size).y;
      const float firstLine = ctx.canvas.MeasureText("A", size).y;
      if (block - firstLine / 2 <= sz.y / 2) break;  // the first line is centred on the box's middle
    }
  }
  if (shadow && c.a > 0)
    ctx.canvas.Text(shown, x + 2, p.y + 2, size, Color{0, 0, 0, static_cast<uint8_t>(c.a / 2)}, align, sz.x);
  ctx.canvas.Text(shown, x, p.y, size, c, align, sz.x);
}

}  // namespace eng
