// What a frame of the game logic costs, measured against baselines from the same run:
//   BM_FrameVsEmpty         a main-scene frame (units walking, holdings paying) against a frame
//                           of an empty scene; goal: at most 1.2 x empty + 25 ns a unit, and
//                           under 3 us at 100 units with holdings
//   BM_FrameAllocations     heap allocations per frame once the scene is settled; goal: 0
//   BM_HeadlessFileVsMemory ten game minutes with the store in a file against in memory;
//                           goals: at least 4,000 x real time in memory, the file at most 1.3 x
//   BM_StartupVsBare        the program started to its built main scene against a bare start
//                           of the same program (--help); goal: at most 2 x
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/wait.h>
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

// ---- start-up ----

double RunProgram(const std::vector<std::string>& args) {
  std::vector<char*> argv;
  for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  posix_spawn_file_actions_t io;
  posix_spawn_file_actions_init(&io);
  posix_spawn_file_actions_addopen(&io, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&io, 2, "/dev/null", O_WRONLY, 0);
  const auto t0 = Clock::now();
  pid_t pid = 0;
  const int rc = posix_spawn(&pid, argv[0], &io, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&io);
  if (rc != 0) return -1;
  int status = 0;
  waitpid(pid, &status, 0);
  return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? SecondsSince(t0) : -1;
}

void BM_StartupVsBare(benchmark::State& state) {
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  // A save to start from, as a returning player has.
  const std::string save = (std::filesystem::temp_directory_path() /
                            ("idlemine-bench-save-" + std::to_string(getpid()) + ".sqlite3")).string();
  {
    std::string err;
    auto store = eng::OpenSqliteStore(save, &err);
    if (!store) {
      state.SkipWithError(("cannot make the save: " + err).c_str());
      return;
    }
    benchmain::SeedSave(*store, 100, true);
  }
  const std::vector<std::string> bare = {IDLEMINE_BINARY, "--help"};
  // Two frames: the start-up scene hands over to the main scene on its first frame.
  const std::vector<std::string> game = {IDLEMINE_BINARY, "--headless", "--seconds", "0.03", "--prefs", ":memory:",
                                         "--from", save, "--seed", "1"};
  double bareS = 0, gameS = 0;
  long long runs = 0;
  for (auto _ : state) {
    for (int side = 0; side < 2; ++side) {
      const bool isGame = (side == 0) == (runs % 2 == 0);
      const double s = RunProgram(isGame ? game : bare);
      if (s < 0) {
        state.SkipWithError("the program did not run to its end");
        break;
      }
      (isGame ? gameS : bareS) += s;
    }
    ++runs;
  }
  for (const char* ext : {"", "-wal", "-shm"}) std::remove((save + ext).c_str());
  state.counters["startup_ms"] = gameS / static_cast<double>(std::max(1LL, runs)) * 1e3;
  state.counters["bare_ms"] = bareS / static_cast<double>(std::max(1LL, runs)) * 1e3;
  state.counters["ratio_vs_bare"] = bareS > 0 ? gameS / bareS : 0;
}
BENCHMARK(BM_StartupVsBare)->Iterations(20)->Unit(benchmark::kMillisecond);

}  // namespace
