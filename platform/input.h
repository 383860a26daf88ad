#pragma once
// Input of one frame, filled by the front end before the frame runs.
#include "platform/math.h"

namespace eng {

struct InputState {
  Vec2 pointer;  // logical screen pixels, origin top-left, y down
  bool primaryDown = false;    // went down this frame (a touch is primary)
  bool secondaryDown = false;  // went down this frame
  bool primaryUp = false;      // released this frame
  bool primaryHeld = false;    // pointer follows the finger or mouse while held
  bool backReleased = false;   // back key (Escape) released this frame
  bool leftPressed = false;    // the left arrow key went down this frame
  bool rightPressed = false;   // the right arrow key went down this frame
  float wheel = 0;             // wheel steps this frame; positive turns away from the player
  void BeginFrame() {
    primaryDown = secondaryDown = primaryUp = backReleased = leftPressed = rightPressed = false;
    wheel = 0;
  }
};

// The current world's input of this frame.
InputState& Input();

}  // namespace eng
