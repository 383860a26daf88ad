#include "platform/widgets/animator.h"

#include "platform/clock.h"
#include "platform/world.h"

namespace eng {

void Animator::Play(const std::string& name) {
  state = name;
  stateStart = World::HasCurrent() ? GameTime() : 0;
}

}  // namespace eng
