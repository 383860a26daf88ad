/*
 * Keeps a table of slots for live objects and gives out the index and generation pairs that
 * references check on each read. Register fills a slot and Unregister retires its generation. For
 * a tree copy, BeginCopy makes the copy constructors note each non-null reference, the Map calls
 * pair originals with copies, and EndCopy redirects the noted references, so the calls must come
 * in that order.
 */
#include "platform/object_ref.h"

#include <algorithm>
#include <functional>
#include <utility>

#include "platform/component.h"
#include "platform/game_object.h"

namespace eng {

std::vector<detail::RefSlot>& ObjectRegistry::Slots() {
  static std::vector<detail::RefSlot> slots(1);  // slot 0 is the null reference
  return slots;
}

namespace {
std::vector<uint32_t>& FreeSlots() {
  static std::vector<uint32_t> free;
  return free;
}
size_t g_live = 0;

// Plain lists, sorted when the copy ends: they keep their room from copy to copy, so that
// copying a tree needs no heap once it has been done.
struct CopyState {
  bool active = false;
  std::vector<std::pair<GameObject*, GameObject*>> objects;
  std::vector<std::pair<Component*, Component*>> components;
  std::vector<ObjRef*> objRefs;
  std::vector<CompRefBase*> compRefs;
};
CopyState& Copy() {
  static CopyState s;
  return s;
}
}  // namespace

ObjRef::ObjRef(GameObject* obj) {
  if (obj) {
    index_ = obj->refIndex_;
    gen_ = obj->refGen_;
  }
}

ObjRef::ObjRef(const ObjRef& other) : index_(other.index_), gen_(other.gen_) {
  // EndCopy writes through this address, so a reference copied meanwhile has to stay in place
  // until then.
  if (Copy().active && index_ != 0) ObjectRegistry::NoteCopied(this);
}

CompRefBase::CompRefBase(Component* c) : obj_(c ? c->gameObject() : nullptr), comp_(c) {}

CompRefBase::CompRefBase(const CompRefBase& other) : obj_(other.obj_), comp_(other.comp_) {
  // The copy constructor of obj_ has already noted that member by itself; this entry lets EndCopy
  // replace both members together.
  if (Copy().active && comp_) ObjectRegistry::NoteCopied(this);
}

void ObjectRegistry::Register(GameObject* obj, uint32_t* index, uint32_t* gen) {
  auto& slots = Slots();
  uint32_t i;
  if (!FreeSlots().empty()) {
    i = FreeSlots().back();
    FreeSlots().pop_back();
  } else {
    i = static_cast<uint32_t>(slots.size());
    slots.push_back({});
    // Growth may move the slots, so the view Lookup reads is refreshed; reusing a free slot
    // changes neither address nor size.
    table_ = {slots.data(), static_cast<uint32_t>(slots.size())};
  }
  slots[i].obj = obj;
  *index = i;
  *gen = slots[i].gen;
  ++g_live;
}

void ObjectRegistry::Unregister(uint32_t index) {
  auto& slots = Slots();
  // Slot 0 must not reach the free list, or an object could be given the null reference's index.
  if (index == 0 || index >= slots.size()) return;
  slots[index].obj = nullptr;
  // A reference to slot 3 at generation 1 reads null once this makes it 2, even after another
  // object takes slot 3.
  ++slots[index].gen;
  FreeSlots().push_back(index);
  --g_live;
}

void ObjectRegistry::BeginCopy() {
  auto& c = Copy();
  c.active = true;
  c.objects.clear();
  c.components.clear();
  c.objRefs.clear();
  c.compRefs.clear();
}
void ObjectRegistry::MapObject(GameObject* from, GameObject* to) { Copy().objects.emplace_back(from, to); }
void ObjectRegistry::MapComponent(Component* from, Component* to) { Copy().components.emplace_back(from, to); }
void ObjectRegistry::NoteCopied(ObjRef* ref) { Copy().objRefs.push_back(ref); }
void ObjectRegistry::NoteCopied(CompRefBase* ref) { Copy().compRefs.push_back(ref); }

void ObjectRegistry::EndCopy() {
  auto& c = Copy();
  c.active = false;
  // References into the copied tree now point at the copies; the rest stay as they were.
  auto byFrom = [](const auto& a, const auto& b) { return std::less<>{}(a.first, b.first); };
  std::sort(c.objects.begin(), c.objects.end(), byFrom);
  std::sort(c.components.begin(), c.components.end(), byFrom);
  auto find = [&byFrom](const auto& list, auto* from) {
    auto it = std::lower_bound(list.begin(), list.end(), std::make_pair(from, decltype(from){}), byFrom);
    return it != list.end() && it->first == from ? it->second : nullptr;
  };
  for (ObjRef* r : c.objRefs)
    if (GameObject* to = find(c.objects, r->get())) *r = ObjRef(to);
  // comp_ is only compared by address here, so a component that is gone is not followed.
  for (CompRefBase* r : c.compRefs)
    if (Component* to = find(c.components, r->comp_)) *r = CompRefBase(to);
  c.objRefs.clear();
  c.compRefs.clear();
  c.objects.clear();
  c.components.clear();
}

size_t ObjectRegistry::LiveCount() { return g_live; }

}  // namespace eng
