// Start-up of whole processes against bare programs, each pair run side by side in turns:
//   BM_HelpVsBare             `idlemine --help` against bare_start (the C++ runtime alone);
//                             goal: at most 3 x
//   BM_FirstFrameVsBareSdl    the window to its first frame of the main scene
//                             (`--quit-on-scene Main`, a returning player's save) against
//                             bare_sdl_window (a window, one frame presented); goal: at most 4 x
//   BM_HeadlessStartVsBare    the headless program to its built main scene against bare_start;
//                             none set (shows what the game's own start costs)
// The window runs on the display the environment gives (SDL_VIDEODRIVER, DISPLAY).
// IDLEMINE_START_BENCH_GAME=path measures another build of the game (an older one, for a
// before-and-after) against the same baselines.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/main_world.h"
#include "bench/run_program.h"

namespace {

using Clock = std::chrono::steady_clock;

std::string Game() {
  const char* other = std::getenv("IDLEMINE_START_BENCH_GAME");
  return other && *other ? other : IDLEMINE_BINARY;
}

using bench::RunProgram;

// A returning player's save (100 heroes, every holding), removed when the run ends.
class Save {
 public:
  Save() : path_((std::filesystem::temp_directory_path() /
                  ("idlemine-start-bench-" + std::to_string(getpid()) + ".sqlite3")).string()) {
    std::string err;
    if (auto store = eng::OpenSqliteStore(path_, &err)) benchmain::SeedSave(*store, 100, true);
  }
  ~Save() {
    for (const char* ext : {"", "-wal", "-shm"}) std::remove((path_ + ext).c_str());
  }
  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

// Runs the two commands in turns (the order swapping each time) and reports their mean
// times and the ratio.
void Pair(benchmark::State& state, const std::vector<std::string>& subject, const std::vector<std::string>& baseline) {
  double subjectS = 0, baselineS = 0;
  long long runs = 0;
  for (auto _ : state) {
    for (int side = 0; side < 2; ++side) {
      const bool isSubject = (side == 0) == (runs % 2 == 0);
      const double s = RunProgram(isSubject ? subject : baseline);
      if (s < 0) {
        state.SkipWithError(("did not run to its end: " + (isSubject ? subject : baseline)[0]).c_str());
        return;
      }
      (isSubject ? subjectS : baselineS) += s;
    }
    ++runs;
  }
  const double n = static_cast<double>(std::max(1LL, runs));
  state.counters["subject_ms"] = subjectS / n * 1e3;
  state.counters["baseline_ms"] = baselineS / n * 1e3;
  state.counters["ratio"] = baselineS > 0 ? subjectS / baselineS : 0;
}

void BM_HelpVsBare(benchmark::State& state) {
  Pair(state, {Game(), "--help"}, {IDLEMINE_BARE_START});
}
BENCHMARK(BM_HelpVsBare)->Iterations(40)->Unit(benchmark::kMillisecond);

void BM_FirstFrameVsBareSdl(benchmark::State& state) {
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  const Save save;
  Pair(state, {Game(), "--prefs", ":memory:", "--from", save.path(), "--seed", "1", "--log", "/dev/null",
               "--quit-on-scene", "Main"},
       {IDLEMINE_BARE_SDL_WINDOW});
}
BENCHMARK(BM_FirstFrameVsBareSdl)->Iterations(20)->Unit(benchmark::kMillisecond);

void BM_HeadlessStartVsBare(benchmark::State& state) {
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  const Save save;
  // Two frames: the start-up scene hands over to the main scene on its first frame.
  Pair(state, {Game(), "--headless", "--seconds", "0.03", "--prefs", ":memory:", "--from", save.path(),
               "--seed", "1", "--log", "/dev/null"},
       {IDLEMINE_BARE_START});
}
BENCHMARK(BM_HeadlessStartVsBare)->Iterations(20)->Unit(benchmark::kMillisecond);

}  // namespace
