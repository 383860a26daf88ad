#include "shell/main_scene.h"

#include "core/hud_content.h"
#include "core/system_mgr.h"
#include "platform/game_object.h"
#include "platform/widgets/audio_source.h"
#include "platform/world.h"

namespace shell {

void BuildMainScene(eng::World& w) {
  // The controller comes first, so that it is created before the objects that reach it.
  eng::GameObject* sys = w.CreateObject("SystemMgr");
  sys->AddComponent<eng::AudioSource>();
  auto* mgr = sys->AddComponent<SystemMgr>();
  BuildHud(w, mgr);
}

}  // namespace shell
