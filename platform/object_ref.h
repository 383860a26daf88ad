#pragma once
// References to objects and components that read as null once the target is destroyed,
// and that point into the copy when the object tree holding them is copied.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace eng {

class GameObject;
class Component;

class ObjRef {
 public:
  ObjRef() = default;
  ObjRef(GameObject* obj);  // NOLINT: implicit on purpose, references are assigned like pointers
  ObjRef(const ObjRef& other);
  ObjRef& operator=(const ObjRef& other) = default;
  ObjRef& operator=(GameObject* obj) { return *this = ObjRef(obj); }

  inline GameObject* get() const;
  GameObject* operator->() const { return get(); }
  explicit operator bool() const { return get() != nullptr; }
  bool operator==(const ObjRef& o) const { return get() == o.get(); }

 private:
  friend class ObjectRegistry;
  uint32_t index_ = 0;
  uint32_t gen_ = 0;
};

class CompRefBase {
 public:
  CompRefBase() = default;
  CompRefBase(Component* c);
  CompRefBase(const CompRefBase& other);
  CompRefBase& operator=(const CompRefBase& other) = default;
  Component* get_base() const { return obj_.get() ? comp_ : nullptr; }

 private:
  friend class ObjectRegistry;
  ObjRef obj_;
  Component* comp_ = nullptr;
};

template <class T>
class CompRef : public CompRefBase {
 public:
  CompRef() = default;
  CompRef(T* c) : CompRefBase(c) {}  // NOLINT
  T* get() const { return static_cast<T*>(get_base()); }
  T* operator->() const { return get(); }
  explicit operator bool() const { return get() != nullptr; }
};

namespace detail {
struct RefSlot {
  GameObject* obj = nullptr;
  uint32_t gen = 1;
};
// A view of the slots the registry owns, constant-initialised, so that a lookup during
// static initialisation reads an empty table rather than an unbuilt one.
struct RefTable {
  const RefSlot* slots = nullptr;
  uint32_t size = 0;
};
}  // namespace detail

// Slot table behind ObjRef: a destroyed object bumps its slot's generation.
class ObjectRegistry {
 public:
  static void Register(GameObject* obj, uint32_t* index, uint32_t* gen);
  static void Unregister(uint32_t index);
  // Inline: the frame follows references all the time (every unit, effect and label).
  static GameObject* Lookup(uint32_t index, uint32_t gen) {
    if (index >= table_.size) return nullptr;  // slot 0 is the null reference: its gen never matches 0
    const detail::RefSlot& s = table_.slots[index];
    return s.gen == gen ? s.obj : nullptr;
  }

  // While an object tree is copied, references copied into the new components are noted
  // and then pointed at the copies of their targets.
  static void BeginCopy();
  static void MapObject(GameObject* from, GameObject* to);
  static void MapComponent(Component* from, Component* to);
  static void EndCopy();

  static void NoteCopied(ObjRef* ref);
  static void NoteCopied(CompRefBase* ref);
  static size_t LiveCount();

 private:
  static constinit inline detail::RefTable table_{};
  static std::vector<detail::RefSlot>& Slots();
};

inline GameObject* ObjRef::get() const { return ObjectRegistry::Lookup(index_, gen_); }

}  // namespace eng
