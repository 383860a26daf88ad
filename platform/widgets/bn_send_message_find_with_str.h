#pragma once
#include <string>

#include "platform/component.h"
#include "platform/message.h"

namespace eng {

// A tap finds the object named _sendMessageTargetName and calls _message on it with _value.
// The name is looked up at each tap, so the target may live in another, surviving scene.
class BN_SendMessageFindWithStr : public Component {
  IM_COMPONENT(BN_SendMessageFindWithStr)
 public:
  std::string _sendMessageTargetName;
  std::string _message;
  std::string _value;

  void OnClick();

  const MessageTable* Messages() const override {
    static const MessageTable t{Msg("OnClick", &BN_SendMessageFindWithStr::OnClick)};
    return &t;
  }
};

}  // namespace eng
