#pragma once
#include <string>

#include "platform/component.h"
#include "platform/message.h"
#include "platform/object_ref.h"
#include "platform/routine.h"

namespace eng {

// Hold to repeat: calls _message on the target at once when pressed, again after
// 0.1 s + _firstDelay, then every 0.1 s + _loopDelay until released.
class BN_SendMessageLoop : public Component {
  IM_COMPONENT(BN_SendMessageLoop)
 public:
  ObjRef _sendMessageTarget;
  std::string _message;
  float _firstDelay = 1;
  float _loopDelay = 0.3f;
  bool _pressToggle = false;
  bool _isFirst = false;

  void OnPressDown();
  void OnPressUp();
  void OnPointerDown() override { OnPressDown(); }
  void OnPointerUp() override { OnPressUp(); }

  const MessageTable* Messages() const override {
    static const MessageTable t{Msg("OnPressDown", &BN_SendMessageLoop::OnPressDown),
                                Msg("OnPressUp", &BN_SendMessageLoop::OnPressUp)};
    return &t;
  }

 private:
  Routine Repeat();
};

}  // namespace eng
