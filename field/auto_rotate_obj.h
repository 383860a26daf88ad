#pragma once
#include "platform/component.h"

// Spins its object about z at 400 degrees per second, clockwise on screen.
class AutoRotateObj : public eng::Component {
  IM_COMPONENT(AutoRotateObj)
 public:
  void FixedUpdate() override;
};
