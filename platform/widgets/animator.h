#pragma once
#include <string>
#include <string_view>

#include "platform/component.h"

namespace eng {

// Plays an animation state by name; the drawing reads the state and how long it has run.
class Animator final : public Component {
  IM_COMPONENT(Animator)
 public:
  explicit Animator(std::string initial = "Walk") : state(std::move(initial)) {}
  std::string state;
  double stateStart = 0;
  // The name is copied into the state's own room: playing a state again asks nothing of
  // the heap.
  void Play(std::string_view name);
};

}  // namespace eng
