#pragma once
// Cartoon drawing on a Canvas in a local frame (units chosen by the art, y pointing down):
// screen = origin + x * axisX + y * axisY. Mirroring and rotation live in the axes, so art
// is written once, facing right, and turned or flipped as a whole. Shapes get a dark outline
// unless the brush is Flat().
#include <cstdint>
#include <initializer_list>
#include <span>
#include <vector>

#include "platform/canvas.h"

namespace eng {

Color Rgb(uint32_t hex, uint8_t alpha = 255);
// f < 1 darkens towards black, f > 1 lightens towards white.
Color Shade(Color c, float f);
Color Mix(Color a, Color b, float t);
Color Faded(Color c, float alpha01);
void FillVerticalGradient(Canvas& canvas, float x, float y, float w, float h, Color top, Color bottom,
                          int bands = 24);

class Brush {
 public:
  Brush(Canvas& canvas, float x, float y, float scale, bool mirror = false);

  Canvas& canvas() const { return *canvas_; }
  Point At(float x, float y) const;
  // Pixels per local unit.
  float Scale() const;

  Brush Moved(float x, float y) const;
  // Turns the frame about the local point (x, y); positive degrees turn +x towards +y.
  Brush Rotated(float x, float y, float degrees) const;
  Brush Scaled(float factor) const;
  Brush Flat() const;
  Brush WithOutline(Color c, float width) const;

  void Circle(float x, float y, float r, Color fill) const;
  void Ellipse(float x, float y, float rx, float ry, Color fill) const;
  void RoundRect(float x, float y, float w, float h, float r, Color fill) const;
  void Rect(float x, float y, float w, float h, Color fill) const { RoundRect(x, y, w, h, 0, fill); }
  // Shapes take their points as a span (a vector or array the art keeps) or as a list in
  // braces, which lives on the stack: drawing a shape asks nothing of the heap.
  //
  // Filled as a fan from the first point: convex shapes, or ones every point of which the
  // first point sees.
  void Poly(std::span<const Point> pts, Color fill) const;
  void Poly(std::initializer_list<Point> pts, Color fill) const { Poly(std::span(pts.begin(), pts.size()), fill); }
  // Filled as a fan from the average of the points: shapes that are star-shaped about it.
  void Blob(std::span<const Point> pts, Color fill) const;
  void Blob(std::initializer_list<Point> pts, Color fill) const { Blob(std::span(pts.begin(), pts.size()), fill); }
  // A thick line with round ends.
  void Capsule(float x1, float y1, float x2, float y2, float width, Color fill) const;
  // A bent band along the points, half-width given per point (curved blades, horns, moons);
  // the last half-width holds for the points past the list's end.
  void Strip(std::span<const Point> pts, std::span<const float> halfWidths, Color fill) const;
  void Strip(std::initializer_list<Point> pts, std::initializer_list<float> halfWidths, Color fill) const {
    Strip(std::span(pts.begin(), pts.size()), std::span(halfWidths.begin(), halfWidths.size()), fill);
  }
  void Strip(std::span<const Point> pts, std::initializer_list<float> halfWidths, Color fill) const {
    Strip(pts, std::span(halfWidths.begin(), halfWidths.size()), fill);
  }
  // A plain line, never outlined.
  void Stroke(float x1, float y1, float x2, float y2, float width, Color c) const;
  // A star with n points about (x, y), first point at the given angle (degrees, 0 = up).
  void Star(float x, float y, float outer, float inner, int n, float degrees, Color fill) const;

 private:
  bool AxisAligned() const;
  void FillLocal(std::span<const Point> local, const Point* fanCentre, Color fill) const;
  void OutlineLocal(std::span<const Point> local, Color c) const;
  void StripPass(std::span<const Point> pts, std::span<const float> hw, float grow, Color c) const;
  Color OutlineFor(Color fill) const;

  Canvas* canvas_;
  Point o_;
  Point ax_, ay_;
  Color outline_{44, 28, 22, 255};
  float outlineWidth_ = 0.05f;  // local units
  bool outlined_ = true;
};

}  // namespace eng
