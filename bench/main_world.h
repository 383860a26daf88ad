#pragma once
// The main scene as the benchmarks play it: a save with a number of units (and, with
// holdings, every building, kingdom and conquest bought), settled until every unit walks.
#include <algorithm>
#include <memory>

#include "core/save_keys.h"
#include "platform/heap_tuning.h"
#include "platform/log.h"
#include "platform/world.h"
#include "shell/scene_registry.h"

namespace benchmain {

constexpr float kFrame = 1.0f / 60;

inline void SeedSave(eng::PrefStore& p, int units, bool holdings) {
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

// The world with the main scene built and every unit spawned and walking.
inline std::unique_ptr<eng::World> MainWorld(std::unique_ptr<eng::PrefStore> store, int units, bool holdings) {
  eng::KeepFreedMemory();  // as the program does
  eng::SetLogToStderr(false);
  SeedSave(*store, units, holdings);
  auto w = std::make_unique<eng::World>(std::move(store), 42);
  shell::RegisterGameScenes(*w);
  w->LoadSceneNow(shell::kStartupScene);
  // At most 0.5 s a unit after the first second.
  const int frames = static_cast<int>((1.5 + 0.5 * std::min(units, 100)) * 60);
  for (int i = 0; i < frames; ++i) w->Frame(kFrame);
  eng::ClearLogLines();
  return w;
}

}  // namespace benchmain
