#pragma once
// Operations callable by name with at most one argument. Each component class lists its
// operations once:
//   const MessageTable* Messages() const override {
//     static const MessageTable t{Msg("StateReset", &BuildingState::StateReset)};
//     return &t;
//   }
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <variant>

#include "platform/component.h"
#include "platform/object_ref.h"
#include "platform/routine.h"

namespace eng {

using Arg = std::variant<std::monostate, int, float, std::string, ObjRef>;

int64_t ArgToInt(const Arg& a);
float ArgToFloat(const Arg& a);
std::string ArgToString(const Arg& a);
GameObject* ArgToObject(const Arg& a);

// By value even for a const reference parameter: the converted argument is a temporary.
template <class P>
std::remove_cvref_t<P> ArgAs(const Arg& a) {
  using D = std::remove_cvref_t<P>;
  if constexpr (std::is_same_v<D, bool>) return ArgToInt(a) != 0;
  else if constexpr (std::is_integral_v<D>) return static_cast<D>(ArgToInt(a));
  else if constexpr (std::is_floating_point_v<D>) return static_cast<D>(ArgToFloat(a));
  else if constexpr (std::is_same_v<D, std::string>) return ArgToString(a);
  else if constexpr (std::is_same_v<D, GameObject*>) return ArgToObject(a);
  else static_assert(sizeof(D) == 0, "unsupported message argument type");
}

struct MessageEntry {
  std::string name;
  std::function<void(Component&, const Arg&)> call;
};

template <class T, class R>
MessageEntry Msg(std::string name, R (T::*fn)()) {
  return {std::move(name), [fn](Component& c, const Arg&) {
            auto& self = static_cast<T&>(c);
            if constexpr (std::is_same_v<R, Routine>) self.StartRoutine((self.*fn)());
            else (self.*fn)();
          }};
}

template <class T, class R, class P>
MessageEntry Msg(std::string name, R (T::*fn)(P)) {
  return {std::move(name), [fn](Component& c, const Arg& a) {
            auto& self = static_cast<T&>(c);
            if constexpr (std::is_same_v<R, Routine>) self.StartRoutine((self.*fn)(ArgAs<P>(a)));
            else (self.*fn)(ArgAs<P>(a));
          }};
}

class MessageTable {
 public:
  MessageTable(std::initializer_list<MessageEntry> entries);
  // A derived class's table that extends its base's.
  MessageTable(const MessageTable* base, std::initializer_list<MessageEntry> entries);
  const MessageEntry* Find(std::string_view name) const;

 private:
  struct NameHash {
    using is_transparent = void;
    size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
  };
  std::unordered_map<std::string, MessageEntry, NameHash, std::equal_to<>> map_;
};

// Runs the named operation on every component of obj that has it; logs when none has it
// or the object is missing. Returns whether any component ran it.
bool SendMessage(GameObject* obj, std::string_view message, const Arg& arg = {});
// Same, but silent when no component has the operation (button taps send "OnClick").
bool SendMessageQuiet(GameObject* obj, std::string_view message, const Arg& arg = {});

}  // namespace eng
