// Heap allocations of the player's frame in a real window (software renderer), counted at
// malloc, so that the libraries' are seen too: game logic, drawing and present, on each
// screen at 100 units with every holding, after a minute of play. Goal: 0 a frame charged
// to the game's own code (`game_per_frame`); what SDL and the other libraries ask for is
// shown apart, each by name (`<library>_per_frame`).
#include <benchmark/benchmark.h>

#include "bench/malloc_count.h"
#include "bench/window_scene.h"

namespace {

using benchwin::Screen;

void BM_WindowFrameAllocations(benchmark::State& state) {
  const auto screen = static_cast<Screen>(state.range(0));
  benchwin::Window& win = benchwin::TheWindow();
  if (!win.Open()) return state.SkipWithError("no window");
  state.SetLabel(benchwin::ScreenName(screen));
  auto w = benchmain::MainWorld(std::make_unique<MapStore>(), 100, true);
  eng::SdlCanvas canvas(win.renderer, shell::FontPath(), /*batched=*/true);
  benchwin::Player player(*w, screen);
  auto frame = [&] {
    win.Pump();
    player.Frame(benchmain::kFrame);
    benchwin::Paint(*w, win.renderer, canvas);
    SDL_RenderPresent(win.renderer);
  };
  for (int i = 0; i < 60 * 60; ++i) frame();
  const auto keptBefore = static_cast<double>(canvas.CachedArtCount());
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
  // How full the canvas's caches are, and how many pictures the counted frames added.
  state.counters["pictures_kept"] = static_cast<double>(canvas.CachedArtCount());
  state.counters["pictures_added"] = static_cast<double>(canvas.CachedArtCount()) - keptBefore;
  state.counters["lines_kept"] = static_cast<double>(canvas.CachedLineCount());
  for (const auto& [owner, count] : owners) state.counters[owner + "_per_frame"] = static_cast<double>(count) / n;
}
BENCHMARK(BM_WindowFrameAllocations)
    ->DenseRange(0, static_cast<int>(Screen::kCount) - 1)
    ->Iterations(600)
    ->Unit(benchmark::kMillisecond);

}  // namespace
