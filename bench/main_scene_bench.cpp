// Cost of one main-scene frame with the units walking, and headless play speed.
#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <fstream>

#include "bench/map_store.h"
#include "core/save_keys.h"
#include "platform/heap_tuning.h"
#include "platform/log.h"
#include "platform/world.h"
#include "shell/scene_registry.h"

namespace {

constexpr float kFrame = 1.0f / 60;

void SeedSave(eng::PrefStore& p, int units, bool holdings) {
  p.SetString(keys::kInstall, "1");
  p.SetString(keys::kMyGold, "1");
  p.SetString(keys::kMyGoldB, "0");
  p.SetString(keys::kMyRuby, "1");
  p.SetString(keys::kMyLevelLong, "1");
  for (const char* k : keys::kStatLevels) p.SetInt(k, 1);
  for (const char* k : {keys::kBuffEarnGoldUp, keys::kBuffLvupGoldDown, keys::kRebirthLv}) p.SetInt(k, 1);
  p.SetInt(keys::kUnitCount, units);
  p.SetInt(keys::kUnitSpeed, 50);
  if (holdings) {
    for (int n = 0; n < 7; ++n) {
      p.SetInt(keys::Indexed(keys::kBuildingLv, n), 20);
      p.SetInt(keys::Indexed(keys::kKingdomLv, n), 20);
    }
    p.SetString(keys::kInstallConquest, "1");
    for (int n = 0; n < 5; ++n) {
      p.SetInt(keys::Indexed(keys::kConquestLv, n), 3);
      p.SetString(keys::Indexed(keys::kConquestContryCount, n), "0");
    }
  }
}

std::unique_ptr<eng::World> MainWorld(std::unique_ptr<eng::PrefStore> store, int units, bool holdings) {
  eng::KeepFreedMemory();  // as the program does
  eng::SetLogToStderr(false);
  SeedSave(*store, units, holdings);
  auto w = std::make_unique<eng::World>(std::move(store), 42);
  shell::RegisterGameScenes(*w);
  w->LoadSceneNow(shell::kStartupScene);
  // Every unit spawned (at most 0.5 s each after the first second) and walking.
  const int frames = static_cast<int>((1.5 + 0.5 * std::min(units, 100)) * 60);
  for (int i = 0; i < frames; ++i) w->Frame(kFrame);
  eng::ClearLogLines();
  return w;
}

void BM_MainSceneFrame(benchmark::State& state) {
  auto w = MainWorld(std::make_unique<MapStore>(), static_cast<int>(state.range(0)), state.range(1) != 0);
  const long long writes0 = w->prefs().WriteCount();
  const double t0 = w->time();
  for (auto _ : state) w->Frame(kFrame);
  state.counters["units"] = static_cast<double>(w->FindWithTag("Hero").size());
  state.counters["store_writes_per_game_s"] =
      static_cast<double>(w->prefs().WriteCount() - writes0) / std::max(1e-9, w->time() - t0);
}
BENCHMARK(BM_MainSceneFrame)
    ->Args({0, 0})
    ->Args({25, 0})
    ->Args({50, 0})
    ->Args({100, 0})
    ->Args({100, 1})
    ->Unit(benchmark::kMicrosecond);

long ResidentKb() {
  std::ifstream in("/proc/self/status");
  std::string line;
  while (std::getline(in, line))
    if (line.rfind("VmRSS:", 0) == 0) return std::stol(line.substr(6));
  return 0;
}

// Ten minutes of game with 100 units, as fast as it runs: a ratio of game time to real time.
void BM_HeadlessTenMinutes(benchmark::State& state) {
  const bool file = state.range(0) != 0;
  const bool holdings = state.range(1) != 0;
  for (auto _ : state) {
    std::string err;
    const std::string path = "/tmp/idlemine-bench-" + std::to_string(getpid()) + ".sqlite3";
    std::remove(path.c_str());
    auto store = file ? eng::OpenSqliteStore(path, &err) : eng::OpenSqliteStore(":memory:", &err);
    auto w = MainWorld(std::move(store), 100, holdings);
    const auto t0 = std::chrono::steady_clock::now();
    const double g0 = w->time();
    const long long writes0 = w->prefs().WriteCount();
    for (int i = 0; i < 600 * 60; ++i) w->Frame(kFrame);
    const double real = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    state.counters["x_real_time"] = (w->time() - g0) / real;
    state.counters["store_writes_per_game_s"] = static_cast<double>(w->prefs().WriteCount() - writes0) / (w->time() - g0);
    std::remove(path.c_str());
  }
}
BENCHMARK(BM_HeadlessTenMinutes)->Args({0, 0})->Args({0, 1})->Args({1, 1})->Iterations(1)->Unit(benchmark::kSecond);

// Resident size after 1 and after 30 game minutes: effect and monster copies must not pile up.
void BM_ResidentGrowth(benchmark::State& state) {
  for (auto _ : state) {
    auto w = MainWorld(std::make_unique<MapStore>(), 100, true);
    for (int i = 0; i < 60 * 60; ++i) w->Frame(kFrame);
    const long after1 = ResidentKb();
    const size_t objects1 = w->ObjectCount();
    for (int i = 0; i < 29 * 60 * 60; ++i) w->Frame(kFrame);
    state.counters["rss_kb_1min"] = static_cast<double>(after1);
    state.counters["rss_kb_30min"] = static_cast<double>(ResidentKb());
    state.counters["objects_1min"] = static_cast<double>(objects1);
    state.counters["objects_30min"] = static_cast<double>(w->ObjectCount());
  }
}
BENCHMARK(BM_ResidentGrowth)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace

#include <SDL.h>
#include <SDL_ttf.h>

#include "platform/backends/sdl/sdl_canvas.h"

namespace {

// Drawing one frame of the main screen with 100 units into a software renderer (the slowest
// renderer the game runs on; a window's GPU renderer only draws faster).
void BM_DrawMainScreen(benchmark::State& state) {
  if (!TTF_WasInit()) TTF_Init();
  auto w = MainWorld(std::make_unique<MapStore>(), static_cast<int>(state.range(0)), true);
  SDL_Surface* surf = SDL_CreateRGBSurfaceWithFormat(0, 720, 1280, 32, SDL_PIXELFORMAT_RGBA32);
  SDL_Renderer* r = SDL_CreateSoftwareRenderer(surf);
  {
    eng::SdlCanvas canvas(r, shell::FontPath(), true);
    for (auto _ : state) {
      w->Frame(kFrame);
      SDL_RenderClear(r);
      w->Draw(canvas);
      canvas.Flush();
    }
  }
  SDL_DestroyRenderer(r);
  SDL_FreeSurface(surf);
}
BENCHMARK(BM_DrawMainScreen)->Arg(0)->Arg(100)->Unit(benchmark::kMillisecond);

}  // namespace
