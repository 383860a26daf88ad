#pragma once
// Behaviour attached to an object, with the engine's hooks. Concrete classes derive from
// Behaviour<T> (or use IM_COMPONENT) so that copying and hook detection come for free.
#include <cstdint>
#include <memory>
#include <new>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/routine.h"

namespace eng {

class GameObject;
class MessageTable;
class BoxTrigger2D;
class DrawContext;

enum Hook : uint32_t {
  kHookUpdate = 1,
  kHookFixedUpdate = 2,
  kHookTrigger = 4,
  kHookFocus = 8,
  kHookDraw = 16,
  kIsTrigger = 32,  // a 2D box (BoxTrigger2D::kTriggerBox): the world keeps it in its list of triggers
  kIsOccluder = 64,  // an opaque box (Occluder::kOccluder): the world keeps it in its list of occluders
};

class Component {
 public:
  Component() = default;
  Component(const Component& other);
  Component& operator=(const Component&) = delete;
  virtual ~Component();

  GameObject* gameObject() const { return gameObject_; }
  bool enabled() const { return enabled_; }
  void SetEnabled(bool on);
  bool isActiveAndEnabled() const;
  // Off: the frame's Update hooks leave this one out, though it stays enabled and its
  // routines run (for a component whose Update has nothing to do for long stretches, such
  // as a unit digging). On again, it updates in its old place among the others.
  void SetUpdating(bool on);
  bool updating() const { return updating_; }

  // Hooks, called by the world.
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void OnDisable() {}
  virtual void Start() {}
  virtual void Update() {}
  virtual void FixedUpdate() {}
  virtual void OnTriggerEnter2D(BoxTrigger2D* /*other*/) {}
  virtual void OnApplicationFocus(bool /*focused*/) {}
  virtual void OnDestroy() {}
  virtual void Draw(DrawContext& /*ctx*/) {}
  // A component that draws its object's children itself (the mine field) returns true.
  virtual bool DrawsChildren() const { return false; }
  // A component that keeps its object's children inside the object's box (a scrolling
  // list) returns true: they are drawn clipped to it and pressed only inside it, the box
  // shrunk by ClipInset() pixels on every side.
  virtual bool ClipsChildren() const { return false; }
  virtual float ClipInset() const { return 0; }
  // Pointer pressed on / released from this object's button.
  virtual void OnPointerDown() {}
  virtual void OnPointerUp() {}

  virtual std::unique_ptr<Component> Clone() const = 0;
  // Makes this component, in place, what Clone of src would have made (the same class):
  // a pooled copy is turned back into a fresh copy without the heap.
  virtual void RebuildFrom(const Component& src) = 0;
  virtual std::string_view ClassName() const = 0;
  // One address per concrete class (see ComponentAs); null for a class without IM_COMPONENT.
  virtual const void* ClassTag() const { return nullptr; }
  virtual const MessageTable* Messages() const { return nullptr; }
  // Shown as enabled.ClassName in dumps; plain data holders say false.
  virtual bool Switchable() const { return true; }

  // Timed routines owned by this component: started at once up to the first wait, ended
  // with the component (destroyed, its object deactivated, the scene unloaded).
  void StartRoutine(Routine r);
  void StopAllRoutines();
  size_t RoutineCount() const { return routines_.size(); }

  uint32_t hooks_ = 0;

 protected:
  // For RebuildFrom. A class that can be made a copy of src without the heap (keeping the
  // room of its lists) says how in a ReuseFrom(const Class&), which calls ReuseBase first.
  void ReuseBase(const Component& src);
  std::vector<RoutineEntry*> TakeRoutineRoom();
  void GiveRoutineRoom(std::vector<RoutineEntry*> room) { routines_ = std::move(room); }
  // RebuildFrom of every class: ReuseFrom where the class has one, else the object is made
  // again in place by its copy constructor (keeping only the room of its routine list).
  template <class T>
  static void Rebuild(T* self, const T& from) {
    if constexpr (requires { self->ReuseFrom(from); }) {
      self->ReuseFrom(from);
    } else {
      std::vector<RoutineEntry*> room = static_cast<Component*>(self)->TakeRoutineRoom();
      self->~T();
      ::new (static_cast<void*>(self)) T(from);
      static_cast<Component*>(self)->GiveRoutineRoom(std::move(room));
    }
  }

 private:
  friend class GameObject;
  friend class World;
  friend class Scheduler;
  GameObject* gameObject_ = nullptr;
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool onEnableCalled_ = false;  // OnEnable ran without a matching OnDisable
  bool updating_ = true;  // a copy updates, whatever its original did
  uint64_t wakeOrder_ = 0;  // when it first woke: its place among the updaters
  std::vector<RoutineEntry*> routines_;
};

template <class T>
constexpr uint32_t HookMask() {
  uint32_t m = 0;
  if constexpr (!std::is_same_v<decltype(&T::Update), void (Component::*)()>) m |= kHookUpdate;
  if constexpr (!std::is_same_v<decltype(&T::FixedUpdate), void (Component::*)()>)
    m |= kHookFixedUpdate;
  if constexpr (!std::is_same_v<decltype(&T::OnTriggerEnter2D),
                                void (Component::*)(BoxTrigger2D*)>)
    m |= kHookTrigger;
  if constexpr (!std::is_same_v<decltype(&T::OnApplicationFocus), void (Component::*)(bool)>)
    m |= kHookFocus;
  if constexpr (!std::is_same_v<decltype(&T::Draw), void (Component::*)(DrawContext&)>)
    m |= kHookDraw;
  if constexpr (requires { T::kTriggerBox; }) m |= kIsTrigger;  // known by type, never looked up
  if constexpr (requires { T::kOccluder; }) m |= kIsOccluder;
  return m;
}

// The address that stands for a concrete class among components.
template <class T>
inline char classTag = 0;

// c as a T, or null. For a class nothing derives from (final) the class's tag is compared,
// a virtual call, where a dynamic_cast would compare type names along the bases; finding a
// label or an image among an effect's parts happens many times a second.
template <class T>
T* ComponentAs(Component* c) {
  if constexpr (std::is_final_v<T>) {
    static_assert(std::is_same_v<decltype(&T::ClassTag), const void* (T::*)() const>,
                  "a final component class names itself with IM_COMPONENT");
    return c->ClassTag() == &classTag<std::remove_cv_t<T>> ? static_cast<T*>(c) : nullptr;
  } else {
    return dynamic_cast<T*>(c);
  }
}

// Copying and naming for a concrete component class.
#define IM_COMPONENT(Class)                                                   \
 public:                                                                      \
  std::unique_ptr<::eng::Component> Clone() const override {                  \
    return std::make_unique<Class>(*this);                                    \
  }                                                                           \
  void RebuildFrom(const ::eng::Component& src) override {                    \
    ::eng::Component::Rebuild(this, static_cast<const Class&>(src));          \
  }                                                                           \
  std::string_view ClassName() const override { return #Class; }              \
  const void* ClassTag() const override { return &::eng::classTag<Class>; }    \
                                                                              \
 private:

}  // namespace eng
