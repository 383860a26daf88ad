#pragma once
// Keeps its object out of sight while any panel of the stack is open, and back in its place
// once none is: for a hint meant for the bare screen (the tap hint of the first seconds),
// which would otherwise lie across the rows of a panel opened over it.
#include "platform/component.h"
#include "platform/math.h"

namespace ui {

class HideUnderPanels : public eng::Component {
  IM_COMPONENT(HideUnderPanels)
 public:
  eng::Vec3 parked{0, 2000, 0};  // where the object waits, out of view

  void Start() override;
  void Update() override;

 private:
  eng::Vec3 home_;
  bool hidden_ = false;
};

}  // namespace ui
