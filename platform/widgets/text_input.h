#pragma once
#include <string>

#include "platform/canvas.h"
#include "platform/component.h"

namespace eng {

class TextInput : public Component {
  IM_COMPONENT(TextInput)
 public:
  std::string text;
  std::string placeholder;
  size_t maxLength = 32;
  bool focused = false;
  bool password = false;
  float fontSize = 28;
  void Draw(DrawContext& ctx) override;
};

}  // namespace eng
