/*
 * Keeps a component's switches and routines in step with the world. The setters record a flag
 * first and tell the world only when the component's state makes it matter. Most paths check
 * HasWorld, since components can exist without one.
 */
#include "platform/component.h"

#include "platform/game_object.h"
#include "platform/scene_objects.h"
#include "platform/world.h"

namespace eng {

// The other fields take their defaults: a copy has no object, has not woken and owns no routines.
Component::Component(const Component& other) : hooks_(other.hooks_), enabled_(other.enabled_) {}

Component::~Component() {
  StopAllRoutines();
  if (HasWorld()) World::Current().ComponentGone(this);
}

// gameObject_ stays as it is, so the component remains on its object.
void Component::ReuseBase(const Component& src) {
  hooks_ = src.hooks_;
  enabled_ = src.enabled_;
  awoken_ = started_ = onEnableCalled_ = false;
  updating_ = true;
  wakeOrder_ = 0;
  StopAllRoutines();
}

std::vector<RoutineEntry*> Component::TakeRoutineRoom() {
  StopAllRoutines();
  std::vector<RoutineEntry*> room = std::move(routines_);
  room.clear();
  return room;
}

void Component::SetEnabled(bool on) {
  if (enabled_ == on) return;
  enabled_ = on;
  // On an inactive or not yet live object only the flag changes.
  if (gameObject_ && gameObject_->live_ && gameObject_->activeInHierarchy() && HasWorld()) {
    if (on) World::Current().ComponentBecameLive(this);
    else World::Current().ComponentEnabledChanged(this, false);
  }
}

void Component::SetUpdating(bool on) {
  if (updating_ == on) return;
  updating_ = on;
  // Only an enabled component on an active object is among the updaters; any other joins
  // them (or not) when it is next switched on.
  if (onEnableCalled_ && HasWorld()) World::Current().ComponentUpdatingChanged(this);
}

bool Component::isActiveAndEnabled() const {
  return enabled_ && gameObject_ && gameObject_->activeInHierarchy();
}

void Component::StartRoutine(Routine r) {
  if (!HasWorld()) return;
  World::Current().scheduler().Start(this, std::move(r));
}

void Component::StopAllRoutines() {
  if (routines_.empty()) return;
  // The list is moved out first, so the loop does not depend on routines_ while entries are being
  // stopped.
  auto list = std::move(routines_);
  routines_.clear();
  for (RoutineEntry* e : list) {
    e->owner = nullptr;
    if (HasWorld()) World::Current().scheduler().Stop(e);
  }
}

}  // namespace eng
