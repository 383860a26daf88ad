#pragma once
#include <string>

#include "platform/component.h"
#include "platform/math.h"
#include "platform/object_ref.h"

namespace eng {

// For scene objects that are not interface buttons: a pointer pressed on the object's box
// calls _message on the target, with no argument.
class MouseDown_SendMessage : public Component {
  IM_COMPONENT(MouseDown_SendMessage)
 public:
  ObjRef _sendMessageTarget;
  std::string _message;

  void Update() override;
  // Whether a screen point (logical pixels, y down) lies on the object's box.
  bool Contains(Vec2 screenPoint) const;
};

}  // namespace eng
