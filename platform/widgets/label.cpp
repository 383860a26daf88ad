/*
 * Draws a label by settling its text, size and lines before the Text calls. The source is the
 * plain text or its reshaped figure; then either LayOutFigure may break a number in two, or the
 * wrap loop breaks and shrinks the text. Broken text goes into one shared static buffer, which
 * shown views until the drawing is done.
 */
#include "platform/widgets/label.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/draw_context.h"
#include "platform/game_object.h"
#include "platform/text_wrap.h"

namespace eng {

// Say a text 200 wide at size 30 goes into a 100 x 40 box with oneLineDownTo 20: one line would
// need size 15, which is too small. If the best break leaves 110 at the widest and two lines are
// 60 high, width allows 27.3 and height 20, so it is broken and drawn at 20.
FigureLines LayOutFigure(Canvas& c, std::string_view text, float size, float boxW, float boxH, float oneLineDownTo) {
  FigureLines out;
  const float whole = c.MeasureText(text, size).x;
  out.size = whole <= boxW || whole <= 0 ? size : size * boxW / whole;
  if (out.size >= oneLineDownTo || oneLineDownTo <= 0) return out;
  // The break after a separator that leaves the wider half narrowest.
  size_t best = std::string_view::npos;
  float widest = whole;
  for (size_t i = 1; i + 1 < text.size(); ++i) {
    // The separator stays on the first line, and of equally good breaks the earliest is kept.
    if (text[i - 1] != ',' && text[i - 1] != ' ') continue;
    const float w = std::max(c.MeasureText(text.substr(0, i), size).x, c.MeasureText(text.substr(i), size).x);
    if (w < widest) {
      widest = w;
      best = i;
    }
  }
  if (best == std::string_view::npos) return out;
  const float one = c.MeasureText("0", size).y, two = c.MeasureText("0\n0", size).y;
  float twoSize = std::min(size, size * boxW / widest);
  if (two > 0 && boxH > 0) twoSize = std::min(twoSize, size * boxH / two);
  if (twoSize <= out.size) return out;
  out.size = twoSize;
  out.secondLine = best;
  // Half the height the second line adds, scaled to the new size: heights 30 and 60 at size 30
  // give 10 at size 20.
  out.lift = (two - one) / 2 * twoSize / size;
  return out;
}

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
  float y = p.y;
  if (oneLineDownTo > 0 && !wrap && sz.x > 0) {
    const FigureLines lines = LayOutFigure(ctx.canvas, source, size, sz.x, sz.y, oneLineDownTo * std::abs(gameObject()->WorldScale().y));
    size = lines.size;
    if (lines.secondLine != std::string::npos) {
      wrapped.assign(source.substr(0, lines.secondLine));
      while (!wrapped.empty() && wrapped.back() == ' ') wrapped.pop_back();
      wrapped += '\n';
      wrapped.append(source.substr(lines.secondLine));
      shown = wrapped;
      y -= lines.lift;
    }
  }
  if (wrap && sz.x > 0) {
    // A wrapped text that would run out of its box below its first line is drawn smaller,
    // down to 60 % of its size, rather than over what lies beneath it.
    for (const float smallest = size * 0.6f;; size *= 0.92f) {
      wrapped = WrapText(source, sz.x, [&](std::string_view line) { return ctx.canvas.MeasureText(line, size).x; });
      shown = wrapped;
      // Without a box height there is nothing to shrink for. Otherwise the step that would pass 60
      // % is not taken, which allows six at most (0.92 to the sixth is about 0.606).
      if (sz.y <= 0 || size * 0.92f < smallest) break;
      const float block = ctx.canvas.MeasureText(shown, size).y;
      const float firstLine = ctx.canvas.MeasureText("A", size).y;
      if (block - firstLine / 2 <= sz.y / 2) break;  // the first line is centred on the box's middle
    }
  }
  if (shadow && c.a > 0)
    ctx.canvas.Text(shown, x + 2, y + 2, size, Color{0, 0, 0, static_cast<uint8_t>(c.a / 2)}, align, sz.x);
  ctx.canvas.Text(shown, x, y, size, c, align, sz.x);
}

}  // namespace eng
