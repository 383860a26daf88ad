#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>

#include "platform/backends/front_end.h"
#include "platform/backends/sdl/png_file.h"
#include "platform/backends/sdl/sdl_canvas.h"
#include "platform/log.h"
#include "platform/widgets/text_input.h"
#include "platform/world.h"

namespace eng {
namespace {

constexpr int kLogicalW = 720, kLogicalH = 1280;

void EnsureTtf() {
  if (!TTF_WasInit() && TTF_Init() != 0) Log(std::string("Text: ") + TTF_GetError());
}

void Paint(World& w, SDL_Renderer* r, SdlCanvas& canvas) {
  SDL_SetRenderDrawColor(r, 20, 16, 12, 255);
  SDL_RenderClear(r);
  w.Draw(canvas);
  canvas.Flush();
}

}  // namespace

bool DisplayAvailable() {
  const char* driver = std::getenv("SDL_VIDEODRIVER");
  if (driver && (std::string(driver) == "offscreen" || std::string(driver) == "dummy")) return false;
  const char* x = std::getenv("DISPLAY");
  const char* wl = std::getenv("WAYLAND_DISPLAY");
  return (x && *x) || (wl && *wl);
}

namespace {

// One offscreen picture for every screenshot of the run, so that the art and text it made
// for one screenshot serve the next. Kept to the end of the process on purpose.
struct ShotTarget {
  SDL_Surface* surface = nullptr;
  SDL_Renderer* renderer = nullptr;
  std::unique_ptr<SdlCanvas> canvas;
  std::string fontPath;
};

ShotTarget* Shots(const std::string& fontPath) {
  static ShotTarget* shots = nullptr;
  if (!shots) {
    SDL_Surface* surf = SDL_CreateRGBSurfaceWithFormat(0, kLogicalW, kLogicalH, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* r = surf ? SDL_CreateSoftwareRenderer(surf) : nullptr;
    if (!r) {
      Log(std::string("screenshot: ") + SDL_GetError());
      if (surf) SDL_FreeSurface(surf);
      return nullptr;
    }
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
    shots = new ShotTarget{surf, r, nullptr, ""};
  }
  if (!shots->canvas || shots->fontPath != fontPath) {
    shots->canvas.reset();
    shots->canvas = std::make_unique<SdlCanvas>(shots->renderer, fontPath, /*batched=*/true);
    shots->fontPath = fontPath;
  }
  return shots;
}

}  // namespace

bool SaveScreenshot(World& w, const std::string& fontPath, const std::string& path) {
  EnsureTtf();
  ShotTarget* shots = Shots(fontPath);
  if (!shots) return false;
  Paint(w, shots->renderer, *shots->canvas);
  SDL_RenderPresent(shots->renderer);
  std::string error;
  const bool ok = WritePng(shots->surface, path, &error);
  if (ok) Log("screenshot written: " + path);
  else Log("screenshot: cannot write " + path + ": " + error);
  return ok;
}

int RunWindow(World& w, const FrontEndOptions& opt) {
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    Log(std::string("Cannot open a window: ") + SDL_GetError());
    return 1;
  }
  EnsureTtf();
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
  SDL_Window* win = SDL_CreateWindow("Idle Mine", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 540, 960,
                                     SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!win) {
    Log(std::string("Cannot open a window: ") + SDL_GetError());
    return 1;
  }
  SDL_Renderer* r = SDL_CreateRenderer(win, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
  if (!r) r = SDL_CreateRenderer(win, -1, SDL_RENDERER_SOFTWARE);
  if (!r) {
    Log(std::string("Cannot draw in the window: ") + SDL_GetError());
    SDL_DestroyWindow(win);
    return 1;
  }
  SDL_RenderSetLogicalSize(r, kLogicalW, kLogicalH);  // portrait 9:16, letterboxed
  SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
  // Text events only while a field has the focus (a phone shows its keyboard then).
  const auto followFocus = [] {
    if ((TextInput::Focused() != nullptr) != static_cast<bool>(SDL_IsTextInputActive()))
      TextInput::Focused() ? SDL_StartTextInput() : SDL_StopTextInput();
  };
  followFocus();
  {
    SdlCanvas canvas(r, opt.fontPath, /*batched=*/true);
    bool focused = true;
    w.QueueFocus(true);  // the first focus gain comes right after launch
    Uint64 last = SDL_GetPerformanceCounter();
    const Uint64 started = last;
    SDL_RendererInfo info{};
    const std::string rendererName = SDL_GetRendererInfo(r, &info) == 0 && info.name ? info.name : "?";
    bool running = true;
    while (running && !w.quitRequested()) {
      InputState& in = w.input();
      SDL_Event e;
      while (SDL_PollEvent(&e)) {
        switch (e.type) {
          case SDL_QUIT: running = false; break;
          case SDL_RENDER_TARGETS_RESET:
          case SDL_RENDER_DEVICE_RESET:
            canvas.DropTextures();  // their pixels may be gone; they are made again as drawn
            break;
          case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED && !focused) {
              focused = true;
              w.QueueFocus(true);
            } else if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST && focused) {
              focused = false;
              w.QueueFocus(false);
            }
            break;
          case SDL_MOUSEBUTTONDOWN:
            in.pointer = {static_cast<float>(e.button.x), static_cast<float>(e.button.y)};
            // The bars around the letterboxed picture are not the game's screen: no press.
            if (in.pointer.x < 0 || in.pointer.x >= 720 || in.pointer.y < 0 || in.pointer.y >= 1280) break;
            if (e.button.button == SDL_BUTTON_LEFT) {
              in.primaryDown = in.primaryHeld = true;
            } else if (e.button.button == SDL_BUTTON_RIGHT) {
              in.secondaryDown = true;
            }
            break;
          case SDL_MOUSEBUTTONUP:
            in.pointer = {static_cast<float>(e.button.x), static_cast<float>(e.button.y)};
            if (e.button.button == SDL_BUTTON_LEFT) {
              in.primaryUp = true;
              in.primaryHeld = false;
            }
            break;
          case SDL_MOUSEMOTION:
            in.pointer = {static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)};
            break;
          case SDL_MOUSEWHEEL:
            in.wheel += e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -e.wheel.preciseY : e.wheel.preciseY;
            break;
          case SDL_KEYUP:
            if (e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_AC_BACK) in.backReleased = true;
            break;
          case SDL_KEYDOWN:
            if (TextInput* t = TextInput::Focused()) {
              if (e.key.keysym.sym == SDLK_BACKSPACE) t->Backspace();
              if (e.key.keysym.sym == SDLK_RETURN || e.key.keysym.sym == SDLK_KP_ENTER) t->Blur();
            }
            if (e.key.keysym.sym == SDLK_F12) SaveScreenshot(w, opt.fontPath, "idlemine-screenshot.png");
            if (!e.key.repeat && e.key.keysym.sym == SDLK_LEFT) in.leftPressed = true;
            if (!e.key.repeat && e.key.keysym.sym == SDLK_RIGHT) in.rightPressed = true;
            break;
          case SDL_TEXTINPUT:
            if (TextInput* t = TextInput::Focused()) t->Insert(e.text.text);
            break;
          default: break;
        }
      }
      const Uint64 now = SDL_GetPerformanceCounter();
      float dt = static_cast<float>(static_cast<double>(now - last) / static_cast<double>(SDL_GetPerformanceFrequency()));
      last = now;
      dt = std::clamp(dt, 0.0005f, 0.1f);  // a stall (window drag) must not become a leap
      w.Frame(dt);
      followFocus();
      // The game asks the screen to stay awake while it runs.
      if (w.keepScreenOn == static_cast<bool>(SDL_IsScreenSaverEnabled()))
        w.keepScreenOn ? SDL_DisableScreenSaver() : SDL_EnableScreenSaver();
      Paint(w, r, canvas);
      SDL_RenderPresent(r);
      // Without vsync, keep to about 60 frames a second rather than spin a core.
      const double spent = static_cast<double>(SDL_GetPerformanceCounter() - now) /
                           static_cast<double>(SDL_GetPerformanceFrequency());
      if (spent < 1.0 / 60.0) SDL_Delay(static_cast<Uint32>((1.0 / 60.0 - spent) * 1000.0));
    }
    const double played = static_cast<double>(SDL_GetPerformanceCounter() - started) /
                          static_cast<double>(SDL_GetPerformanceFrequency());
    Log("window: " + std::to_string(w.frameCount()) + " frames in " + std::to_string(static_cast<int>(played)) +
        " s, renderer " + rendererName);
    // Leaving is going to the back for good: components that save on a focus loss save now.
    if (focused) {
      w.QueueFocus(false);
      w.Frame(0.0f);
    }
  }
  SDL_StopTextInput();
  SDL_DestroyRenderer(r);
  SDL_DestroyWindow(win);
  return 0;
}

}  // namespace eng
