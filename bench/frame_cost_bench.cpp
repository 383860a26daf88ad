// What a frame of the game logic costs, measured against baselines from the same run:
//   BM_FrameVsEmpty         a main-scene frame (units walking, holdings paying) against a frame
//                           of an empty scene; goal: at most 1.2 x empty + 25 ns a unit, and
//                           under 3 us at 100 units with holdings
//   BM_FrameAllocations     heap allocations per frame once the scene is settled; goal: 0
//   BM_HeadlessFileVsMemory ten game minutes with the store in a file against in memory;
//                           goals: at least 4,000 x real time in memory, the file at most 1.3 x
// (The program's start against a bare program: startup_bench.)
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <new>
#include <string>
#include <vector>

#include "bench/main_world.h"
#include "bench/map_store.h"

// Every allocation of the program is counted: the frame must not need the heap. (The
// compiler cannot see that these new and delete are a matched malloc and free.)
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
namespace {
std::atomic<long long> g_allocations{0};
}  // namespace

void* operator new(std::size_t n) {
  g_allocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(n ? n : 1)) return p;
  throw std::bad_alloc();
}
void* operator new[](std::size_t n) { return operator new(n); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }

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
  long long blocks = 0;
  for (auto _ : state) {
    for (int side = 0; side < 2; ++side) {
      const bool isMain = (side == 0) == (blocks % 2 == 0);
      eng::World& w = isMain ? *main : *empty;
      // Each world is the current one while it runs (components reach it through it).
      eng::World::MakeCurrent(&w);
      const auto t0 = Clock::now();
      for (int i = 0; i < kBlock; ++i) w.Frame(kFrame);
      (isMain ? mainS : emptyS) += SecondsSince(t0);
    }
    ++blocks;
  }
  eng::World::MakeCurrent(main.get());
  const double frames = static_cast<double>(blocks) * kBlock;
  const double mainNs = mainS / frames * 1e9, emptyNs = emptyS / frames * 1e9;
  const double walking = static_cast<double>(main->FindWithTag("Hero").size());
  state.counters["frame_ns"] = mainNs;
  state.counters["empty_frame_ns"] = emptyNs;
  state.counters["ratio_vs_empty"] = emptyNs > 0 ? mainNs / emptyNs : 0;
  // The goal's budget: 1.2 x the empty frame and 25 ns for each unit.
  const double budget = 1.2 * emptyNs + 25.0 * units;
  state.counters["budget_ns"] = budget;
  state.counters["ratio_vs_budget"] = budget > 0 ? mainNs / budget : 0;
  state.counters["field_objects"] = walking;
}
BENCHMARK(BM_FrameVsEmpty)
    ->Args({25, 0, 0})
    ->Args({100, 0, 0})
    ->Args({100, 1, 0})
    ->Args({100, 1, 1})
    ->Unit(benchmark::kMillisecond);

// Half an hour of play first, so that the pools and buffers have grown to what the scene
// needs; then ten minutes counted. What is left are the pools' rarer new peaks (more effects
// at once than ever before): about 0.01 a frame after five minutes, 0.002 after an hour.
void BM_FrameAllocations(benchmark::State& state) {
  auto w = MainWorld(MemoryStore(), static_cast<int>(state.range(0)), state.range(1) != 0);
  for (int i = 0; i < 30 * 60 * 60; ++i) w->Frame(kFrame);
  long long frames = 0;
  const long long before = g_allocations.load();
  for (auto _ : state) {
    w->Frame(kFrame);
    ++frames;
  }
  state.counters["allocations_per_frame"] =
      static_cast<double>(g_allocations.load() - before) / static_cast<double>(std::max(1LL, frames));
}
BENCHMARK(BM_FrameAllocations)->Args({100, 0})->Args({100, 1})->Iterations(36000)->Unit(benchmark::kMicrosecond);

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
