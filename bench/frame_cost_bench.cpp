// What a frame of the game logic costs, measured against baselines from the same run:
//   BM_FrameVsEmpty         a main-scene frame (units walking, holdings paying) against a frame
//                           of an empty scene; two goals at 100 units with holdings, each
//                           shown as what it is: an absolute bound, at most 2 us a frame
//                           (`frame_us` over `goal_us`), and a ratio, at most 100 x the
//                           empty frame (`ratio_vs_empty` over `goal_ratio`); the same
//                           from the quickest block of each (`best_frame_us`,
//                           `best_ratio_vs_empty`), which a busy machine disturbs less
//   BM_FrameAllocations     heap allocations per frame once the scene is settled, counted at
//                           malloc for the whole process (SQLite's and SDL's too), with the
//                           frame drawn into SDL's software renderer or not; goal: 0 from the
//                           game's own code (`game_per_frame`), the libraries' shown apart
//   BM_HeadlessFileVsMemory ten game minutes with the store in a file against in memory;
//                           goals: at least 4,000 x real time in memory, the file at most 1.3 x
// (The program's start against a bare program: startup_bench.)
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/main_world.h"
#include "bench/malloc_count.h"
#include "bench/map_store.h"
#include "bench/window_scene.h"

namespace {

using benchmain::kFrame;
using benchmain::MainWorld;
using Clock = std::chrono::steady_clock;

double SecondsSince(Clock::time_point t0) { return std::chrono::duration<double>(Clock::now() - t0).count(); }

std::unique_ptr<eng::PrefStore> MemoryStore() {
  std::string err;
  return eng::OpenSqliteStore(":memory:", &err);
}

// The frame's own cost is measured with the store kept in a map, as BM_MainSceneFrame does;
// with a third argument of 1 both worlds use SQLite's in-memory store instead (the purse
// writes included; the store against bare SQLite is store_bench's).
std::unique_ptr<eng::PrefStore> FrameStore(bool sqlite) {
  if (sqlite) return MemoryStore();
  return std::make_unique<MapStore>();
}

std::unique_ptr<eng::World> EmptyWorld(bool sqlite) {
  eng::SetLogToStderr(false);
  auto w = std::make_unique<eng::World>(FrameStore(sqlite), 42);
  w->RegisterScene("Empty", [](eng::World&) {});
  w->LoadSceneNow("Empty");
  for (int i = 0; i < 60; ++i) w->Frame(kFrame);
  return w;
}

// Frames of each world in turn, a block at a time, so both see the same machine.
void BM_FrameVsEmpty(benchmark::State& state) {
  const int units = static_cast<int>(state.range(0));
  const bool holdings = state.range(1) != 0;
  const bool sqlite = state.range(2) != 0;
  auto main = MainWorld(FrameStore(sqlite), units, holdings);
  auto empty = EmptyWorld(sqlite);
  constexpr int kBlock = 600;
  double mainS = 0, emptyS = 0;
  double bestMainS = 1e9, bestEmptyS = 1e9;  // the quickest block of each
  long long blocks = 0;
  for (auto _ : state) {
    for (int side = 0; side < 2; ++side) {
      const bool isMain = (side == 0) == (blocks % 2 == 0);
      eng::World& w = isMain ? *main : *empty;
      // Each world is the current one while it runs (components reach it through it).
      eng::World::MakeCurrent(&w);
      const auto t0 = Clock::now();
      for (int i = 0; i < kBlock; ++i) w.Frame(kFrame);
      const double s = SecondsSince(t0);
      (isMain ? mainS : emptyS) += s;
      double& best = isMain ? bestMainS : bestEmptyS;
      best = std::min(best, s);
    }
    ++blocks;
  }
  eng::World::MakeCurrent(main.get());
  const double frames = static_cast<double>(blocks) * kBlock;
  const double mainNs = mainS / frames * 1e9, emptyNs = emptyS / frames * 1e9;
  const double walking = static_cast<double>(main->FindWithTag("Hero").size());
  state.counters["frame_us"] = mainNs / 1000;
  state.counters["empty_frame_us"] = emptyNs / 1000;
  state.counters["ratio_vs_empty"] = emptyNs > 0 ? mainNs / emptyNs : 0;
  state.counters["field_objects"] = walking;
  // The quickest block of each world: what the frame costs when no other program took the
  // core meanwhile (on a shared machine the means carry every interruption).
  state.counters["best_frame_us"] = bestMainS / kBlock * 1e6;
  state.counters["best_ratio_vs_empty"] = bestEmptyS > 0 ? bestMainS / bestEmptyS : 0;
  // The goals hold for 100 units with every holding: 2 us, whatever the empty frame costs,
  // and 100 x the empty frame, whatever the machine's speed.
  if (units == 100 && holdings) {
    state.counters["goal_us"] = 2;
    state.counters["goal_ratio"] = 100;
  }
}
BENCHMARK(BM_FrameVsEmpty)
    ->Args({25, 0, 0})
    ->Args({100, 0, 0})
    ->Args({100, 1, 0})
    ->Args({100, 1, 1})
    ->Unit(benchmark::kMillisecond);

// Half an hour of play first, so that the pools and buffers have grown to what the scene
// needs; with drawing, a minute of it drawn too (the text and picture caches filled), then
// the counted frames. Every malloc of the process is counted and charged to the game or to
// the library the game called (`<library>_per_frame`). What is left of the game's are the
// pools' rarer new peaks (more effects at once than ever before).
void BM_FrameAllocations(benchmark::State& state) {
  const bool draw = state.range(2) != 0;
  auto w = MainWorld(MemoryStore(), static_cast<int>(state.range(0)), state.range(1) != 0);
  for (int i = 0; i < 30 * 60 * 60; ++i) w->Frame(kFrame);
  benchwin::Window& win = benchwin::TheWindow();
  std::unique_ptr<eng::SdlCanvas> canvas;
  if (draw) {
    if (!win.Open()) return state.SkipWithError("no window");
    canvas = std::make_unique<eng::SdlCanvas>(win.renderer, shell::FontPath(), /*batched=*/true);
  }
  auto frame = [&] {
    w->Frame(kFrame);
    if (!draw) return;
    win.Pump();
    benchwin::Paint(*w, win.renderer, *canvas);
    SDL_RenderPresent(win.renderer);
  };
  if (draw)
    for (int i = 0; i < 60 * 60; ++i) frame();
  long long frames = 0;
  const long long before = malloccount::g_count.load();
  malloccount::StartAttribution();
  for (auto _ : state) {
    frame();
    ++frames;
  }
  const auto owners = malloccount::StopAttribution(frames);
  const double n = static_cast<double>(std::max(1LL, frames));
  state.counters["all_per_frame"] = static_cast<double>(malloccount::g_count.load() - before) / n;
  state.counters["game_per_frame"] = 0;
  for (const auto& [owner, count] : owners) state.counters[owner + "_per_frame"] = static_cast<double>(count) / n;
  state.SetLabel(draw ? "logic and drawing" : "logic");
}
BENCHMARK(BM_FrameAllocations)
    ->Args({100, 0, 0})
    ->Args({100, 1, 0})
    ->Iterations(36000)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FrameAllocations)->Args({100, 1, 1})->Iterations(600)->Unit(benchmark::kMillisecond);

// Ten game minutes with 100 units and every holding, the store in memory and in a file, in turn.
void BM_HeadlessFileVsMemory(benchmark::State& state) {
  const std::string path = (std::filesystem::temp_directory_path() /
                            ("idlemine-bench-" + std::to_string(getpid()) + ".sqlite3")).string();
  double memS = 0, fileS = 0, gameS = 0;
  long long runs = 0;
  for (auto _ : state) {
    for (int side = 0; side < 2; ++side) {
      const bool file = (side == 0) == (runs % 2 == 0);
      std::string err;
      for (const char* ext : {"", "-wal", "-shm"}) std::remove((path + ext).c_str());
      auto w = MainWorld(file ? eng::OpenSqliteStore(path, &err) : MemoryStore(), 100, true);
      const double g0 = w->time();
      const auto t0 = Clock::now();
      for (int i = 0; i < 600 * 60; ++i) w->Frame(kFrame);
      (file ? fileS : memS) += SecondsSince(t0);
      if (!file) gameS += w->time() - g0;
    }
    ++runs;
  }
  for (const char* ext : {"", "-wal", "-shm"}) std::remove((path + ext).c_str());
  state.counters["memory_x_real_time"] = memS > 0 ? gameS / memS : 0;
  state.counters["file_x_real_time"] = fileS > 0 ? gameS / fileS : 0;
  state.counters["ratio_file_vs_memory"] = memS > 0 ? fileS / memS : 0;
}
BENCHMARK(BM_HeadlessFileVsMemory)->Iterations(3)->Unit(benchmark::kSecond);

}  // namespace
