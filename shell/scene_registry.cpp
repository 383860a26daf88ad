#include "shell/scene_registry.h"

#include <SDL.h>

#include <filesystem>

#include "shell/main_scene.h"
#include "shell/startup_scene.h"
#include "platform/world.h"

namespace shell {

void RegisterGameScenes(eng::World& world) {
  world.RegisterScene(kStartupScene, BuildStartupScene);
  world.RegisterScene(kMainScene, BuildMainScene);
}

std::string FontPath() {
  const std::string shipped = std::string(IDLEMINE_ASSET_DIR) + "/fonts/IdleMineSans.ttf";
  if (std::filesystem::exists(shipped)) return shipped;
  // An installed copy keeps its assets beside the program.
  if (char* base = SDL_GetBasePath()) {
    std::string p = std::string(base) + "../assets/fonts/IdleMineSans.ttf";
    SDL_free(base);
    if (std::filesystem::exists(p)) return p;
  }
  return shipped;
}

}  // namespace shell
