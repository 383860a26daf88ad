/*
 * Play restarts the state's time, even when that state is already playing.
 */
#include "platform/widgets/animator.h"

#include "platform/clock.h"
#include "platform/scene_objects.h"

namespace eng {

void Animator::Play(std::string_view name) {
  state.assign(name);
  stateStart = HasWorld() ? GameTime() : 0;
}

}  // namespace eng
