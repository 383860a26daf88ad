/*
 * Draws outlined shapes on a Canvas through a frame that can be moved, turned and scaled. A Brush
 * holds an origin and two axis vectors, and At maps local points to the canvas with them. The
 * methods that change the frame or the style return altered copies, so a helper can adjust its
 * brush without touching the caller's. An outlined shape is painted first in the outline colour
 * and slightly larger, then its fill goes on top. Shapes that the canvas cannot draw directly at
 * an angle are built as local points and handed to FillLocal.
 */
#include "platform/brush.h"

#include <algorithm>
#include <cmath>

#include "platform/scratch_vector.h"

namespace eng {
namespace {

constexpr float kPi = 3.14159265358979f;

// Adding a half before the cut rounds to the nearest value: 127.5 becomes 128, and 300 is clamped
// to 255.
uint8_t Byte(float v) { return static_cast<uint8_t>(std::clamp(v, 0.0f, 255.0f) + 0.5f); }

float Length(Point p) { return std::sqrt(p.x * p.x + p.y * p.y); }

// Larger ellipses get more segments: a radius of 10 pixels gives 19, and the count stays within 12
// to 72.
int EllipseSegments(float pxRadius) { return std::clamp(static_cast<int>(10.0f + pxRadius * 0.9f), 12, 72); }

}  // namespace

// Each cast keeps the low eight bits after its shift, so 0x336699 gives 51, 102 and 153, and bits
// above the lowest 24 are ignored.
Color Rgb(uint32_t hex, uint8_t alpha) {
  return {static_cast<uint8_t>(hex >> 16), static_cast<uint8_t>(hex >> 8), static_cast<uint8_t>(hex), alpha};
}

// Up to 1 the colour is scaled towards black; above 1 it is blended towards white, which it
// reaches at 2. A channel of 100 becomes 50 at 0.5 and 178 at 1.5. Alpha is kept.
Color Shade(Color c, float f) {
  if (f <= 1) return {Byte(c.r * f), Byte(c.g * f), Byte(c.b * f), c.a};
  const float t = std::min(f - 1, 1.0f);
  return {Byte(c.r + (255 - c.r) * t), Byte(c.g + (255 - c.g) * t), Byte(c.b + (255 - c.b) * t), c.a};
}

// Alpha is blended like the colours, and t outside 0 to 1 gives the nearer end. Channels 0 and 200
// at 0.25 give 50.
Color Mix(Color a, Color b, float t) {
  t = std::clamp(t, 0.0f, 1.0f);
  auto m = [t](uint8_t x, uint8_t y) { return Byte(static_cast<float>(x) + (static_cast<float>(y) - x) * t); };
  return {m(a.r, b.r), m(a.g, b.g), m(a.b, b.b), m(a.a, b.a)};
}

Color Faded(Color c, float alpha01) { return {c.r, c.g, c.b, Byte(c.a * std::clamp(alpha01, 0.0f, 1.0f))}; }

void FillVerticalGradient(Canvas& canvas, float x, float y, float w, float h, Color top, Color bottom,
                          int bands) {
  bands = std::max(1, bands);
  const float bh = h / static_cast<float>(bands);
  for (int i = 0; i < bands; ++i) {
    // Dividing by one less than the band count lets the last band reach bottom exactly: five bands
    // use 0, 0.25, 0.5, 0.75 and 1. A single band takes top, which avoids dividing by zero.
    const float t = bands == 1 ? 0 : static_cast<float>(i) / static_cast<float>(bands - 1);
    // Bands overlap by a pixel so no seam shows between them.
    const float y0 = std::floor(y + bh * static_cast<float>(i));
    const float y1 = i + 1 == bands ? y + h : std::ceil(y + bh * static_cast<float>(i + 1)) + 1;
    // The overlap is cut off at y + h, so no band spills below the rectangle.
    canvas.FillRect(x, y0, w, std::min(y1, y + h) - y0, Mix(top, bottom, t));
  }
}

Brush::Brush(Canvas& canvas, float x, float y, float scale, bool mirror)
    : canvas_(&canvas), o_{x, y}, ax_{mirror ? -scale : scale, 0}, ay_{0, scale} {}

// With origin (100, 50) and scale 2, local (3, 4) lands at (106, 58); on a mirrored brush it lands
// at (94, 58).
Point Brush::At(float x, float y) const { return {o_.x + x * ax_.x + y * ay_.x, o_.y + x * ax_.y + y * ay_.y}; }

// Either axis would do, since construction, turning and scaling keep both equally long.
float Brush::Scale() const { return Length(ay_); }

Brush Brush::Moved(float x, float y) const {
  Brush b = *this;
  b.o_ = At(x, y);
  return b;
}

// The local point (x, y) becomes the new origin and the pivot. The new axes are mixed from the old
// ones, so turns add up: after 90 degrees, local (1, 0) lies where (0, 1) would have been without
// the turn.
Brush Brush::Rotated(float x, float y, float degrees) const {
  Brush b = *this;
  b.o_ = At(x, y);
  const float a = degrees * kPi / 180;
  const float c = std::cos(a), s = std::sin(a);
  b.ax_ = {ax_.x * c + ay_.x * s, ax_.y * c + ay_.y * s};
  b.ay_ = {-ax_.x * s + ay_.x * c, -ax_.y * s + ay_.y * c};
  return b;
}

Brush Brush::Scaled(float factor) const {
  Brush b = *this;
  b.ax_ = {ax_.x * factor, ax_.y * factor};
  b.ay_ = {ay_.x * factor, ay_.y * factor};
  b.outlineWidth_ = outlineWidth_ / factor;  // outlines keep their width on screen
  return b;
}

Brush Brush::Flat() const {
  Brush b = *this;
  b.outlined_ = false;
  return b;
}

// A width of 0 or less switches the outline off; a positive one also switches it back on after
// Flat.
Brush Brush::WithOutline(Color c, float width) const {
  Brush b = *this;
  b.outline_ = c;
  b.outlineWidth_ = width;
  b.outlined_ = width > 0;
  return b;
}

// Mirrored brushes and half turns count as aligned, so callers take absolute values. A quarter
// turn does not count and goes the way of the points.
bool Brush::AxisAligned() const { return std::abs(ax_.y) < 1e-4f && std::abs(ay_.x) < 1e-4f; }

// The outline fades with its fill: outline alpha 200 over a fill alpha of 128 gives 100.
Color Brush::OutlineFor(Color fill) const {
  Color c = outline_;
  c.a = static_cast<uint8_t>(c.a * fill.a / 255);
  return c;
}

void Brush::Circle(float x, float y, float r, Color fill) const {
  const Point p = At(x, y);
  const float pr = r * Scale();
  if (outlined_) canvas_->FillCircle(p.x, p.y, pr + std::max(1.0f, outlineWidth_ * Scale()), OutlineFor(fill));
  canvas_->FillCircle(p.x, p.y, pr, fill);
}

void Brush::Ellipse(float x, float y, float rx, float ry, Color fill) const {
  // The minimum of one canvas pixel is turned back into local units, because ow is added to local
  // radii. Width 0.5 at scale 0.5 would be a quarter pixel; it is raised to 1 pixel, which is 2
  // units.
  const float ow = outlined_ ? std::max(1.0f, outlineWidth_ * Scale()) / Scale() : 0;
  if (AxisAligned()) {
    const Point p = At(x, y);
    const float sx = std::abs(ax_.x), sy = std::abs(ay_.y);
    if (outlined_) canvas_->FillEllipse(p.x, p.y, (rx + ow) * sx, (ry + ow) * sy, OutlineFor(fill));
    canvas_->FillEllipse(p.x, p.y, rx * sx, ry * sy, fill);
    return;
  }
  const int n = EllipseSegments(std::max(rx, ry) * Scale());
  ScratchVector<Point> pts;
  // Both calls fill the same buffer, so each ring has to be drawn before the next is built.
  auto ring = [&](float gx, float gy) -> const std::vector<Point>& {
    pts->clear();
    for (int i = 0; i <= n; ++i) {
      const float a = static_cast<float>(i) * 2 * kPi / static_cast<float>(n);
      pts->push_back({x + std::cos(a) * gx, y + std::sin(a) * gy});
    }
    return *pts;
  };
  const Point c{x, y};
  if (outlined_) FillLocal(ring(rx + ow, ry + ow), &c, OutlineFor(fill));
  FillLocal(ring(rx, ry), &c, fill);
}

void Brush::RoundRect(float x, float y, float w, float h, float r, Color fill) const {
  const float ow = outlined_ ? std::max(1.0f, outlineWidth_ * Scale()) / Scale() : 0;
  if (AxisAligned()) {
    const Point a = At(x, y), b = At(x + w, y + h);
    // On a mirrored brush b lies to the left of a, hence the minimum and the absolute sizes.
    const float sx = std::min(a.x, b.x), sy = std::min(a.y, b.y);
    const float pw = std::abs(b.x - a.x), ph = std::abs(b.y - a.y), pr = r * Scale(), po = ow * Scale();
    if (outlined_) canvas_->FillRoundRect(sx - po, sy - po, pw + 2 * po, ph + 2 * po, pr + po, OutlineFor(fill));
    canvas_->FillRoundRect(sx, sy, pw, ph, pr, fill);
    return;
  }
  ScratchVector<Point> pts;
  auto shape = [&](float g) -> const std::vector<Point>& {
    // The radius grows with the shape, which keeps the border evenly wide around the corners. A 40
    // by 20 rectangle with r 15 is held to 10, and grown by 2 it uses 12.
    const float rr = std::clamp(r + g, 0.0f, std::min(w, h) / 2 + g);
    const float x0 = x - g, y0 = y - g, x1 = x + w + g, y1 = y + h + g;
    pts->clear();
    // The corner centres follow the angle of the loop: k = 0 is the corner at x1 and y1, and each
    // further k is a quarter turn on. Another order would make the edge cross itself.
    const float cx[4] = {x1 - rr, x0 + rr, x0 + rr, x1 - rr};
    const float cy[4] = {y1 - rr, y1 - rr, y0 + rr, y0 + rr};
    // A square corner needs just one point.
    const int n = rr > 0 ? 5 : 0;
    for (int k = 0; k < 4; ++k)
      for (int i = 0; i <= n; ++i) {
        const float a = (static_cast<float>(k) + (n ? static_cast<float>(i) / n : 0.0f)) * kPi / 2;
        pts->push_back({cx[k] + std::cos(a) * rr, cy[k] + std::sin(a) * rr});
      }
    return *pts;
  };
  const Point c{x + w / 2, y + h / 2};
  if (outlined_) FillLocal(shape(ow), &c, OutlineFor(fill));
  FillLocal(shape(0), &c, fill);
}

// With a centre, the list starts with it and ends with the first rim point again, which closes the
// ring. Points arrive in local units and are mapped here, so callers must not map them first.
void Brush::FillLocal(std::span<const Point> local, const Point* fanCentre, Color fill) const {
  ScratchVector<Point> scratch;
  std::vector<Point>& pts = *scratch;
  if (fanCentre) pts.push_back(At(fanCentre->x, fanCentre->y));
  for (const auto& p : local) pts.push_back(At(p.x, p.y));
  if (fanCentre && !local.empty()) pts.push_back(At(local[0].x, local[0].y));
  canvas_->FillPolygon(pts, fill);
}

void Brush::OutlineLocal(std::span<const Point> local, Color c) const {
  const float w = std::max(1.0f, outlineWidth_ * Scale());
  const size_t n = local.size();
  for (size_t i = 0; i < n; ++i) {
    // The modulo joins the last point to the first, closing the loop.
    const Point a = At(local[i].x, local[i].y), b = At(local[(i + 1) % n].x, local[(i + 1) % n].y);
    // The line is twice the outline width because the fill, drawn afterwards, covers the inner
    // half.
    canvas_->Line(a.x, a.y, b.x, b.y, 2 * w, c);
    // Round off sharp corners; gentle bends need nothing.
    const Point p = At(local[(i + n - 1) % n].x, local[(i + n - 1) % n].y);
    const Point d1{a.x - p.x, a.y - p.y}, d2{b.x - a.x, b.y - a.y};
    const float l1 = Length(d1), l2 = Length(d2);
    // The quotient is the cosine of the turn, so corners sharper than about 26 degrees get a
    // circle. Edges of zero length are skipped, as they would divide by zero.
    if (l1 > 0 && l2 > 0 && (d1.x * d2.x + d1.y * d2.y) / (l1 * l2) < 0.9f) canvas_->FillCircle(a.x, a.y, w, c);
  }
}

void Brush::Poly(std::span<const Point> pts, Color fill) const {
  if (pts.size() < 3) return;
  if (outlined_) OutlineLocal(pts, OutlineFor(fill));
  FillLocal(pts, nullptr, fill);
}

void Brush::Blob(std::span<const Point> pts, Color fill) const {
  if (pts.size() < 3) return;
  Point c{0, 0};
  for (const auto& p : pts) c = {c.x + p.x, c.y + p.y};
  // The mean of the points serves as the fan centre: the corners (0, 0), (4, 0), (4, 4) and (0, 4)
  // give (2, 2).
  c = {c.x / static_cast<float>(pts.size()), c.y / static_cast<float>(pts.size())};
  if (outlined_) OutlineLocal(pts, OutlineFor(fill));
  FillLocal(pts, &c, fill);
}

// The round ends reach half a width past the end points: from x 0 to 10 with width 4, it covers -2
// to 12 at scale 1. All outline parts are drawn before the fill, or an outline circle would cover
// the fill's line.
void Brush::Capsule(float x1, float y1, float x2, float y2, float width, Color fill) const {
  const Point a = At(x1, y1), b = At(x2, y2);
  const float pw = width * Scale();
  if (outlined_) {
    const float ow = std::max(1.0f, outlineWidth_ * Scale());
    const Color oc = OutlineFor(fill);
    canvas_->Line(a.x, a.y, b.x, b.y, pw + 2 * ow, oc);
    canvas_->FillCircle(a.x, a.y, pw / 2 + ow, oc);
    canvas_->FillCircle(b.x, b.y, pw / 2 + ow, oc);
  }
  canvas_->Line(a.x, a.y, b.x, b.y, pw, fill);
  canvas_->FillCircle(a.x, a.y, pw / 2, fill);
  canvas_->FillCircle(b.x, b.y, pw / 2, fill);
}

// Sets a left and a right point beside each centre point and fills a quad between neighbouring
// pairs. Needs at least two points, since n - 2 would wrap below that, and one half width; Strip
// checks both.
void Brush::StripPass(std::span<const Point> pts, std::span<const float> hw, float grow, Color c) const {
  const size_t n = pts.size();
  ScratchVector<Point> leftScratch, rightScratch, pScratch;
  std::vector<Point>& left = *leftScratch;
  std::vector<Point>& right = *rightScratch;
  std::vector<Point>& p = *pScratch;
  left.resize(n);
  right.resize(n);
  p.assign(pts.begin(), pts.end());
  if (grow > 0) {
    // Lengthen both ends so the outline closes over the tips.
    auto extend = [&](size_t at, size_t from) {
      const Point d{p[at].x - p[from].x, p[at].y - p[from].y};
      const float l = Length(d);
      if (l > 0) p[at] = {p[at].x + d.x / l * grow, p[at].y + d.y / l * grow};
    };
    extend(0, 1);
    extend(n - 1, n - 2);
  }
  for (size_t i = 0; i < n; ++i) {
    // The direction at an inner point runs from the point before to the point after, so adjoining
    // quads share an edge and leave no gap at a bend. An end point uses its only segment.
    const Point a = p[i > 0 ? i - 1 : 0], b = p[i + 1 < n ? i + 1 : n - 1];
    Point t{b.x - a.x, b.y - a.y};
    const float l = Length(t);
    if (l > 0) t = {t.x / l, t.y / l};
    // Missing half widths repeat the last one: four points with widths 4 and 3 get 4, 3, 3 and 3.
    const float w = (i < hw.size() ? hw[i] : hw.back()) + grow;
    left[i] = {p[i].x - t.y * w, p[i].y + t.x * w};
    right[i] = {p[i].x + t.y * w, p[i].y - t.x * w};
  }
  for (size_t i = 0; i + 1 < n; ++i) {
    // Goes along the left edge and back along the right; any crosswise order would fold the quad
    // over itself.
    const Point quad[] = {left[i], left[i + 1], right[i + 1], right[i]};
    FillLocal(quad, nullptr, c);
  }
}

void Brush::Strip(std::span<const Point> pts, std::span<const float> halfWidths, Color fill) const {
  if (pts.size() < 2 || halfWidths.empty()) return;
  if (outlined_) StripPass(pts, halfWidths, std::max(1.0f, outlineWidth_ * Scale()) / Scale(), OutlineFor(fill));
  StripPass(pts, halfWidths, 0, fill);
}

// Unlike the filled shapes, a stroke has no outline, no round ends and no minimum width.
void Brush::Stroke(float x1, float y1, float x2, float y2, float width, Color c) const {
  const Point a = At(x1, y1), b = At(x2, y2);
  canvas_->Line(a.x, a.y, b.x, b.y, width * Scale(), c);
}

void Brush::Star(float x, float y, float outer, float inner, int n, float degrees, Color fill) const {
  ScratchVector<Point> scratch;
  std::vector<Point>& pts = *scratch;
  for (int i = 0; i < 2 * n; ++i) {
    // Tips and notches alternate, half a tip's spacing apart: with n 5 the step is 36 degrees and
    // the tips lie at 0, 72, 144, 216 and 288. At 0 degrees the first tip points towards smaller
    // y.
    const float a = (degrees + static_cast<float>(i) * 180.0f / static_cast<float>(n)) * kPi / 180;
    const float r = i % 2 == 0 ? outer : inner;
    pts.push_back({x + std::sin(a) * r, y - std::cos(a) * r});
  }
  const Point c{x, y};
  if (outlined_) OutlineLocal(pts, OutlineFor(fill));
  FillLocal(pts, &c, fill);
}

}  // namespace eng
