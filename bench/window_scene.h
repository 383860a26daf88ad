#pragma once
// A real window with SDL's software renderer, as the game opens it (540 x 960, logical
// 720 x 1280, letterboxed), and the main scene played in it screen by screen: what the
// player's frame costs from one present to the next. Under a virtual display (Xvfb) or
// SDL's offscreen driver alike.
#include <SDL.h>

#include <time.h>

#include <cmath>
#include <memory>
#include <string>

#include "bench/main_world.h"
#include "bench/map_store.h"
#include "minigame/mini_game.h"
#include "platform/backends/sdl/sdl_canvas.h"
#include "platform/game_object.h"
#include "platform/world.h"
#include "shell/scene_registry.h"

namespace benchwin {

struct Window {
  SDL_Window* window = nullptr;
  SDL_Renderer* renderer = nullptr;
  bool Open() {
    if (window) return renderer != nullptr;
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) return false;
    window = SDL_CreateWindow("bench", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 540, 960, 0);
    if (!window) return false;
    renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    if (!renderer) return false;
    SDL_RenderSetLogicalSize(renderer, 720, 1280);
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    return true;
  }
  void Pump() {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
    }
  }
  // Clear and present nothing: the floor of a frame in this window.
  void EmptyFrame() {
    Pump();
    SDL_SetRenderDrawColor(renderer, 20, 16, 12, 255);
    SDL_RenderClear(renderer);
    SDL_RenderPresent(renderer);
  }
};

inline Window& TheWindow() {
  static Window w;
  return w;
}

// The screens measured: the main screen, each panel its tab or opener shows, a bout of the
// mini game kept going by a player who turns toward the nearest monster, and the
// statistics over the options.
enum class Screen {
  Main,
  Shop,
  Buildings,
  Kingdoms,
  Conquest,
  Rebirth,
  Achievements,
  Options,
  MiniGame,
  Statistics,
  kCount
};

inline const char* ScreenName(Screen s) {
  static const char* names[] = {"main",    "shop",         "buildings", "kingdoms",  "conquest",
                                "rebirth", "achievements", "options",   "mini_game", "statistics"};
  return names[static_cast<int>(s)];
}

inline const char* Opener(Screen s) {
  switch (s) {
    case Screen::Shop: return "Bn_OpenShop";
    case Screen::Buildings: return "Bn_OpenBuildingPanel";
    case Screen::Kingdoms: return "Bn_OpenKingdomPanel";
    case Screen::Conquest: return "Bn_OpenConquestPanel";
    case Screen::Rebirth: return "Bn_OpenRebirthPanel";
    case Screen::Achievements: return "Bn_OpenAchievePanel";
    case Screen::Options: return "Bn_OpenOptionPanel";
    case Screen::MiniGame: return "Bn_OpenMiniGamePanel";
    case Screen::Statistics: return "Bn_OpenOptionPanel";  // and then its statistics button
    default: return nullptr;
  }
}

// Opens the screen's panel as the player does: its opener pressed (for the statistics, the
// options and then their statistics button, once the options are up).
inline void OpenScreen(eng::World& w, Screen s) {
  if (const char* o = Opener(s)) w.ClickButton(w.Find(o));
  if (s != Screen::Statistics) return;
  for (int i = 0; i < 30; ++i) w.Frame(benchmain::kFrame);
  w.ClickButton(w.Find("Bn_OpenStatisticsPanel"));
}

class Player {
 public:
  Player(eng::World& w, Screen s) : w_(w), screen_(s) {
    OpenScreen(w_, s);
    for (int i = 0; i < 60; ++i) w_.Frame(benchmain::kFrame);  // the panel's tween is over
    if (s == Screen::MiniGame) game_ = w_.Find("MiniGame")->GetComponent<MiniGame>();
  }
  // One frame of play: in a bout, a turn toward the nearest monster, a new bout when one ends.
  void Frame(float dt) {
    if (game_) Steer();
    w_.Frame(dt);
  }
  int bouts = 0;

 private:
  void Steer() {
    if (!game_->_onGame) {
      eng::GameObject* start = w_.Find("Bn_MiniGameStart");
      if (start && start->activeInHierarchy() && w_.ClickButton(start)) ++bouts;
      return;
    }
    eng::GameObject* hero = game_->_heroBox.get();
    if (!hero) return;
    const float hx = hero->WorldPosition().x;
    float best = 1e9f, side = 0;
    // The monsters walk in the hero's arena: looked for there, as the player's eye would,
    // without a list made each frame (the count of the game's allocations is this frame's).
    for (const auto& child : hero->parent()->children()) {
      const eng::GameObject* m = child.get();
      if (m->tag != MiniGame::kMonsterTag || !m->activeInHierarchy()) continue;
      const float dx = m->WorldPosition().x - hx;
      if (std::abs(dx) < best) best = std::abs(dx), side = dx;
    }
    if (side != 0) game_->HeroTurn(side > 0 ? 1 : 0);
  }
  eng::World& w_;
  Screen screen_;
  MiniGame* game_ = nullptr;
};

inline void Paint(eng::World& w, SDL_Renderer* r, eng::SdlCanvas& canvas) {
  SDL_SetRenderDrawColor(r, 20, 16, 12, 255);
  SDL_RenderClear(r);
  w.Draw(canvas);
  canvas.Flush();
}

// The machine is shared and often loaded past its cores: a frame is timed by the processor
// time of this thread (what the frame itself costs), not by the wall clock, which would
// count the time the thread waited for a core.
inline double CpuNow() {
  timespec ts{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
  return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9;
}

}  // namespace benchwin
