#include "platform/widgets/animator.h"

#include "platform/clock.h"
#include "platform/scene_objects.h"

namespace eng {

void Animator::Play(const std::string& name) {
  state = name;
  stateStart = HasWorld() ? GameTime() : 0;
}

}  // namespace eng
