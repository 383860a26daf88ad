// idlemine_soak [GAME_HOURS]: the main scene with 100 units and every holding bought, played
// for GAME_HOURS (default 24) of game time as the headless game plays it (frames of 1/60 s,
// the store a SQLite file, the wall clock following game time), and its resident memory after
// the first game minute and at the end. A figure to report, not a test: it prints one line.
#include <stdlib.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "bench/main_world.h"
#include "platform/pref_store.h"
#include "platform/wall_clock.h"

namespace {

long ResidentKb() {
  std::ifstream in("/proc/self/status");
  std::string line;
  while (std::getline(in, line))
    if (line.rfind("VmRSS:", 0) == 0) return std::stol(line.substr(6));
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  namespace fs = std::filesystem;
  const double hours = argc > 1 ? std::atof(argv[1]) : 24;
  if (!(hours > 0) || hours > 24 * 365) {
    std::fprintf(stderr, "usage: idlemine_soak [GAME_HOURS]  (more than 0, at most a year)\n");
    return 2;
  }
  std::string pattern = (fs::temp_directory_path() / "idlemine_soak_XXXXXX").string();
  if (!mkdtemp(pattern.data())) return 2;
  const fs::path dir = pattern;
  std::string error;
  auto store = eng::OpenSqliteStore((dir / "prefs.sqlite3").string(), &error);
  if (!store) {
    std::fprintf(stderr, "idlemine_soak: %s\n", error.c_str());
    return 2;
  }
  const auto realStart = std::chrono::steady_clock::now();
  auto w = benchmain::MainWorld(std::move(store), 100, true);
  const int64_t wallStart = eng::SystemWallClock();
  eng::World* world = w.get();
  w->SetWallClock([world, wallStart] { return wallStart + static_cast<int64_t>(world->time()); });
  const double start = w->time();
  while (w->time() - start < 60) w->Frame(benchmain::kFrame);
  const long firstMinute = ResidentKb();
  const size_t objectsFirst = w->ObjectCount();
  const long frames = static_cast<long>(hours * 3600 * 60);
  for (long f = 60 * 60; f < frames; ++f) w->Frame(benchmain::kFrame);
  const long end = ResidentKb();
  const size_t objectsEnd = w->ObjectCount();
  const double real = std::chrono::duration<double>(std::chrono::steady_clock::now() - realStart).count();
  w.reset();
  fs::remove_all(dir);
  std::printf(
      "soak: 100 units, every holding, %.4g game hours in %.1f s real time: resident %ld KiB after the first game "
      "minute, %ld KiB at the end (%+.1f %%); %zu and %zu objects\n",
      hours, real, firstMinute, end, 100.0 * static_cast<double>(end - firstMinute) / static_cast<double>(firstMinute),
      objectsFirst, objectsEnd);
  return 0;
}
