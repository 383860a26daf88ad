/*
 * Sends the message on each trigger contact and, when _isDestroy is set, starts a routine that
 * tells the toucher's parent object to stop, moves it away after the delay and destroys it a
 * second later.
 */
#include "platform/widgets/trigger_send_message.h"

#include "platform/game_object.h"
#include "platform/log.h"
#include "platform/message.h"
#include "platform/scene_objects.h"
#include "platform/widgets/box_trigger.h"

void TriggerSendMessage::OnTriggerEnter2D(eng::BoxTrigger2D* other) {
  eng::SendMessage(_messageTarget.get(), _message);
  if (_isDestroy) StartRoutine(DelayDestroy(other));
}

eng::Routine TriggerSendMessage::DelayDestroy(eng::BoxTrigger2D* other) {
  // Only a reference survives the waits: the toucher may be gone by then.
  eng::GameObject* body = other && other->gameObject() ? other->gameObject()->parent() : nullptr;
  // A box directly under a root has that root as its parent; a root has no parent itself and must
  // stay.
  if (!body || !body->parent()) {
    eng::Log("TriggerSendMessage: the touching box has no parent object to remove");
    co_return;
  }
  const eng::ObjRef target = body;
  eng::SendMessage(body, "StopMove");
  co_await eng::WaitSeconds{_delayDestroyTime};
  if (eng::GameObject* o = target.get()) o->localPosition = {0, 1000, 1000};  // out of sight
  co_await eng::WaitSeconds{1.0f};
  if (eng::GameObject* o = target.get()) eng::DestroyObject(o);
}
