#pragma once
// A canvas that draws nothing, for tests that watch only some of the calls: override those.
#include <string_view>
#include <vector>

#include "platform/canvas.h"

namespace imtest {

class NullCanvas : public eng::Canvas {
 public:
  void FillRect(float, float, float, float, eng::Color) override {}
  void FillRoundRect(float, float, float, float, float, eng::Color) override {}
  void FillCircle(float, float, float, eng::Color) override {}
  void FillEllipse(float, float, float, float, eng::Color) override {}
  void FillPolygon(const std::vector<eng::Point>&, eng::Color) override {}
  void Line(float, float, float, float, float, eng::Color) override {}
  void StrokeRect(float, float, float, float, float, eng::Color) override {}
  void Text(std::string_view, float, float, float, eng::Color, eng::TextAlign, float) override {}
  eng::Point MeasureText(std::string_view, float size) override { return {size, size}; }
  void SetClip(float, float, float, float) override {}
};

}  // namespace imtest
