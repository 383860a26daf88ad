#pragma once
#include "platform/component.h"

namespace eng {

// The picture's aspect (width / height); the front end letterboxes to it.
class Camera : public Component {
  IM_COMPONENT(Camera)
 public:
  float aspect = 0.5625f;
  bool Switchable() const override { return false; }
};

}  // namespace eng
