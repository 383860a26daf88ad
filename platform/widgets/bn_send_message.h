#pragma once
#include <string>

#include "platform/component.h"
#include "platform/message.h"
#include "platform/object_ref.h"

namespace eng {

// A tap calls _message on the target, with no argument.
class BN_SendMessage : public Component {
  IM_COMPONENT(BN_SendMessage)
 public:
  ObjRef _sendMessageTarget;
  std::string _message;

  void OnClick() { SendMessage(_sendMessageTarget.get(), _message); }

  const MessageTable* Messages() const override {
    static const MessageTable t{Msg("OnClick", &BN_SendMessage::OnClick)};
    return &t;
  }
};

}  // namespace eng
