#pragma once
// One frame as every front end runs it. The window's paced loop, the headless runner's fixed
// 1/60 s steps and a browser's frame callback each drive the same FrameStep: the platform's
// events go through one translator into the world's input (as they come, before the frame),
// then the world runs its frame.
#include <cstdint>

#include "platform/math.h"

namespace eng {

class World;

// An event of the platform in the game's terms: a window's SDL events, a headless script's
// lines and a browser's events all become these. Points are logical screen pixels, origin
// top-left, y down.
struct InputEvent {
  enum class Kind {
    PointerDown,    // the primary button or a finger went down (and is held)
    PointerUp,      // it was released
    Tap,            // down and up within one frame (a script's tap); a hold goes on
    PointerMove,
    SecondaryDown,  // the secondary button went down
    Wheel,          // `amount` steps; positive turns away from the player
    Back,           // the back key was released
    Left,           // the left arrow key went down
    Right,          // the right arrow key went down
    FocusGained,
    FocusLost,
  };
  Kind kind;
  Vec2 at{};  // where the pointer is (all pointer kinds)
  float amount = 0;
};

// The one translator of platform events into the world's input of the coming frame.
void TranslateEvent(World& w, const InputEvent& e);

class FrameStep {
 public:
  explicit FrameStep(World& w) : w_(w) {}
  World& world() { return w_; }

  // The first focus gain, right after launch; `nowSeconds` starts the real-time clock.
  void Begin(double nowSeconds = 0);
  void Translate(const InputEvent& e) { TranslateEvent(w_, e); }
  // Front ends in real time: the step since the last call (or Begin) on the same clock,
  // kept within 0.5 ms and 0.1 s, so that a stall (a window dragged, a tab in the
  // background) does not become a leap.
  float RealTimeStep(double nowSeconds);
  // The world's frame of dt seconds; false once the game has asked to quit.
  bool Run(float dt);
  // Going to the back for good: a focus loss in a frame of no time, so that the components
  // that save on a focus loss save now.
  void Leave();

 private:
  World& w_;
  double last_ = 0;
};

}  // namespace eng
