/*
 * Turns float colours into bytes, hashes what a picture depends on into a key, and gives canvases
 * that keep no pictures a default DrawCached. That default ignores key and anchor and runs the
 * painter on each call, straight on the canvas or, for a partial alpha, through a wrapper that
 * scales the alpha of each colour before passing the call on.
 */
#include "platform/canvas.h"

#include <algorithm>
#include <cmath>

#include "platform/scratch_vector.h"

namespace eng {

Color ColorF::ToColor() const {
  // Clamping first keeps the cast within a byte; adding 0.5 rounds to nearest, so 0.5 gives 127.5
  // + 0.5 = 128.
  auto c = [](float v) { return static_cast<uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
  return {c(r), c(g), c(b), c(a)};
}

ArtKey::ArtKey(std::string_view name) : h_(1469598103934665603ull) {
  for (unsigned char ch : name) h_ = (h_ ^ ch) * 1099511628211ull;
}

ArtKey& ArtKey::Add(uint64_t v) {
  // splitmix64 of the value folded into the running hash.
  uint64_t z = v + 0x9e3779b97f4a7c15ull + (h_ << 6) + (h_ >> 2);
  z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
  z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
  h_ ^= z ^ (z >> 31);
  return *this;
}

void Canvas::FillPolygon(std::initializer_list<Point> pts, Color c) {
  ScratchVector<Point> list;
  list->assign(pts.begin(), pts.end());
  FillPolygon(*list, c);
}

// 10 gives 640 and 10.001 gives 640.064, which rounds to 640 too.
ArtKey& ArtKey::Add(float v) { return Add(static_cast<uint64_t>(std::llround(static_cast<double>(v) * 64.0))); }

namespace {

// Passes every call on with its alpha scaled: a fade for canvases that keep no pictures.
class FadedCanvas : public Canvas {
 public:
  FadedCanvas(Canvas& to, float alpha) : to_(to), alpha_(std::clamp(alpha, 0.0f, 1.0f)) {}
  void FillRect(float x, float y, float w, float h, Color c) override { to_.FillRect(x, y, w, h, F(c)); }
  void FillRoundRect(float x, float y, float w, float h, float r, Color c) override {
    to_.FillRoundRect(x, y, w, h, r, F(c));
  }
  void FillCircle(float cx, float cy, float r, Color c) override { to_.FillCircle(cx, cy, r, F(c)); }
  void FillEllipse(float cx, float cy, float rx, float ry, Color c) override { to_.FillEllipse(cx, cy, rx, ry, F(c)); }
  void FillPolygon(const std::vector<Point>& pts, Color c) override { to_.FillPolygon(pts, F(c)); }
  void Line(float x1, float y1, float x2, float y2, float width, Color c) override {
    to_.Line(x1, y1, x2, y2, width, F(c));
  }
  void StrokeRect(float x, float y, float w, float h, float width, Color c) override {
    to_.StrokeRect(x, y, w, h, width, F(c));
  }
  void Text(std::string_view utf8, float x, float y, float size, Color c, TextAlign align, float maxWidth) override {
    to_.Text(utf8, x, y, size, F(c), align, maxWidth);
  }
  Point MeasureText(std::string_view utf8, float size) override { return to_.MeasureText(utf8, size); }
  void SetClip(float x, float y, float w, float h) override { to_.SetClip(x, y, w, h); }

 private:
  // alpha_ is clamped to 0..1, so the product fits a byte: 200 at 0.25 gives 50.
  Color F(Color c) const { return {c.r, c.g, c.b, static_cast<uint8_t>(std::lround(c.a * alpha_))}; }
  Canvas& to_;
  float alpha_;
};

}  // namespace

void Canvas::DrawCached(uint64_t /*key*/, Point /*anchor*/, const Paint& paint, float alpha) {
  if (alpha >= 1) {
    paint(*this);
    return;
  }
  if (alpha <= 0) return;
  // Lives only for this call, so the painter must not keep it. A DrawCached inside the painter
  // comes back here with the wrapper as its canvas, so nested fades multiply: 0.5 within 0.5
  // leaves about a quarter.
  FadedCanvas faded(*this, alpha);
  paint(faded);
}

}  // namespace eng
