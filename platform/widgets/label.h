#pragma once
#include <string>

#include "platform/canvas.h"
#include "platform/component.h"

namespace eng {

// A text widget. Its object's size gives the box the text is fitted into.
class Label : public Component {
  IM_COMPONENT(Label)
 public:
  Label() = default;
  explicit Label(std::string t, float size = 28, ColorF c = {}) : text(std::move(t)), fontSize(size), color(c) {}
  std::string text;
  float fontSize = 28;
  ColorF color;
  TextAlign align = TextAlign::Center;
  bool shadow = true;
  void Draw(DrawContext& ctx) override;
};

}  // namespace eng
