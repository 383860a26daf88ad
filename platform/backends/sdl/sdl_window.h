#pragma once
// The game's desktop window: opened once, then one Step a frame, paced to about 60 frames a
// second when the display gives no vsync (RunWindow drives it until the player quits).
#include <SDL.h>

#include <memory>
#include <string>

#include "platform/backends/sdl/sdl_canvas.h"
#include "platform/backends/sdl/sdl_events.h"
#include "platform/frame_step.h"

namespace eng {

struct FrontEndOptions;
class World;

// The picture of a frame: the background, then the world, flushed into the renderer.
void PaintWorld(World& w, SDL_Renderer* r, SdlCanvas& canvas);

class SdlWindow {
 public:
  SdlWindow(World& w, const FrontEndOptions& opt);
  ~SdlWindow();
  SdlWindow(const SdlWindow&) = delete;
  SdlWindow& operator=(const SdlWindow&) = delete;

  // False (with the reason logged) when no window or renderer can be made.
  bool Open();
  // Until the player closes the window or the game quits.
  bool Running() const;
  // One frame: the events since the last, the world's frame, the picture shown.
  void Step();
  // Without vsync, waits out the rest of the frame's 1/60 s rather than spin a core.
  void Pace() const;
  // The last frame of no time with the focus lost (when it was had), then the window goes.
  void Close();

 private:
  World& w_;
  const FrontEndOptions& opt_;
  FrameStep step_;
  SdlEventTranslator events_;
  SDL_Window* win_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  std::unique_ptr<SdlCanvas> canvas_;
  std::string rendererName_;
  Uint64 started_ = 0, frameStart_ = 0;
  bool running_ = true;
};

}  // namespace eng
