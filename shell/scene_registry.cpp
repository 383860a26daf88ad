#include "shell/scene_registry.h"

#include <filesystem>

#include "progression/rebirth_panel.h"
#include "shell/main_scene.h"
#include "shell/startup_scene.h"
#include "platform/system_info.h"
#include "platform/world.h"

namespace shell {

void RegisterGameScenes(eng::World& world) {
  world.RegisterScene(kStartupScene, BuildStartupScene);
  world.RegisterScene(kMainScene, BuildMainScene);
  world.RegisterScene(kRebirthScene, BuildRebirthScene);
}

std::string FontPath() {
  const std::string shipped = std::string(IDLEMINE_ASSET_DIR) + "/fonts/IdleMineSans.ttf";
  if (std::filesystem::exists(shipped)) return shipped;
  // An installed copy keeps its assets beside the program.
  if (const std::string base = eng::System().BaseFolder(); !base.empty()) {
    const std::string p = base + "../assets/fonts/IdleMineSans.ttf";
    if (std::filesystem::exists(p)) return p;
  }
  return shipped;
}

}  // namespace shell
