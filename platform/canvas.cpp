#include "platform/canvas.h"

#include <algorithm>

namespace eng {

Color ColorF::ToColor() const {
  auto c = [](float v) { return static_cast<uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
  return {c(r), c(g), c(b), c(a)};
}

}  // namespace eng
