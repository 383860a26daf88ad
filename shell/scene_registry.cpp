#include "shell/scene_registry.h"

#include <filesystem>

#include "core/save_keys.h"
#include "persistence/game_data_save_scene.h"
#include "platform/game_object.h"
#include "platform/system_info.h"
#include "platform/widgets/camera_rig.h"
#include "platform/widgets/sound_data_asset_link.h"
#include "platform/scene_objects.h"
#include "platform/world.h"
#include "progression/rebirth_scene.h"
#include "shell/game_sounds.h"
#include "shell/intro_scene.h"
#include "shell/main_scene.h"
#include "shell/scene_actors.h"
#include "shell/startup_scene.h"

namespace shell {

namespace {
// Every scene is seen through the same camera rig, which holds the picture to 9 : 16.
void Register(eng::World& world, const char* name, void (*build)(eng::World&)) {
  world.RegisterScene(name, [build](eng::World& w) {
    eng::BuildCameraRig(w);
    build(w);
  });
}
}  // namespace

void RegisterGameScenes(eng::World& world) {
  // From here on the store refuses a value the game cannot have, whoever writes it.
  world.batchingStore().SetRules(keys::GameRules());
  Register(world, kStartupScene, BuildStartupScene);
  Register(world, kIntroScene, BuildIntroScene);
  Register(world, kMainScene, BuildMainScene);
  Register(world, kRebirthScene, BuildRebirthScene);
  Register(world, kGameDataSaveScene, [](eng::World& w) {
    eng::CreateObject(w, "SoundDataAssetLink")->AddComponent<eng::SoundDataAssetLink>()->_soundDataAsset = GameClipIds(w);
    BuildGameDataSaveScene(w);
    AddSpinningCoin(w, eng::FindObject(w, "Panel_CloudLoading"), 150);
  });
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
