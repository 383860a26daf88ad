#include "shell/main_scene.h"

#include "core/cheat_panel.h"
#include "core/hud_content.h"
#include "core/popups_content.h"
#include "core/system_mgr.h"
#include "field/field_content.h"
#include "persistence/post_panel.h"
#include "holdings/holdings_content.h"
#include "holdings/play_time_mgr.h"
#include "progression/progression_content.h"
#include "progression/shop_content.h"
#include "platform/game_object.h"
#include "platform/widgets/audio_source.h"
#include "platform/widgets/sound_data_asset_link.h"
#include "platform/widgets/store_notice.h"
#include "platform/world.h"
#include "shell/back_key_wiring.h"
#include "shell/dialogs.h"
#include "shell/game_sounds.h"
#include "shell/option_panel.h"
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
  BuildFieldFx(w, mgr);
  BuildHoldings(w);
  BuildPlayTime(w);
  BuildShopAndVideo(w);
  BuildProgression(w);
  BuildOptionPanel(w);
  BuildPostPanel(w);
  if (w.developerPanel) BuildCheatPanel(w);
  // Popups above every panel, the dialogs with their veils above everything.
  BuildPopups(w, mgr);
  BuildQuitPanel(w, mgr);
  BuildRatePopup(w);
  // Above everything, just under the top bar: a progress that is not saved yet must show.
  eng::StoreNotice::Build(w, nullptr, 504);
  // Last: it finds the panels' openers and closers by name.
  BuildBackKeyMgr(w);
}

}  // namespace shell
