#pragma once
// A canvas that draws nothing and remembers the clip changes and the circles it was asked
// for, for tests of what widgets draw where.
#include <vector>

#include "platform/canvas.h"

namespace imtest {

class RecordingCanvas : public eng::Canvas {
 public:
  struct Rect {
    float x, y, w, h;
  };
  struct Circle {
    float cx, cy, r;
    eng::Color c;
  };
  std::vector<Rect> clips;  // every SetClip, in order (w <= 0: cleared)
  std::vector<Circle> circles;

  void FillRect(float, float, float, float, eng::Color) override {}
  void FillRoundRect(float, float, float, float, float, eng::Color) override {}
  void FillCircle(float cx, float cy, float r, eng::Color c) override { circles.push_back({cx, cy, r, c}); }
  void FillEllipse(float, float, float, float, eng::Color) override {}
  void FillPolygon(const std::vector<eng::Point>&, eng::Color) override {}
  void Line(float, float, float, float, float, eng::Color) override {}
  void StrokeRect(float, float, float, float, float, eng::Color) override {}
  void Text(std::string_view, float, float, float, eng::Color, eng::TextAlign, float) override {}
  eng::Point MeasureText(std::string_view, float size) override { return {size, size}; }
  void SetClip(float x, float y, float w, float h) override { clips.push_back({x, y, w, h}); }
};

}  // namespace imtest
