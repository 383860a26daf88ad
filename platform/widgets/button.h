#pragma once
#include <functional>
#include <vector>

#include "platform/component.h"

namespace eng {

// A tap runs the click handlers, then sends "OnClick" to the components of its object.
class Button : public Component {
  IM_COMPONENT(Button)
 public:
  bool interactable = true;
  std::vector<std::function<void()>> onClick;
  void Click();
  // Pointer pressed on it and not yet released (drawn a little darker).
  bool pressed = false;
};

}  // namespace eng
