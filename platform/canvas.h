#pragma once
// Drawing surface in logical screen pixels: 720 x 1280, origin top-left, y pointing down.
// Widgets, the mine field and the art all draw through this; the SDL backend implements it.
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <type_traits>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

struct Color {
  uint8_t r = 255, g = 255, b = 255, a = 255;
};

// Float colour (0..1 per channel) as widgets store it; converts for drawing.
struct ColorF {
  float r = 1, g = 1, b = 1, a = 1;
  Color ToColor() const;
  bool operator==(const ColorF&) const = default;
};

struct Point {
  float x = 0, y = 0;
};

enum class TextAlign { Left, Center, Right };

// Names what a cached picture depends on (its art, size, state, animation frame) as one
// number: ArtKey("hero").Add(variant).Add(frame).
class ArtKey {
 public:
  explicit ArtKey(std::string_view name);
  ArtKey& Add(uint64_t v);
  ArtKey& Add(int v) { return Add(static_cast<uint64_t>(static_cast<int64_t>(v))); }
  ArtKey& Add(bool v) { return Add(static_cast<uint64_t>(v)); }
  // Floats count to 1/64: a picture of 10 px and one of 10.001 px are the same picture.
  ArtKey& Add(float v);
  operator uint64_t() const { return h_; }

 private:
  uint64_t h_;
};

class Canvas;

// A painter handed to DrawCached for the length of the call: a reference to any callable,
// never a copy of it, so that handing over a lambda with many captures takes no heap (a
// std::function would allocate for each picture of each frame).
class PaintRef {
 public:
  template <class F, class = std::enable_if_t<!std::is_same_v<std::decay_t<F>, PaintRef>>>
  PaintRef(F&& f)  // NOLINT: as implicit as the std::function it stands for
      : obj_(const_cast<void*>(static_cast<const void*>(std::addressof(f)))),
        call_([](void* o, Canvas& c) { (*static_cast<std::remove_reference_t<F>*>(o))(c); }) {}
  void operator()(Canvas& c) const { call_(obj_, c); }

 private:
  void* obj_;
  void (*call_)(void*, Canvas&);
};

class Canvas {
 public:
  virtual ~Canvas() = default;
  virtual void FillRect(float x, float y, float w, float h, Color c) = 0;
  virtual void FillRoundRect(float x, float y, float w, float h, float radius, Color c) = 0;
  virtual void FillCircle(float cx, float cy, float r, Color c) = 0;
  virtual void FillEllipse(float cx, float cy, float rx, float ry, Color c) = 0;
  // Convex or simple polygon, filled as a triangle fan from the first point.
  virtual void FillPolygon(const std::vector<Point>& pts, Color c) = 0;
  // The same with the points written out in braces: they pass through a kept list, so a
  // polygon drawn every frame asks nothing of the heap.
  void FillPolygon(std::initializer_list<Point> pts, Color c);
  virtual void Line(float x1, float y1, float x2, float y2, float width, Color c) = 0;
  virtual void StrokeRect(float x, float y, float w, float h, float width, Color c) = 0;
  // Text in UTF-8; (x, y) is the anchor: left/centre/right edge by align, vertical centre
  // of the first line at y. Lines are split at '\n'. maxWidth > 0 shrinks the text to fit.
  virtual void Text(std::string_view utf8, float x, float y, float size, Color c,
                    TextAlign align = TextAlign::Center, float maxWidth = 0) = 0;
  virtual Point MeasureText(std::string_view utf8, float size) = 0;
  // Clip to a rectangle (w <= 0 clears the clip).
  virtual void SetClip(float x, float y, float w, float h) = 0;
  // An opaque picture will be drawn over this rectangle later in the frame: a canvas may
  // skip what falls wholly inside it until the cover is cleared (w <= 0). This one draws
  // everything.
  virtual void SetCover(float /*x*/, float /*y*/, float /*w*/, float /*h*/) {}

  using Paint = PaintRef;
  // A picture that depends on nothing but key: paint draws it in place, anchored at anchor.
  // A canvas may keep what paint drew and afterwards only copy it, moved with the anchor
  // (a panel sliding in reuses its picture); alpha fades the whole picture. This one paints
  // every time.
  virtual void DrawCached(uint64_t key, Point anchor, const Paint& paint, float alpha = 1);
  // A part of the screen as one picture (a panel with all that is on it), key naming what
  // it draws. A canvas that keeps it makes the kept picture the same, pixel for pixel, as
  // the part drawn in place; this one passes it on as a cached picture.
  virtual void DrawLayer(uint64_t key, Point anchor, const Paint& paint) { DrawCached(key, anchor, paint); }
};

}  // namespace eng
