#include "platform/backends/web/web_front_end.h"

#include <SDL.h>
#include <SDL_ttf.h>
#include <emscripten.h>

#include <algorithm>
#include <memory>
#include <string>

#include "platform/backends/sdl/mixer_audio.h"
#include "platform/backends/sdl/sdl_canvas.h"
#include "platform/log.h"
#include "platform/widgets/text_input.h"

namespace eng {
namespace {

constexpr int kLogicalW = 720, kLogicalH = 1280;
constexpr int kTimedFrames = 120;

struct Loop {
  World* world = nullptr;
  SDL_Renderer* renderer = nullptr;
  std::unique_ptr<SdlCanvas> canvas;
  double last = 0;
  bool hidden = false;
  bool audioTried = false;
  bool firstFrameTold = false;
  // The step's own time, for the page's speed figures (the display rate caps the frames).
  double stepMs[kTimedFrames] = {};
  int steps = 0;
};

Loop* g_loop = nullptr;

// Browsers start sound only after the player has touched the page.
void OpenAudioOnFirstPress(Loop& l) {
  if (l.audioTried) return;
  l.audioTried = true;
  if (auto audio = OpenMixerAudio()) l.world->SetAudio(std::move(audio));
}

void Translate(Loop& l, const SDL_Event& e) {
  InputState& in = l.world->input();
  switch (e.type) {
    case SDL_MOUSEBUTTONDOWN:
      OpenAudioOnFirstPress(l);
      in.pointer = {static_cast<float>(e.button.x), static_cast<float>(e.button.y)};
      if (in.pointer.x < 0 || in.pointer.x >= kLogicalW || in.pointer.y < 0 || in.pointer.y >= kLogicalH) break;
      if (e.button.button == SDL_BUTTON_LEFT) in.primaryDown = in.primaryHeld = true;
      else if (e.button.button == SDL_BUTTON_RIGHT) in.secondaryDown = true;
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
      in.wheel += e.wheel.preciseY;
      break;
    case SDL_KEYUP:
      if (e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_AC_BACK) in.backReleased = true;
      break;
    case SDL_KEYDOWN:
      OpenAudioOnFirstPress(l);
      if (TextInput* t = TextInput::Focused()) {
        if (e.key.keysym.sym == SDLK_BACKSPACE) t->Backspace();
        if (e.key.keysym.sym == SDLK_RETURN || e.key.keysym.sym == SDLK_KP_ENTER) t->Blur();
      }
      if (!e.key.repeat && e.key.keysym.sym == SDLK_LEFT) in.leftPressed = true;
      if (!e.key.repeat && e.key.keysym.sym == SDLK_RIGHT) in.rightPressed = true;
      break;
    case SDL_TEXTINPUT:
      if (TextInput* t = TextInput::Focused()) t->Insert(e.text.text);
      break;
    default: break;
  }
}

void Paint(Loop& l) {
  SDL_SetRenderDrawColor(l.renderer, 20, 16, 12, 255);
  SDL_RenderClear(l.renderer);
  l.world->Draw(*l.canvas);
  l.canvas->Flush();
  SDL_RenderPresent(l.renderer);
}

// The page keeps the save folder in IndexedDB: it copies what changed after each frame.
void PersistSave() {
  EM_ASM({ if (Module.idleminePersist) Module.idleminePersist(false); });
}

void Step(void* arg) {
  Loop& l = *static_cast<Loop*>(arg);
  const double began = emscripten_get_now();
  SDL_Event e;
  while (SDL_PollEvent(&e)) Translate(l, e);
  float dt = static_cast<float>((began - l.last) / 1000.0);
  l.last = began;
  dt = std::clamp(dt, 0.0005f, 0.1f);  // a tab in the background resumes, it does not leap
  l.world->Frame(dt);
  if ((TextInput::Focused() != nullptr) != static_cast<bool>(SDL_IsTextInputActive()))
    TextInput::Focused() ? SDL_StartTextInput() : SDL_StopTextInput();
  Paint(l);
  l.stepMs[l.steps++ % kTimedFrames] = emscripten_get_now() - began;
  PersistSave();
  if (l.world->quitRequested()) {
    // A page cannot close itself: the game stops, saved, and says so.
    l.world->QueueFocus(false);
    l.world->Frame(0.0f);
    emscripten_cancel_main_loop();
    EM_ASM({
      if (Module.idleminePersist) Module.idleminePersist(true);
      if (window.idlemineStop) window.idlemineStop('The game is saved. You can close this tab.');
    });
    return;
  }
  if (!l.firstFrameTold) {
    l.firstFrameTold = true;
    EM_ASM({ if (Module.idlemineFirstFrame) Module.idlemineFirstFrame(); });
  }
}

}  // namespace

int RunInBrowser(World& w, const FrontEndOptions& opt) {
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    Log(std::string("Cannot open the canvas: ") + SDL_GetError());
    return 1;
  }
  if (!TTF_WasInit() && TTF_Init() != 0) Log(std::string("Text: ") + TTF_GetError());
  // The page scales the canvas to the screen (with bars); its pixels stay the game's.
  SDL_SetHint(SDL_HINT_EMSCRIPTEN_KEYBOARD_ELEMENT, "#canvas");
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "1");
  SDL_Window* win = SDL_CreateWindow("Idle Mine", 0, 0, kLogicalW, kLogicalH, 0);
  if (!win) {
    Log(std::string("Cannot open the canvas: ") + SDL_GetError());
    return 1;
  }
  SDL_Renderer* r = SDL_CreateRenderer(win, -1, SDL_RENDERER_ACCELERATED);
  if (!r) r = SDL_CreateRenderer(win, -1, SDL_RENDERER_SOFTWARE);
  if (!r) {
    Log(std::string("Cannot draw in the canvas: ") + SDL_GetError());
    return 1;
  }
  SDL_RendererInfo info{};
  Log(std::string("renderer ") + (SDL_GetRendererInfo(r, &info) == 0 && info.name ? info.name : "?"));
  SDL_RenderSetLogicalSize(r, kLogicalW, kLogicalH);
  SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
  SDL_StopTextInput();
  g_loop = new Loop;  // for the page's whole life
  g_loop->world = &w;
  g_loop->renderer = r;
  g_loop->canvas = std::make_unique<SdlCanvas>(r, opt.fontPath, /*batched=*/true);
  g_loop->last = emscripten_get_now();
  w.QueueFocus(true);
  emscripten_set_main_loop_arg(Step, g_loop, 0, false);
  return 0;
}

}  // namespace eng

// Called by the page.
extern "C" {

// The tab went to the background or is being closed: the world loses the focus now (its
// components save on that), and the save is copied to IndexedDB at once, since no frame
// comes while the tab is hidden.
EMSCRIPTEN_KEEPALIVE void idlemine_page_hidden() {
  eng::Loop* l = eng::g_loop;
  if (!l || l->hidden) return;
  l->hidden = true;
  l->world->QueueFocus(false);
  l->world->Frame(0.0f);
  EM_ASM({ if (Module.idleminePersist) Module.idleminePersist(true); });
}

// The phone's back gesture (the page's history): the game's back key.
EMSCRIPTEN_KEEPALIVE void idlemine_back() {
  if (eng::g_loop) eng::g_loop->world->input().backReleased = true;
}

EMSCRIPTEN_KEEPALIVE void idlemine_page_shown() {
  eng::Loop* l = eng::g_loop;
  if (!l || !l->hidden) return;
  l->hidden = false;
  l->world->QueueFocus(true);
  l->last = emscripten_get_now();
}

// The mean time of the last frames' steps in milliseconds (events, update, drawing).
EMSCRIPTEN_KEEPALIVE double idlemine_step_ms() {
  eng::Loop* l = eng::g_loop;
  if (!l || l->steps == 0) return 0;
  const int n = std::min(l->steps, eng::kTimedFrames);
  double sum = 0;
  for (int i = 0; i < n; ++i) sum += l->stepMs[i];
  return sum / n;
}

EMSCRIPTEN_KEEPALIVE double idlemine_frames() { return eng::g_loop ? eng::g_loop->world->frameCount() : 0; }
}
