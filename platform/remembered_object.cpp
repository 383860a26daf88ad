#include "platform/remembered_object.h"

#include "platform/game_object.h"
#include "platform/scene_objects.h"

namespace eng {

void RememberedObject::Rename(std::string name) {
  name_ = std::move(name);
  found_ = ObjRef();
}

namespace {
// A search skips an object that is about to go and everything below it.
bool Going(const GameObject* o) {
  for (; o; o = o->parent())
    if (o->destroyPending()) return true;
  return false;
}
}  // namespace

GameObject* RememberedObject::Get() {
  // Destroyed, about to go, or renamed since: a search would no longer answer it.
  GameObject* o = found_.get();
  if (o && o->name == name_ && !Going(o)) return o;
  o = FindObject(name_);
  found_ = o;
  return o;
}

}  // namespace eng
