/*
 * Runs the world in an SDL window, one frame at a time. RunWindow opens the window, then repeats
 * Step and Pace until the window is closed, the world asks to quit or the chosen scene is active.
 * Each Step translates the waiting events, advances the world by the clock and paints it through
 * one SdlCanvas. Open must succeed before Step, since it makes the canvas and renderer that Step
 * draws with.
 */
#include "platform/backends/sdl/sdl_window.h"

#include "platform/backends/front_end.h"
#include "platform/log.h"
#include "platform/widgets/text_input.h"
#include "platform/world.h"

namespace eng {
namespace {

constexpr int kLogicalW = 720, kLogicalH = 1280;

double Seconds(Uint64 counter) {
  return static_cast<double>(counter) / static_cast<double>(SDL_GetPerformanceFrequency());
}

// Text events only while a field has the focus (a phone shows its keyboard then).
void FollowTextFocus() {
  // Compared first, so that SDL is called only when the two differ.
  if ((TextInput::Focused() != nullptr) != static_cast<bool>(SDL_IsTextInputActive()))
    TextInput::Focused() ? SDL_StartTextInput() : SDL_StopTextInput();
}

}  // namespace

void PaintWorld(World& w, SDL_Renderer* r, SdlCanvas& canvas) {
  SDL_SetRenderDrawColor(r, 20, 16, 12, 255);
  SDL_RenderClear(r);
  w.Draw(canvas);
  // The canvas is batched, so shapes still queued would miss this frame without the flush.
  canvas.Flush();
}

SdlWindow::SdlWindow(World& w, const FrontEndOptions& opt) : w_(w), opt_(opt), step_(w) {}

SdlWindow::~SdlWindow() { Close(); }

bool SdlWindow::Open() {
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    Log(std::string("Cannot open a window: ") + SDL_GetError());
    return false;
  }
  // A texture takes the scale quality in force when it is created, so this comes before the canvas
  // makes one.
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
  win_ = SDL_CreateWindow("Idle Mine", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 540, 960,
                          SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!win_) {
    Log(std::string("Cannot open a window: ") + SDL_GetError());
    return false;
  }
  renderer_ = SDL_CreateRenderer(win_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
  if (!renderer_) renderer_ = SDL_CreateRenderer(win_, -1, SDL_RENDERER_SOFTWARE);
  if (!renderer_) {
    Log(std::string("Cannot draw in the window: ") + SDL_GetError());
    SDL_DestroyWindow(win_);
    // Close returns early on a null win_, so after this failure it neither logs a session nor
    // tells the world it is leaving.
    win_ = nullptr;
    return false;
  }
  SDL_RenderSetLogicalSize(renderer_, kLogicalW, kLogicalH);  // portrait 9:16, letterboxed
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  FollowTextFocus();
  canvas_ = std::make_unique<SdlCanvas>(renderer_, opt_.fontPath, /*batched=*/true);
  started_ = SDL_GetPerformanceCounter();
  step_.Begin(Seconds(started_));
  SDL_RendererInfo info{};
  rendererName_ = SDL_GetRendererInfo(renderer_, &info) == 0 && info.name ? info.name : "?";
  return true;
}

bool SdlWindow::Running() const { return running_ && !w_.quitRequested(); }

void SdlWindow::Step() {
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    if (e.type == SDL_QUIT) running_ = false;
    // The textures' pixels may be gone; they are made again as they are drawn.
    if (e.type == SDL_RENDER_TARGETS_RESET || e.type == SDL_RENDER_DEVICE_RESET) canvas_->DropTextures();
    events_.Translate(step_, e);
    if (e.type == SDL_KEYDOWN && e.key.keysym.sym == SDLK_F12)
      SaveScreenshot(w_, opt_.fontPath, "idlemine-screenshot.png");
  }
  frameStart_ = SDL_GetPerformanceCounter();
  step_.Run(step_.RealTimeStep(Seconds(frameStart_)));
  FollowTextFocus();
  // The game asks the screen to stay awake while it runs.
  if (w_.keepScreenOn == static_cast<bool>(SDL_IsScreenSaverEnabled()))
    w_.keepScreenOn ? SDL_DisableScreenSaver() : SDL_EnableScreenSaver();
  PaintWorld(w_, renderer_, *canvas_);
  SDL_RenderPresent(renderer_);
}

// Sleeps off what is left of a 60th of a second: after 4 ms of work about 12.67 ms remain, cut to
// 12. If presenting already waited that long for the display, no delay is added.
void SdlWindow::Pace() const {
  const double spent = Seconds(SDL_GetPerformanceCounter() - frameStart_);
  if (spent < 1.0 / 60.0) SDL_Delay(static_cast<Uint32>((1.0 / 60.0 - spent) * 1000.0));
}

// RunWindow calls this and the destructor calls it again; the null win_ makes the second call do
// nothing.
void SdlWindow::Close() {
  if (!win_) return;
  const double played = Seconds(SDL_GetPerformanceCounter() - started_);
  Log("window: " + std::to_string(w_.frameCount()) + " frames in " + std::to_string(static_cast<int>(played)) +
      " s, renderer " + rendererName_);
  // Leaving is going to the back for good: components that save on a focus loss save now.
  if (events_.focused()) step_.Leave();
  // The canvas goes first, because its textures belong to the renderer destroyed below.
  canvas_.reset();
  SDL_StopTextInput();
  SDL_DestroyRenderer(renderer_);
  SDL_DestroyWindow(win_);
  renderer_ = nullptr;
  win_ = nullptr;
}

int RunWindow(World& w, const FrontEndOptions& opt) {
  SdlWindow window(w, opt);
  if (!window.Open()) return 1;
  while (window.Running()) {
    window.Step();
    // Tested after Step, so the frame that reached the scene has already been presented.
    if (!opt.quitOnScene.empty() && w.activeScene() == opt.quitOnScene) break;
    window.Pace();
  }
  window.Close();
  return 0;
}

}  // namespace eng
