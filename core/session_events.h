#pragma once
// What the session controller (SystemMgr) tells the folders above core. A manager there
// implements SessionEvents and adds itself to its world's SessionEventHub when it wakes;
// it drops out when its object goes. Typed, so that a renamed operation fails to compile
// instead of reaching no one at run time.
#include <string>
#include <vector>

#include "platform/object_ref.h"

namespace eng {
class Component;
class GameObject;
class World;
}  // namespace eng

class SessionEvents {
 public:
  // The main scene has started; `rebirthInfo` is SystemMgr::RebirthInfo().
  virtual void SessionStarted(const std::string& rebirthInfo) { (void)rebirthInfo; }
  // The player level rose: whether a rebirth is within reach may have changed.
  virtual void PlayerLevelRaised() {}
  // The player has reached the level of the rating prompt and has not been asked yet.
  virtual void RatingDue() {}
  // The one-or-ten switch changed what a level costs: the holdings' rows show it again.
  virtual void PricesReset() {}

 protected:
  ~SessionEvents() = default;
};

class SessionEventHub {
 public:
  explicit SessionEventHub(eng::World&) {}
  static SessionEventHub& Of(eng::World& w);
  static SessionEventHub& Of(const eng::GameObject* obj);  // the hub of the object's world

  // `owner` is the component that implements `events`: once it is gone, it hears nothing.
  void Add(eng::Component* owner, SessionEvents* events);
  void Remove(const SessionEvents* events);

  // Calls f on every listener, in the order they were added.
  template <class F>
  void Each(F f) {
    std::vector<Entry> now = entries_;  // a listener may add or remove one
    for (const Entry& e : now)
      if (e.owner) f(*e.events);
  }

 private:
  struct Entry {
    eng::CompRef<eng::Component> owner;
    SessionEvents* events;
  };
  std::vector<Entry> entries_;
};
