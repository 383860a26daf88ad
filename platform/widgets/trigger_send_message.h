#pragma once
#include <string>

#include "platform/component.h"
#include "platform/object_ref.h"
#include "platform/routine.h"

// Reports every 2D trigger contact to a target; optionally stops and removes the toucher.
class TriggerSendMessage : public eng::Component {
  IM_COMPONENT(TriggerSendMessage)
 public:
  eng::ObjRef _messageTarget;
  std::string _message;
  bool _isDestroy = false;
  float _delayDestroyTime = 0;

  void OnTriggerEnter2D(eng::BoxTrigger2D* other) override;
  // Removes the object that carries the touching box (the box sits on its child).
  eng::Routine DelayDestroy(eng::BoxTrigger2D* other);
};
