/*
 * Keeps the listener list behind a world's hub; an object that is null or outside a world gets the
 * hub of eng::W().
 */
#include "core/session_events.h"

#include <algorithm>

#include "platform/game_object.h"
#include "platform/world.h"

SessionEventHub& SessionEventHub::Of(eng::World& w) { return w.Part<SessionEventHub>(); }

SessionEventHub& SessionEventHub::Of(const eng::GameObject* obj) {
  return Of(obj && obj->world() ? *obj->world() : eng::W());
}

void SessionEventHub::Add(eng::Component* owner, SessionEvents* events) {
  Remove(events);
  if (owner && events) entries_.push_back({eng::CompRef<eng::Component>(owner), events});
}

// Also drops entries whose owner is gone; Add calls this first to avoid duplicates.
void SessionEventHub::Remove(const SessionEvents* events) {
  std::erase_if(entries_, [events](const Entry& e) { return !e.owner || e.events == events; });
}
