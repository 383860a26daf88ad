#pragma once
// A canvas that keeps the calls made on it, to play them onto another canvas later, and
// sums up what was drawn: the bounds of the picture and a hash of it relative to an origin.
// Two recordings with the same hash draw the same picture, the second moved by the
// difference of their origins; that is what lets a canvas cache a picture by its content.
#include <string>
#include <vector>

#include "platform/canvas.h"

namespace eng {

struct Box {
  float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  bool Empty() const { return x1 <= x0 || y1 <= y0; }
};

class RecordingCanvas : public Canvas {
 public:
  RecordingCanvas() = default;
  // Starts a new recording; positions are hashed relative to origin. measure answers
  // MeasureText (the canvas that has the font); without one text sizes are guessed.
  void Begin(Point origin, Canvas* measure = nullptr);
  uint64_t Hash() const { return key_; }
  // Where the picture may have drawn pixels, cut by the clips it set; empty if nowhere.
  Box Bounds() const { return bounds_; }
  size_t CallCount() const { return cmds_.size(); }
  bool HasText() const { return textCount_ > 0; }
  void Replay(Canvas& to) const;

  void FillRect(float x, float y, float w, float h, Color c) override;
  void FillRoundRect(float x, float y, float w, float h, float radius, Color c) override;
  void FillCircle(float cx, float cy, float r, Color c) override { FillEllipse(cx, cy, r, r, c); }
  void FillEllipse(float cx, float cy, float rx, float ry, Color c) override;
  void FillPolygon(const std::vector<Point>& pts, Color c) override;
  void Line(float x1, float y1, float x2, float y2, float width, Color c) override;
  void StrokeRect(float x, float y, float w, float h, float width, Color c) override;
  void Text(std::string_view utf8, float x, float y, float size, Color c, TextAlign align = TextAlign::Center,
            float maxWidth = 0) override;
  Point MeasureText(std::string_view utf8, float size) override;
  void SetClip(float x, float y, float w, float h) override;
  // A nested picture is recorded as its calls and played back as a cached picture again, so
  // the still part of a changing picture stays cached.
  void DrawCached(uint64_t key, Point anchor, const Paint& paint, float alpha = 1) override;

 private:
  enum class Op : uint8_t { Rect, RoundRect, Ellipse, Polygon, Line, StrokeRect, Text, Clip, Cached, CachedEnd };
  struct Cmd {
    Op op;
    Color c;
    TextAlign align;
    uint32_t first;  // into args_ (or points_ for a polygon)
    uint32_t count;  // points of a polygon; index into texts_ for text; the end of a nested picture
    uint64_t key = 0;
  };
  void ReplayRange(Canvas& to, size_t from, size_t end) const;
  void Push(Op op, Color c, std::initializer_list<float> args, TextAlign align = TextAlign::Center);
  void HashPos(float x, float y);
  void Grow(float x0, float y0, float x1, float y1);

  Point origin_;
  Canvas* measure_ = nullptr;
  ArtKey key_{"picture"};
  Box bounds_;
  bool clipped_ = false;
  Box clip_;
  std::vector<Cmd> cmds_;
  std::vector<float> args_;
  std::vector<Point> points_;
  std::vector<std::string> texts_;
  size_t textCount_ = 0;  // texts_ keeps its strings' storage between recordings
  mutable std::vector<Point> poly_;
};

}  // namespace eng
