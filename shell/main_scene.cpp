#include "shell/main_scene.h"

#include "core/cheat_panel.h"
#include "core/hud_content.h"
#include "core/popups_content.h"
#include "core/system_mgr.h"
#include "field/field_content.h"
#include "holdings/holdings_content.h"
#include "holdings/play_time_mgr.h"
#include "progression/shop_content.h"
#include "platform/game_object.h"
#include "platform/widgets/audio_source.h"
#include "platform/widgets/sound_data_asset_link.h"
#include "platform/world.h"
#include "shell/game_sounds.h"
#include "shell/sound_mgr.h"

namespace shell {

void BuildMainScene(eng::World& w) {
  // The controller comes first, so that it is created before the objects that reach it.
  eng::GameObject* sys = w.CreateObject("SystemMgr");
  sys->AddComponent<eng::AudioSource>();
  auto* mgr = sys->AddComponent<SystemMgr>();
  eng::GameObject* sounds = w.CreateObject("SoundDataAssetLink");
  sounds->AddComponent<eng::SoundDataAssetLink>()->_soundDataAsset = GameClipIds(w);
  w.CreateObject("SoundMgr")->AddComponent<SoundMgr>();

  BuildField(w);
  BuildHud(w, mgr);
  BuildHoldings(w);
  BuildPlayTime(w);
  BuildShopAndVideo(w);
  if (w.developerPanel) BuildCheatPanel(w);
  // Popups last: drawn above every panel.
  BuildPopups(w, mgr);
}

}  // namespace shell
