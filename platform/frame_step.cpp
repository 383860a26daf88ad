/*
 * Gathers platform events into the world's input and then runs the world's frame on them. Pointer,
 * wheel and key events write straight into the InputState, while focus changes go to the world's
 * own queue. Begin comes before the first RealTimeStep, since it sets the time from which that
 * step is measured.
 */
#include "platform/frame_step.h"

#include <algorithm>

#include "platform/world.h"

namespace eng {

void TranslateEvent(World& w, const InputEvent& e) {
  InputState& in = w.input();
  switch (e.kind) {
    case InputEvent::Kind::PointerDown:
      in.pointer = e.at;
      in.primaryDown = in.primaryHeld = true;
      break;
    case InputEvent::Kind::PointerUp:
      in.pointer = e.at;
      in.primaryUp = true;
      in.primaryHeld = false;
      break;
    case InputEvent::Kind::Tap:
      in.pointer = e.at;
      in.primaryDown = in.primaryUp = true;
      break;
    case InputEvent::Kind::PointerMove: in.pointer = e.at; break;
    case InputEvent::Kind::SecondaryDown:
      in.pointer = e.at;
      in.secondaryDown = true;
      break;
    // Wheel steps add up, so two events of 1 before the same frame give 2.
    case InputEvent::Kind::Wheel: in.wheel += e.amount; break;
    case InputEvent::Kind::Back: in.backReleased = true; break;
    case InputEvent::Kind::Left: in.leftPressed = true; break;
    case InputEvent::Kind::Right: in.rightPressed = true; break;
    case InputEvent::Kind::FocusGained: w.QueueFocus(true); break;
    case InputEvent::Kind::FocusLost: w.QueueFocus(false); break;
  }
}

void FrameStep::Begin(double nowSeconds) {
  last_ = nowSeconds;
  w_.QueueFocus(true);
}

float FrameStep::RealTimeStep(double nowSeconds) {
  const float dt = static_cast<float>(nowSeconds - last_);
  last_ = nowSeconds;
  // A clock that stands still gives 0.0005 and a stall of 3 s gives 0.1. The rest of the stall is
  // dropped, since last_ has already moved to the present.
  return std::clamp(dt, 0.0005f, 0.1f);
}

bool FrameStep::Run(float dt) {
  w_.Frame(dt);
  return !w_.quitRequested();
}

void FrameStep::Leave() {
  w_.QueueFocus(false);
  w_.Frame(0.0f);
}

}  // namespace eng
