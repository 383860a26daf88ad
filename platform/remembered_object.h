#pragma once
// An object found by name once and then remembered: a search by name walks the whole tree,
// which a purchase would otherwise do for each level bought. Get answers what
// FindObject(name) answers as long as no other object of that name comes before the
// remembered one in the tree (copies of a template go under the template's parent, after it).
#include <string>

#include "platform/object_ref.h"

namespace eng {

class GameObject;

class RememberedObject {
 public:
  RememberedObject() = default;
  explicit RememberedObject(std::string name) : name_(std::move(name)) {}
  // Searches again at the next Get, for this name.
  void Rename(std::string name);
  const std::string& name() const { return name_; }
  // The object (null when the current world has none of that name).
  GameObject* Get();

 private:
  std::string name_;
  ObjRef found_;
};

}  // namespace eng
