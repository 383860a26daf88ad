/*
 * Tells whether there is a display for a window, and writes screenshots without needing one.
 * SaveScreenshot takes the shared offscreen target from Shots, paints the world into its surface
 * through a software renderer and writes that surface as a PNG. The target is made on first use
 * and then kept.
 */
#include <SDL.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "platform/backends/front_end.h"
#include "platform/backends/sdl/png_file.h"
#include "platform/backends/sdl/sdl_canvas.h"
#include "platform/backends/sdl/sdl_window.h"
#include "platform/log.h"

namespace eng {

// Goes by the environment alone: a driver of offscreen or dummy means no even when DISPLAY is set,
// and an empty DISPLAY counts as unset.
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
constexpr int kLogicalW = 720, kLogicalH = 1280;

struct ShotTarget {
  SDL_Surface* surface = nullptr;
  SDL_Renderer* renderer = nullptr;
  std::unique_ptr<SdlCanvas> canvas;
  std::string fontPath;
};

// Returns null when the surface or renderer cannot be made; shots then stays null, so the next
// call tries again.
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
  // Another font needs another canvas, whose caches start empty; the surface and renderer are
  // kept.
  if (!shots->canvas || shots->fontPath != fontPath) {
    shots->canvas.reset();
    shots->canvas = std::make_unique<SdlCanvas>(shots->renderer, fontPath, /*batched=*/true);
    shots->canvas->PaintInto(shots->surface);
    shots->fontPath = fontPath;
  }
  return shots;
}

}  // namespace

bool SaveScreenshot(World& w, const std::string& fontPath, const std::string& path) {
  ShotTarget* shots = Shots(fontPath);
  if (!shots) return false;
  PaintWorld(w, shots->renderer, *shots->canvas);
  // Makes the renderer carry out its queued drawing on the surface, which WritePng reads next.
  SDL_RenderPresent(shots->renderer);
  std::string error;
  const bool ok = WritePng(shots->surface, path, &error);
  if (ok) Log("screenshot written: " + path);
  else Log("screenshot: cannot write " + path + ": " + error);
  return ok;
}

}  // namespace eng
