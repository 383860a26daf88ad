#pragma once
// A component's subscription to SystemMgr's state-change notification. A copied component
// does not share it: the copy starts unsubscribed and subscribes on its own.
#include "platform/notification.h"
#include "platform/object_ref.h"

class SystemMgr;

struct StateChangeSubscription {
  StateChangeSubscription() = default;
  StateChangeSubscription(const StateChangeSubscription&) {}
  StateChangeSubscription& operator=(const StateChangeSubscription&) = delete;
  eng::CompRef<SystemMgr> owner;
  eng::Notification::Token token = 0;
};
