#pragma once
// A canvas that draws nothing and remembers the clip changes and the circles it was asked
// for, for tests of what widgets draw where.
#include <vector>

#include "support/null_canvas.h"

namespace imtest {

class RecordingCanvas : public NullCanvas {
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

  void FillCircle(float cx, float cy, float r, eng::Color c) override { circles.push_back({cx, cy, r, c}); }
  eng::Point MeasureText(std::string_view, float size) override { return {size, size}; }
  void SetClip(float x, float y, float w, float h) override { clips.push_back({x, y, w, h}); }
};

}  // namespace imtest
