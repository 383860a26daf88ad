#include "platform/backends/web/web_front_end.h"

#include <SDL.h>
#include <emscripten.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>

#include "platform/backends/sdl/mixer_audio.h"
#include "platform/backends/sdl/sdl_canvas.h"
#include "platform/backends/sdl/sdl_events.h"
#include "platform/frame_step.h"
#include "platform/log.h"
#include "platform/game_object.h"
#include "platform/widgets/label.h"
#include "platform/widgets/text3d.h"
#include "platform/widgets/text_input.h"
#include "platform/world.h"

namespace eng {
namespace {

constexpr int kLogicalW = 720, kLogicalH = 1280;
constexpr int kTimedFrames = 120;

struct Loop {
  World* world = nullptr;
  std::unique_ptr<FrameStep> step;  // the frame as every front end runs it
  SdlEventTranslator events;
  SDL_Renderer* renderer = nullptr;
  std::unique_ptr<SdlCanvas> canvas;
  bool hidden = false;
  bool audioTried = false;
  bool firstFrameTold = false;
  TextInput* textField = nullptr;  // the one the page's field is following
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
  // The page's visibility is the game's focus (idlemine_page_hidden and _shown, called at
  // once, since no frame runs in a hidden tab); the window's blur and focus would say it twice.
  if (e.type == SDL_WINDOWEVENT) return;
  if (e.type == SDL_MOUSEBUTTONDOWN || e.type == SDL_FINGERDOWN || e.type == SDL_KEYDOWN) OpenAudioOnFirstPress(l);
  l.events.Translate(*l.step, e);
}

void Paint(Loop& l) {
  SDL_SetRenderDrawColor(l.renderer, 20, 16, 12, 255);
  SDL_RenderClear(l.renderer);
  l.world->Draw(*l.canvas);
  l.canvas->Flush();
  SDL_RenderPresent(l.renderer);
}

// A text field of the game takes its text from a field of the page, which brings up a
// phone's keyboard (a canvas cannot) and takes the desktop's keys and pastes.
void FollowTextField(Loop& l) {
  TextInput* t = TextInput::Focused();
  if (t == l.textField) return;
  l.textField = t;
  EM_ASM({ if (Module.idlemineTextField) Module.idlemineTextField($0, UTF8ToString($1), $2, $3); },
         t ? 1 : 0, t ? t->text.c_str() : "", t && t->password ? 1 : 0, t ? static_cast<int>(t->maxLength) : 0);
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
  const bool going = l.step->Run(l.step->RealTimeStep(began / 1000.0));
  FollowTextField(l);
  Paint(l);
  l.stepMs[l.steps++ % kTimedFrames] = emscripten_get_now() - began;
  PersistSave();
  if (!going) {
    // A page cannot close itself: the game stops, saved, and says so.
    l.step->Leave();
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
  g_loop->step = std::make_unique<FrameStep>(w);
  g_loop->step->Begin(emscripten_get_now() / 1000.0);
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
  l->step->Translate({eng::InputEvent::Kind::FocusLost});
  l->step->Run(0.0f);
  EM_ASM({ if (Module.idleminePersist) Module.idleminePersist(true); });
}

// The page's text field changed: the focused game field takes its text (within its rules:
// length, no control characters) and tells back what it holds.
EMSCRIPTEN_KEEPALIVE const char* idlemine_set_text(const char* text) {
  static std::string out;
  out.clear();
  if (eng::TextInput* t = eng::TextInput::Focused()) {
    t->text.clear();
    t->Insert(text);
    out = t->text;
  }
  return out.c_str();
}

// Return in the page's text field.
EMSCRIPTEN_KEEPALIVE void idlemine_text_done() {
  if (eng::TextInput* t = eng::TextInput::Focused()) t->Blur();
}

// The phone's back gesture (the page's history): the game's back key.
EMSCRIPTEN_KEEPALIVE void idlemine_back() {
  if (eng::g_loop) eng::g_loop->step->Translate({eng::InputEvent::Kind::Back});
}

EMSCRIPTEN_KEEPALIVE void idlemine_page_shown() {
  eng::Loop* l = eng::g_loop;
  if (!l || !l->hidden) return;
  l->hidden = false;
  l->step->Translate({eng::InputEvent::Kind::FocusGained});
  l->step->RealTimeStep(emscripten_get_now() / 1000.0);  // the time away is no frame's step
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

// What the page's tests look at: an object by name or path, as "active<TAB>x<TAB>y<TAB>text"
// with its centre in the game's 720 x 1280 pixels; empty when there is none. The tests tap
// that point through the browser, as a player would.
EMSCRIPTEN_KEEPALIVE const char* idlemine_object(const char* nameOrPath) {
  static std::string out;
  out.clear();
  eng::Loop* l = eng::g_loop;
  eng::GameObject* o = l ? l->world->FindByNameOrPath(nameOrPath) : nullptr;
  if (!o) return out.c_str();
  const eng::Vec3 p = o->WorldPosition();
  std::string text;
  if (auto* label = o->GetComponent<eng::Label>()) text = label->text;
  else if (auto* t = o->GetComponent<eng::Text3D>()) text = t->text;
  else if (auto* t = o->GetComponent<eng::TextInput>()) text = t->text;
  out = std::string(o->activeInHierarchy() ? "1" : "0") + "\t" + std::to_string(360.0f + p.x) + "\t" +
        std::to_string(640.0f - p.y) + "\t" + text;
  return out.c_str();
}

// Every text on the screen (active labels), one "path<TAB>text" a line.
EMSCRIPTEN_KEEPALIVE const char* idlemine_texts() {
  static std::string out;
  out.clear();
  eng::Loop* l = eng::g_loop;
  if (!l) return out.c_str();
  std::function<void(const eng::GameObject&)> walk = [&](const eng::GameObject& o) {
    if (!o.activeInHierarchy()) return;
    if (auto* label = o.GetComponent<eng::Label>(); label && !label->text.empty())
      out += o.Path() + "\t" + label->text + "\n";
    for (auto& ch : o.children()) walk(*ch);
  };
  walk(*l->world->sceneRoot());
  walk(*l->world->persistentRoot());
  return out.c_str();
}
}
