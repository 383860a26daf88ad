/*
 * A tap whose target is not found is logged and dropped; otherwise _value travels as the message's
 * argument.
 */
#include "platform/widgets/bn_send_message_find_with_str.h"

#include "platform/log.h"
#include "platform/scene_objects.h"

namespace eng {

void BN_SendMessageFindWithStr::OnClick() {
  GameObject* target = FindObject(_sendMessageTargetName);
  if (!target) {
    Log("SendMessage " + _message + ": no object named " + _sendMessageTargetName);
    return;
  }
  SendMessage(target, _message, Arg(_value));
}

}  // namespace eng
