/*
 * Start launches a routine that waits _delayTime seconds, then destroys the object; the message
 * table lists the same routine by name.
 */
#include "platform/widgets/auto_destroy.h"

#include "platform/message.h"
#include "platform/scene_objects.h"

const eng::MessageTable* AutoDestroy::Messages() const {
  static const eng::MessageTable t{eng::Msg("AutoDestroyStart", &AutoDestroy::AutoDestroyStart)};
  return &t;
}

void AutoDestroy::Start() { StartRoutine(AutoDestroyStart()); }

eng::Routine AutoDestroy::AutoDestroyStart() {
  co_await eng::WaitSeconds{_delayTime};
  eng::DestroyObject(gameObject());
}
