#pragma once
#include <string>

#include "platform/canvas.h"
#include "platform/component.h"

namespace eng {

// Text standing on the mine field; drawn by the field view.
class Text3D final : public Component {
  IM_COMPONENT(Text3D)
 public:
  std::string text;
  float fontSize = 22;
  ColorF color{1, 0.86f, 0.2f, 1};
};

}  // namespace eng
