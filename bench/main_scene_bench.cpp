// Cost of one main-scene frame with the units walking, and headless play speed.
#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <fstream>

#include "bench/main_world.h"
#include "bench/map_store.h"
#include "shell/scene_registry.h"

namespace {

using benchmain::kFrame;
using benchmain::MainWorld;

// The first argument is the number of units, the second turns the holdings on. The units counter
// reports how many objects tagged Hero the world holds at the end, not the number asked for, so a
// spawn that falls short shows up in the results.
void BM_MainSceneFrame(benchmark::State& state) {
  auto w = MainWorld(std::make_unique<MapStore>(), static_cast<int>(state.range(0)), state.range(1) != 0);
  // MainWorld has already seeded the save and run its settling frames, and both add writes and
  // game time. Taking the two baselines here keeps them out of the rate.
  const long long writes0 = w->prefs().WriteCount();
  const double t0 = w->time();
  for (auto _ : state) w->Frame(kFrame);
  state.counters["units"] = static_cast<double>(w->FindWithTag("Hero").size());
  // The floor of 1e-9 keeps the divisor above zero if the world's clock has not moved.
  state.counters["store_writes_per_game_s"] =
      static_cast<double>(w->prefs().WriteCount() - writes0) / std::max(1e-9, w->time() - t0);
}
// The last two rows differ only in the holdings, so their gap is what buildings, kingdoms and
// conquests add to a frame.
BENCHMARK(BM_MainSceneFrame)
    ->Args({0, 0})
    ->Args({25, 0})
    ->Args({50, 0})
    ->Args({100, 0})
    ->Args({100, 1})
    ->Unit(benchmark::kMicrosecond);

// Resident size of the whole process in kB, or 0 when the file or the line is not there. std::stol
// skips the padding and stops at the unit, so "VmRSS:   51200 kB" gives 51200.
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
    // A file left under the same name would bring its old save into this run.
    std::remove(path.c_str());
    auto store = file ? eng::OpenSqliteStore(path, &err) : eng::OpenSqliteStore(":memory:", &err);
    auto w = MainWorld(std::move(store), 100, holdings);
    // The clock starts after the world is built and settled, so x_real_time covers play alone,
    // while the time the library reports for the iteration includes the set-up.
    const auto t0 = std::chrono::steady_clock::now();
    const double g0 = w->time();
    const long long writes0 = w->prefs().WriteCount();
    // 600 s at 60 frames a second is 36,000 frames.
    for (int i = 0; i < 600 * 60; ++i) w->Frame(kFrame);
    const double real = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    // 600 game seconds played in 4 real seconds would give 150.
    state.counters["x_real_time"] = (w->time() - g0) / real;
    state.counters["store_writes_per_game_s"] = static_cast<double>(w->prefs().WriteCount() - writes0) / (w->time() - g0);
    std::remove(path.c_str());
  }
}
// Row two against row one shows the cost of the holdings, row three against row two that of a
// database file instead of memory.
BENCHMARK(BM_HeadlessTenMinutes)->Args({0, 0})->Args({0, 1})->Args({1, 1})->Iterations(1)->Unit(benchmark::kSecond);

// Resident size after 1 and after 30 game minutes: effect and monster copies must not pile up.
void BM_ResidentGrowth(benchmark::State& state) {
  for (auto _ : state) {
    auto w = MainWorld(std::make_unique<MapStore>(), 100, true);
    for (int i = 0; i < 60 * 60; ++i) w->Frame(kFrame);
    // Read before the long run on the same world, so the two sizes differ by what the next 29
    // minutes leave behind. The size includes whatever earlier benchmarks still hold, so compare
    // the pair, not the absolute values.
    const long after1 = ResidentKb();
    const size_t objects1 = w->ObjectCount();
    // 29 x 3,600 = 104,400 more frames, which makes 30 minutes in all.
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

#include "platform/backends/front_end.h"
#include "platform/backends/sdl/sdl_canvas.h"

namespace {

// Passes every call on and counts it: what one frame asks of the canvas.
class CountingCanvas : public eng::Canvas {
 public:
  // Keeps only a reference: the wrapped canvas must outlive this one.
  explicit CountingCanvas(eng::Canvas& to) : to_(to) {}
  long calls = 0;
  void FillRect(float x, float y, float w, float h, eng::Color c) override { ++calls, to_.FillRect(x, y, w, h, c); }
  void FillRoundRect(float x, float y, float w, float h, float r, eng::Color c) override {
    ++calls, to_.FillRoundRect(x, y, w, h, r, c);
  }
  void FillCircle(float x, float y, float r, eng::Color c) override { ++calls, to_.FillCircle(x, y, r, c); }
  void FillEllipse(float x, float y, float rx, float ry, eng::Color c) override {
    ++calls, to_.FillEllipse(x, y, rx, ry, c);
  }
  void FillPolygon(const std::vector<eng::Point>& p, eng::Color c) override { ++calls, to_.FillPolygon(p, c); }
  void Line(float x1, float y1, float x2, float y2, float w, eng::Color c) override {
    ++calls, to_.Line(x1, y1, x2, y2, w, c);
  }
  void StrokeRect(float x, float y, float w, float h, float t, eng::Color c) override {
    ++calls, to_.StrokeRect(x, y, w, h, t, c);
  }
  void Text(std::string_view s, float x, float y, float size, eng::Color c, eng::TextAlign a, float mw) override {
    ++calls, to_.Text(s, x, y, size, c, a, mw);
  }
  // Measuring is passed on without being counted, so the total leaves it out.
  eng::Point MeasureText(std::string_view s, float size) override { return to_.MeasureText(s, size); }
  void SetClip(float x, float y, float w, float h) override { ++calls, to_.SetClip(x, y, w, h); }
  void DrawCached(uint64_t key, eng::Point anchor, const Paint& paint, float alpha) override {
    ++calls, to_.DrawCached(key, anchor, paint, alpha);
  }

 private:
  eng::Canvas& to_;
};

double Seconds(std::chrono::steady_clock::time_point a, std::chrono::steady_clock::time_point b) {
  return std::chrono::duration<double>(b - a).count();
}

// Drawing one frame of the main screen (buildings, kingdoms and conquest owned) into a
// software renderer, the slowest renderer the game runs on: the time of the drawing alone,
// the same as a ratio to an empty frame (clear and present nothing) measured here first,
// and the calls the frame makes on the canvas.
void BM_DrawMainScreen(benchmark::State& state) {
  auto w = MainWorld(std::make_unique<MapStore>(), static_cast<int>(state.range(0)), true);
  SDL_Surface* surf = SDL_CreateRGBSurfaceWithFormat(0, 720, 1280, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_Renderer* r = SDL_CreateSoftwareRenderer(surf);
  {
    // The inner block ends the canvas's life before the renderer it was built on is destroyed.
    eng::SdlCanvas canvas(r, shell::FontPath(), true);
    CountingCanvas counted(canvas);
    constexpr int kEmpty = 200;
    const auto e0 = std::chrono::steady_clock::now();
    for (int i = 0; i < kEmpty; ++i) {
      SDL_RenderClear(r);
      canvas.Flush();
      // SDL may queue render commands; the flush makes the clear really run inside the measured
      // time. The timed loop below ends the same way, so the two compare.
      SDL_RenderFlush(r);
    }
    const double empty = Seconds(e0, std::chrono::steady_clock::now()) / kEmpty;
    // Ten seconds of play first: the pictures a running game keeps are made by then.
    for (int i = 0; i < 600; ++i) {
      w->Frame(kFrame);
      w->Draw(canvas);
      canvas.Flush();
    }
    double drawn = 0;
    long frames = 0;
    for (auto _ : state) {
      // The game step stays outside the clock: only clearing, drawing and flushing are timed.
      w->Frame(kFrame);
      // Reset every frame, so canvas_calls is the count of the last frame and not a sum.
      counted.calls = 0;
      const auto t0 = std::chrono::steady_clock::now();
      SDL_RenderClear(r);
      w->Draw(counted);
      canvas.Flush();
      SDL_RenderFlush(r);
      const double t = Seconds(t0, std::chrono::steady_clock::now());
      state.SetIterationTime(t);
      drawn += t;
      ++frames;
    }
    state.counters["empty_frame_ms"] = empty * 1000;
    // Mean drawing time over the empty frame: 300 frames in 1.5 s are 5 ms each, and with an empty
    // frame of 0.5 ms the ratio is 10.
    state.counters["x_empty_frame"] = drawn / static_cast<double>(std::max(1L, frames)) / empty;
    state.counters["canvas_calls"] = static_cast<double>(counted.calls);
    state.counters["cached_pictures"] = static_cast<double>(canvas.CachedArtCount());
    state.counters["cached_mb"] = static_cast<double>(canvas.CachedArtBytes()) / (1 << 20);
  }
  // The software renderer draws into the surface, so it goes first.
  SDL_DestroyRenderer(r);
  SDL_FreeSurface(surf);
}
BENCHMARK(BM_DrawMainScreen)->Arg(0)->Arg(100)->UseManualTime()->Unit(benchmark::kMillisecond);

// A headless screenshot of the main screen with 100 units, PNG file included, against the
// same empty frame.
void BM_HeadlessScreenshot(benchmark::State& state) {
  auto w = MainWorld(std::make_unique<MapStore>(), 100, true);
  const std::string path = "/tmp/idlemine-bench-shot-" + std::to_string(getpid()) + ".png";
  SDL_Surface* surf = SDL_CreateRGBSurfaceWithFormat(0, 720, 1280, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_Renderer* r = SDL_CreateSoftwareRenderer(surf);
  constexpr int kEmpty = 200;
  const auto e0 = std::chrono::steady_clock::now();
  for (int i = 0; i < kEmpty; ++i) {
    SDL_RenderClear(r);
    SDL_RenderFlush(r);
  }
  const double empty = Seconds(e0, std::chrono::steady_clock::now()) / kEmpty;
  // The renderer served only the baseline; SaveScreenshot is given just the world, the font and
  // the path.
  SDL_DestroyRenderer(r);
  SDL_FreeSurface(surf);
  double spent = 0;
  long shots = 0;
  for (auto _ : state) {
    // Moves the world on between shots, outside the timed part.
    w->Frame(kFrame);
    const auto t0 = std::chrono::steady_clock::now();
    // Each shot goes to the same path, so one removal after the loop is enough.
    eng::SaveScreenshot(*w, shell::FontPath(), path);
    const double t = Seconds(t0, std::chrono::steady_clock::now());
    state.SetIterationTime(t);
    spent += t;
    ++shots;
  }
  std::remove(path.c_str());
  state.counters["empty_frame_ms"] = empty * 1000;
  state.counters["x_empty_frame"] = spent / static_cast<double>(std::max(1L, shots)) / empty;
}
BENCHMARK(BM_HeadlessScreenshot)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
