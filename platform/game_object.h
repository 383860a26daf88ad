#pragma once
// Screen and field objects: name, tag, active flag, parent and ordered children, transform,
// components. Objects are owned by their parent; the world owns the two roots.
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/component.h"
#include "platform/math.h"
#include "platform/object_ref.h"

namespace eng {

class World;

class GameObject {
 public:
  explicit GameObject(std::string name = "GameObject");
  ~GameObject();
  GameObject(const GameObject&) = delete;
  GameObject& operator=(const GameObject&) = delete;

  // What the frame's updates read and write most (the transform, the parent, the active
  // flags) comes first, in one cache line; the names after it.
  Vec3 localPosition;
  Vec3 localEuler;  // degrees
  Vec3 localScale{1, 1, 1};
  Vec2 size;  // width and height in logical pixels, for widgets and hit tests

 private:
  GameObject* parent_ = nullptr;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = false;
  bool destroyPending_ = false;
  bool live_ = false;  // lifecycle hooks run (false while a scene is being built)

 public:
  std::string name;
  std::string tag;
  // Set on a template whose copies come and go all the time (monsters, effects): a
  // destroyed copy waits in a pool, and the next Instantiate makes it a fresh copy again.
  // Nothing tells the two apart: names, order, fields and references are a new copy's.
  bool poolCopies = false;
  // Set on a part of the screen that seldom changes (a panel, a bar): it is handed to the
  // canvas as one picture, which a canvas may keep and copy while the part draws the same.
  bool keptPicture = false;

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  void SetActive(bool active);

  GameObject* parent() const { return parent_; }
  const std::vector<std::unique_ptr<GameObject>>& children() const { return children_; }
  GameObject* child(size_t i) const { return i < children_.size() ? children_[i].get() : nullptr; }
  GameObject* FindChild(std::string_view childName) const;  // direct children only
  GameObject* FindDescendant(std::string_view childName);  // depth-first, self excluded
  // Moves this object under newParent (null: the scene root). With keepWorld the object
  // stays where it is on screen.
  void SetParent(GameObject* newParent, bool keepWorld = false);
  std::string Path() const;

  Vec3 WorldPosition() const;
  Vec3 WorldScale() const;
  void SetWorldPosition(const Vec3& p);

  template <class T, class... Args>
  T* AddComponent(Args&&... args) {
    auto c = std::make_unique<T>(std::forward<Args>(args)...);
    c->hooks_ = HookMask<T>();
    T* raw = c.get();
    Attach(std::move(c));
    return raw;
  }
  template <class T>
  T* GetComponent() const {
    for (auto& c : components_)
      if (auto* t = ComponentAs<T>(c.get())) return t;
    return nullptr;
  }
  template <class T>
  T* GetComponentInChildren() const {
    if (auto* t = GetComponent<T>()) return t;
    for (auto& ch : children_)
      if (auto* t = ch->GetComponentInChildren<T>()) return t;
    return nullptr;
  }
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

  bool destroyPending() const { return destroyPending_; }
  World* world() const { return world_; }

 private:
  friend class World;
  friend class ObjRef;
  friend class Component;
  void Attach(std::unique_ptr<Component> c);
  void RefreshActive(bool parentActive);
  std::unique_ptr<GameObject> DetachChild(GameObject* child);

  uint32_t refIndex_ = 0;
  uint32_t refGen_ = 0;
  World* world_ = nullptr;
  ObjRef copiedFrom_;  // the pooling template this tree was copied from
  std::vector<std::unique_ptr<GameObject>> children_;
  std::vector<std::unique_ptr<Component>> components_;
};

}  // namespace eng
