#pragma once
#include <string>

#include "platform/component.h"
#include "platform/message.h"
#include "platform/object_ref.h"

namespace eng {

// A tap calls _message on the target with _value.
class BN_SendMessageWithInt : public Component {
  IM_COMPONENT(BN_SendMessageWithInt)
 public:
  ObjRef _sendMessageTarget;
  std::string _message;
  int _value = 0;

  void OnClick() { SendMessage(_sendMessageTarget.get(), _message, Arg(_value)); }

  const MessageTable* Messages() const override {
    static const MessageTable t{Msg("OnClick", &BN_SendMessageWithInt::OnClick)};
    return &t;
  }
};

}  // namespace eng
