// Headless screenshots (the picture drawn and written as PNG), against writing an uncompressed
// image of the same size (720 x 1280, 32 bits, a BMP) measured in the same run:
//   BM_FirstScreenshot/P  the first screenshot of a process: the program run to its main
//                         scene (P = 1: with the shop open) with `--screenshot`, less the same
//                         run without it; goal: at most 60 ms
//   BM_LaterScreenshot/S  each later screenshot of a process on screen S, the world played a
//                         frame between two; goal: at most 15 ms
// Both report `x_uncompressed` (the screenshot over the uncompressed write).
#include <benchmark/benchmark.h>

#include <SDL.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "bench/main_world.h"
#include "bench/run_program.h"
#include "bench/map_store.h"
#include "bench/window_scene.h"
#include "platform/pref_store.h"
#include "platform/backends/front_end.h"
#include "shell/scene_registry.h"

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

double SecondsSince(Clock::time_point t0) { return std::chrono::duration<double>(Clock::now() - t0).count(); }

std::string TempPath(const std::string& stem) {
  return (std::filesystem::temp_directory_path() / ("idlemine-bench-" + stem + "-" + std::to_string(getpid()))).string();
}

double Median(std::vector<double> v) {
  if (v.empty()) return 0;
  std::nth_element(v.begin(), v.begin() + v.size() / 2, v.end());
  return v[v.size() / 2];
}

// The baseline: the screenshot's pixels written uncompressed (a binary PAM header and the
// 720 x 1280 x 4 bytes in one write), to the same folder.
double UncompressedWriteSeconds() {
  static double seconds = [] {
    std::vector<unsigned char> pixels(size_t{720} * 1280 * 4, 0x80);
    const std::string head = "P7\nWIDTH 720\nHEIGHT 1280\nDEPTH 4\nMAXVAL 255\nTUPLTYPE RGB_ALPHA\nENDHDR\n";
    const std::string path = TempPath("raw") + ".pam";
    std::vector<double> t;
    for (int i = 0; i < 40; ++i) {
      const auto t0 = Clock::now();
      if (FILE* f = std::fopen(path.c_str(), "wb")) {
        std::fwrite(head.data(), 1, head.size(), f);
        std::fwrite(pixels.data(), 1, pixels.size(), f);
        std::fclose(f);
      }
      t.push_back(SecondsSince(t0));
    }
    std::remove(path.c_str());
    return Median(t);
  }();
  return seconds;
}

using bench::RunProgram;

void BM_FirstScreenshot(benchmark::State& state) {
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  const std::string save = TempPath("save") + ".sqlite3", shot = TempPath("shot") + ".png",
                    script = TempPath("script") + ".txt";
  {
    std::string err;
    auto store = eng::OpenSqliteStore(save, &err);
    if (!store) return state.SkipWithError(("cannot make the save: " + err).c_str());
    benchmain::SeedSave(*store, 100, true);
  }
  std::ofstream(script) << (state.range(0) ? "0.1 click Bn_OpenShop\n" : "");
  std::vector<std::string> plain = {IDLEMINE_BINARY, "--headless", "--seconds", "0.5",  "--prefs",
                                    ":memory:",      "--from",     save,        "--seed", "1",
                                    "--script",      script,       "--log",     "/dev/null"};
  std::vector<std::string> with = plain;
  with.insert(with.end(), {"--screenshot", shot});
  std::vector<double> diffs;
  long runs = 0;
  for (auto _ : state) {
    double t[2] = {0, 0};
    for (int side = 0; side < 2; ++side) {
      const bool shoots = (side == 0) == (runs % 2 == 0);
      t[shoots] = RunProgram(shoots ? with : plain);
      if (t[shoots] < 0) return state.SkipWithError("the program did not run to its end");
    }
    diffs.push_back(t[1] - t[0]);
    state.SetIterationTime(std::max(0.0, t[1] - t[0]));
    ++runs;
  }
  for (const auto& p : {save, shot, script}) std::remove(p.c_str());
  const double first = Median(diffs), raw = UncompressedWriteSeconds();
  state.SetLabel(state.range(0) ? "shop open" : "main screen");
  state.counters["first_ms"] = first * 1000;
  state.counters["uncompressed_ms"] = raw * 1000;
  state.counters["x_uncompressed"] = first / raw;
}
BENCHMARK(BM_FirstScreenshot)->Arg(0)->Arg(1)->Iterations(15)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_LaterScreenshot(benchmark::State& state) {
  const auto screen = static_cast<benchwin::Screen>(state.range(0));
  state.SetLabel(benchwin::ScreenName(screen));
  auto w = benchmain::MainWorld(std::make_unique<MapStore>(), 100, true);
  benchwin::OpenScreen(*w, screen);
  for (int i = 0; i < 60; ++i) w->Frame(benchmain::kFrame);
  if (screen == benchwin::Screen::MiniGame) {
    w->ClickButton(w->Find("Bn_MiniGameStart"));
    w->Frame(benchmain::kFrame);
  }
  const std::string path = TempPath("shot") + ".png";
  eng::SaveScreenshot(*w, shell::FontPath(), path);  // the first of the process, not counted
  std::vector<double> t;
  for (auto _ : state) {
    w->Frame(benchmain::kFrame);
    const auto t0 = Clock::now();
    eng::SaveScreenshot(*w, shell::FontPath(), path);
    t.push_back(SecondsSince(t0));
    state.SetIterationTime(t.back());
  }
  std::remove(path.c_str());
  const double later = Median(t), raw = UncompressedWriteSeconds();
  state.counters["later_ms"] = later * 1000;
  state.counters["uncompressed_ms"] = raw * 1000;
  state.counters["x_uncompressed"] = later / raw;
}
BENCHMARK(BM_LaterScreenshot)
    ->DenseRange(0, static_cast<int>(benchwin::Screen::kCount) - 1)
    ->Iterations(30)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
