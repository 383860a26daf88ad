/*
 * Keeps the object tree: parents own their children, pass the active state down to them and give
 * them their frame of position and scale. World positions and scales are not stored but worked out
 * by climbing to the root on each call. The active state is stored, so SetActive and SetParent
 * must refresh the whole subtree, and they tell the world about components of live objects as they
 * go.
 */
#include "platform/game_object.h"

#include <algorithm>

#include "platform/world.h"

namespace eng {

GameObject::GameObject(std::string n) : name(std::move(n)) {
  ObjectRegistry::Register(this, &refIndex_, &refGen_);
}

GameObject::~GameObject() {
  // Children first, then our components; references to us read as null from here on.
  children_.clear();
  components_.clear();
  ObjectRegistry::Unregister(refIndex_);
}

void GameObject::Attach(std::unique_ptr<Component> c) {
  c->gameObject_ = this;
  Component* raw = c.get();
  components_.push_back(std::move(c));
  // The owner is set and the component is in the list before the world hears of it, so a hook can
  // already use both.
  if (live_ && world_) world_->ComponentBecameLive(raw);
}

void GameObject::SetActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  RefreshActive(parent_ ? parent_->activeInHierarchy_ : true);
}

// An object is active only if its own flag and its parent are. A child under a parent that is
// switched off turns inactive but keeps its own flag, so it comes back with the parent.
void GameObject::RefreshActive(bool parentActive) {
  const bool now = parentActive && activeSelf_;
  const bool was = activeInHierarchy_;
  activeInHierarchy_ = now;
  if (live_ && world_ && was != now) {
    // Index loops: a hook may add components or children while we go.
    if (now) {
      for (size_t i = 0; i < components_.size(); ++i) world_->ComponentBecameLive(components_[i].get());
    } else {
      for (size_t i = 0; i < components_.size(); ++i) world_->ComponentEnabledChanged(components_[i].get(), false);
      world_->ObjectDeactivated(this);
    }
  }
  // A hook may have switched this object off again: the children follow what it is now.
  for (size_t i = 0; i < children_.size(); ++i) children_[i]->RefreshActive(activeInHierarchy_);
}

GameObject* GameObject::FindChild(std::string_view n) const {
  for (auto& ch : children_)
    if (ch->name == n) return ch.get();
  return nullptr;
}

// A match deep under the first child comes before a second child that bears the name itself.
GameObject* GameObject::FindDescendant(std::string_view n) {
  for (auto& ch : children_) {
    if (ch->name == n) return ch.get();
    if (auto* d = ch->FindDescendant(n)) return d;
  }
  return nullptr;
}

std::unique_ptr<GameObject> GameObject::DetachChild(GameObject* child) {
  auto it = std::find_if(children_.begin(), children_.end(),
                         [&](auto& p) { return p.get() == child; });
  if (it == children_.end()) return nullptr;
  auto owned = std::move(*it);
  children_.erase(it);
  owned->parent_ = nullptr;
  return owned;
}

void GameObject::SetParent(GameObject* newParent, bool keepWorld) {
  if (!newParent && world_) newParent = world_->sceneRoot();
  // An object without a parent stays where it is, as there is no child list from which its
  // ownership could be taken.
  if (!newParent || newParent == parent_ || !parent_) return;
  // Read before the move, because the result depends on the old chain of parents.
  const Vec3 worldPos = WorldPosition();
  auto owned = parent_->DetachChild(this);
  parent_ = newParent;
  newParent->children_.push_back(std::move(owned));
  if (keepWorld) SetWorldPosition(worldPos);
  RefreshActive(newParent->activeInHierarchy_);
}

std::string GameObject::Path() const {
  // A root's child "Panel" gives "Panel", and its child "Title" gives "Panel/Title".
  if (!parent_ || !parent_->parent_) return name;  // children of a root have plain names
  return parent_->Path() + "/" + name;
}

Vec3 GameObject::WorldScale() const {
  if (!parent_) return localScale;
  return parent_->WorldScale().Mul(localScale);
}

// Rotation only turns the drawing of a model (facing); positions ignore it.
Vec3 GameObject::WorldPosition() const {
  if (!parent_) return localPosition;
  // With the parent at x 100 and scale 2, a local x of 10 lies at 120.
  return parent_->WorldPosition() + parent_->WorldScale().Mul(localPosition);
}

void GameObject::SetWorldPosition(const Vec3& p) {
  if (!parent_) {
    localPosition = p;
    return;
  }
  const Vec3 base = parent_->WorldPosition();
  const Vec3 s = parent_->WorldScale();
  // The reverse of WorldPosition: x 120 under a parent at 100 with scale 2 is stored as 10. On an
  // axis with scale 0 the offset is stored undivided, which keeps infinities out of the transform.
  auto div = [](float a, float b) { return b != 0 ? a / b : a; };
  localPosition = {div(p.x - base.x, s.x), div(p.y - base.y, s.y), div(p.z - base.z, s.z)};
}

}  // namespace eng
