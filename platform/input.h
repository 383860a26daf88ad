#pragma once
// Input of one frame, filled by the front end before the frame runs.
#include "platform/math.h"

namespace eng {

struct InputState {
  Vec2 pointer;  // logical screen pixels, origin top-left, y down
  bool primaryDown = false;    // went down this frame (a touch is primary)
  bool secondaryDown = false;  // went down this frame
  bool primaryUp = false;      // released this frame
  bool primaryHeld = false;
  bool backReleased = false;   // back key (Escape) released this frame
  void BeginFrame() {
    primaryDown = secondaryDown = primaryUp = backReleased = false;
  }
};

}  // namespace eng
