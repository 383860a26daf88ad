#pragma once
// SDL's events in the game's terms, for a desktop window and a browser's canvas alike.
#include <SDL.h>

#include "platform/frame_step.h"

namespace eng {

class SdlEventTranslator {
 public:
  // The pointer (a press on the bars around the letterboxed picture is no press), the wheel,
  // the back and arrow keys, typing into the focused text field, and the window's focus (a
  // change only). What is the window's own (quit, a renderer reset, F12) is left to it.
  void Translate(FrameStep& step, const SDL_Event& e);
  bool focused() const { return focused_; }

 private:
  bool focused_ = true;  // the front end gains the focus right after launch
};

}  // namespace eng
