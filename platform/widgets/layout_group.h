#pragma once
#include "platform/component.h"

namespace eng {

// Stacks the active children top to bottom from its top edge, centred in x.
class LayoutGroup : public Component {
  IM_COMPONENT(LayoutGroup)
 public:
  float spacing = 8;
  float padding = 8;
  void Update() override;
  void Arrange();
  bool Switchable() const override { return false; }
};

}  // namespace eng
