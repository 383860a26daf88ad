// The player's frame in a real window with SDL's software renderer, from one present to the
// next (game logic, drawing and present; processor time of the thread), on each screen at 100 units with every holding,
// against an empty frame of the same window measured in the same run. Goal: at most 4 x the
// empty frame on every screen, at most 3 x on the main screen (`x_empty_frame` over
// `goal_x` at most 1).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <vector>

#include "bench/window_scene.h"

namespace {

using benchwin::Screen;

// The median of many empty frames, measured once and shared by every benchmark of the run.
double EmptyFrameSeconds() {
  static double empty = [] {
    benchwin::Window& win = benchwin::TheWindow();
    std::vector<double> t;
    for (int i = 0; i < 300; ++i) {
      const double t0 = benchwin::CpuNow();
      win.EmptyFrame();
      t.push_back(benchwin::CpuNow() - t0);
    }
    std::nth_element(t.begin(), t.begin() + t.size() / 2, t.end());
    return t[t.size() / 2];
  }();
  return empty;
}

void BM_WindowEmptyFrame(benchmark::State& state) {
  benchwin::Window& win = benchwin::TheWindow();
  if (!win.Open()) return state.SkipWithError("no window");
  for (auto _ : state) win.EmptyFrame();
  state.counters["empty_frame_ms"] = EmptyFrameSeconds() * 1000;
}
BENCHMARK(BM_WindowEmptyFrame)->Unit(benchmark::kMillisecond);

void BM_WindowFrame(benchmark::State& state) {
  const auto screen = static_cast<Screen>(state.range(0));
  benchwin::Window& win = benchwin::TheWindow();
  if (!win.Open()) return state.SkipWithError("no window");
  const double empty = EmptyFrameSeconds();
  state.SetLabel(benchwin::ScreenName(screen));
  auto w = benchmain::MainWorld(std::make_unique<MapStore>(), 100, true);
  {
    eng::SdlCanvas canvas(win.renderer, shell::FontPath(), /*batched=*/true);
    benchwin::Player player(*w, screen);
    // Ten seconds of play first: the pictures a running game keeps are made by then.
    for (int i = 0; i < 600; ++i) {
      win.Pump();
      player.Frame(benchmain::kFrame);
      benchwin::Paint(*w, win.renderer, canvas);
      SDL_RenderPresent(win.renderer);
    }
    std::vector<double> frames, logic, draw;
    const long bakes0 = canvas.BakeCount(), directs0 = canvas.DirectCount();
    for (auto _ : state) {
      const double t0 = benchwin::CpuNow();
      win.Pump();
      player.Frame(benchmain::kFrame);
      const double t1 = benchwin::CpuNow();
      benchwin::Paint(*w, win.renderer, canvas);
      SDL_RenderFlush(win.renderer);  // the renderer's queue drawn now, not in the present
      const double t2 = benchwin::CpuNow();
      SDL_RenderPresent(win.renderer);
      const double t = benchwin::CpuNow() - t0;
      logic.push_back(t1 - t0);
      draw.push_back(t2 - t1);
      state.SetIterationTime(t);
      frames.push_back(t);
    }
    std::nth_element(frames.begin(), frames.begin() + frames.size() / 2, frames.end());
    const double median = frames.empty() ? 0 : frames[frames.size() / 2];
    state.counters["median_ms"] = median * 1000;
    // Where the frame goes: the game's update, its drawing (to the renderer's surface) and
    // the rest (the present), each a median of its own.
    for (auto* part : {&logic, &draw}) std::nth_element(part->begin(), part->begin() + part->size() / 2, part->end());
    if (!frames.empty()) state.counters["update_ms"] = logic[logic.size() / 2] * 1000;
    if (!frames.empty()) state.counters["draw_ms"] = draw[draw.size() / 2] * 1000;
    state.counters["empty_frame_ms"] = empty * 1000;
    state.counters["x_empty_frame"] = median / empty;
    state.counters["goal_x"] = screen == Screen::Main ? 3 : 4;
    state.counters["cached_pictures"] = static_cast<double>(canvas.CachedArtCount());
    const double n = static_cast<double>(std::max<size_t>(1, frames.size()));
    state.counters["bakes_per_frame"] = static_cast<double>(canvas.BakeCount() - bakes0) / n;
    state.counters["direct_per_frame"] = static_cast<double>(canvas.DirectCount() - directs0) / n;
    if (screen == Screen::MiniGame) state.counters["bouts"] = player.bouts;
  }
}
BENCHMARK(BM_WindowFrame)
    ->DenseRange(0, static_cast<int>(Screen::kCount) - 1)
    ->UseManualTime()
    ->MinTime(2.0)
    ->Unit(benchmark::kMillisecond);

}  // namespace
