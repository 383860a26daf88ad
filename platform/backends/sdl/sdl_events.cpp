/*
 * Turns SDL events into engine input: pointer, wheel, focus and navigation keys become InputEvents
 * given to the FrameStep, while typed text, Backspace and Enter go straight to the focused
 * TextInput. Translate picks the case by event type and hands buttons and key presses to helpers.
 * The one state kept between events is whether the window has the focus. Event types with no case
 * here are ignored.
 */
#include "platform/backends/sdl/sdl_events.h"

#include "platform/widgets/text_input.h"

namespace eng {
namespace {

using Kind = InputEvent::Kind;

Vec2 At(int x, int y) { return {static_cast<float>(x), static_cast<float>(y)}; }

// Half-open ranges: x = 719 is on the screen, x = 720 is not.
bool OnScreen(Vec2 p) { return p.x >= 0 && p.x < 720 && p.y >= 0 && p.y < 1280; }

void TranslateButton(FrameStep& step, const SDL_MouseButtonEvent& b, bool down) {
  const Vec2 at = At(b.x, b.y);
  // A press counts only on the screen, but a left release is passed on from anywhere, so a drag
  // ending outside still ends. What is left, such as a press on the bars, only moves the pointer.
  if (down && OnScreen(at) && b.button == SDL_BUTTON_LEFT) step.Translate({Kind::PointerDown, at});
  else if (down && OnScreen(at) && b.button == SDL_BUTTON_RIGHT) step.Translate({Kind::SecondaryDown, at});
  else if (!down && b.button == SDL_BUTTON_LEFT) step.Translate({Kind::PointerUp, at});
  else step.Translate({Kind::PointerMove, at});
}

void TranslateKeyDown(FrameStep& step, const SDL_KeyboardEvent& k) {
  if (TextInput* t = TextInput::Focused()) {
    if (k.keysym.sym == SDLK_BACKSPACE) t->Backspace();
    if (k.keysym.sym == SDLK_RETURN || k.keysym.sym == SDLK_KP_ENTER) t->Blur();
  }
  // A held arrow counts once, whereas Backspace above repeats while held.
  if (!k.repeat && k.keysym.sym == SDLK_LEFT) step.Translate({Kind::Left});
  if (!k.repeat && k.keysym.sym == SDLK_RIGHT) step.Translate({Kind::Right});
}

}  // namespace

void SdlEventTranslator::Translate(FrameStep& step, const SDL_Event& e) {
  switch (e.type) {
    case SDL_WINDOWEVENT:
      if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED && !focused_) {
        focused_ = true;
        step.Translate({Kind::FocusGained});
      } else if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST && focused_) {
        focused_ = false;
        step.Translate({Kind::FocusLost});
      }
      break;
    case SDL_MOUSEBUTTONDOWN: TranslateButton(step, e.button, true); break;
    case SDL_MOUSEBUTTONUP: TranslateButton(step, e.button, false); break;
    case SDL_MOUSEMOTION: step.Translate({Kind::PointerMove, At(e.motion.x, e.motion.y)}); break;
    case SDL_MOUSEWHEEL: {
      // A flipped wheel reports the opposite sign, so preciseY = 1 becomes dy = -1.
      const float dy = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -e.wheel.preciseY : e.wheel.preciseY;
      step.Translate({Kind::Wheel, {}, dy});
      break;
    }
    case SDL_KEYUP:
      if (e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_AC_BACK) step.Translate({Kind::Back});
      break;
    case SDL_KEYDOWN: TranslateKeyDown(step, e.key); break;
    case SDL_TEXTINPUT:
      if (TextInput* t = TextInput::Focused()) t->Insert(e.text.text);
      break;
    default: break;
  }
}

}  // namespace eng
