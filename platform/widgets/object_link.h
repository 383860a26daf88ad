#pragma once
#include <vector>

#include "platform/component.h"
#include "platform/object_ref.h"

namespace eng {

// An ordered list of objects set with the scene, read by index.
class ObjectLink final : public Component {
  IM_COMPONENT(ObjectLink)
 public:
  std::vector<ObjRef> _object;
  GameObject* at(size_t i) const { return i < _object.size() ? _object[i].get() : nullptr; }
  bool Switchable() const override { return false; }

  // A pooled copy keeps the room of its list (see Component::RebuildFrom). Each reference
  // is copied as a copy's is, so that one into the copied tree points into the copy.
  void ReuseFrom(const ObjectLink& src) {
    ReuseBase(src);
    _object.clear();
    for (const ObjRef& r : src._object) _object.push_back(r);
  }
};

}  // namespace eng
