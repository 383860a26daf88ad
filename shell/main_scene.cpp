#include "shell/main_scene.h"

#include <vector>

#include "core/cheat_panel.h"
#include "core/hud_content.h"
#include "core/popups_content.h"
#include "core/store_notice.h"
#include "core/system_mgr.h"
#include "field/field_art.h"
#include "field/field_content.h"
#include "holdings/holdings_content.h"
#include "holdings/play_time_mgr.h"
#include "holdings/welcome_back_panel.h"
#include "minigame/mini_game_panel.h"
#include "persistence/play_panels.h"
#include "persistence/post_panel.h"
#include "persistence/progress_text_mgr.h"
#include "platform/app_requests.h"
#include "platform/game_object.h"
#include "platform/widgets/audio_source.h"
#include "platform/widgets/sound_data_asset_link.h"
#include "platform/scene_objects.h"
#include "progression/progression_content.h"
#include "progression/shop_content.h"
#include "progression/window_frame.h"
#include "shell/back_key_mgr.h"
#include "shell/dialogs.h"
#include "shell/game_sounds.h"
#include "shell/option_panel.h"
#include "shell/statistics_panel.h"
#include "shell/scene_actors.h"
#include "shell/sound_bank.h"
#include "shell/sound_mgr.h"

namespace shell {
namespace {

constexpr int kMiniGameCaptionId = 130;
// In the row of the field's round openers, left of the mailbox: clear of the owned
// buildings' icons at the edge.
constexpr eng::Vec3 kMiniGameOpener{-176, 52, 0};

// The mini game's panel draws the field's own figures and ground and plays clips of the
// game's sound list; its round opener is the one the rebirth and achievements use.
void BuildMiniGame(eng::World& w, const std::vector<int>& clips) {
  minigame::MiniGameScenery scenery{DrawHero, DrawMonster, DrawMineGround, {}, DrawMineGlints};
  for (size_t s : {kSoundHit, kSoundHeroDeath, kSoundReward})
    if (s < clips.size()) scenery.clips.push_back(clips[s]);
  eng::GameObject* panel = minigame::BuildMiniGamePanel(w, scenery);
  progression::BuildOpener(w, "Bn_OpenMiniGamePanel", kMiniGameOpener, minigame::MiniGameGlyph, 0xc8643a,
                           kMiniGameCaptionId, panel, {});
  AddWaitingMonsters(w);
}

}  // namespace

void BuildMainScene(eng::World& w) {
  // The controller comes first, so that it is created before the objects that reach it.
  eng::GameObject* sys = eng::CreateObject(w, "SystemMgr");
  sys->AddComponent<eng::AudioSource>();
  auto* mgr = sys->AddComponent<SystemMgr>();
  eng::GameObject* sounds = eng::CreateObject(w, "SoundDataAssetLink");
  const std::vector<int> clips = GameClipIds(w);
  sounds->AddComponent<eng::SoundDataAssetLink>()->_soundDataAsset = clips;
  eng::CreateObject(w, "SoundMgr")->AddComponent<SoundMgr>();

  BuildField(w);
  BuildHud(w, mgr);
  BuildFieldFx(w, mgr);
  BuildHoldings(w);
  BuildPlayTime(w);
  BuildShopAndVideo(w);
  BuildProgression(w);
  BuildOptionPanel(w);
  BuildStatisticsPanel(w);
  BuildPostPanel(w);
  BuildMiniGame(w, clips);
  // Over every panel: the options panel and the mailbox open them.
  BuildPlayServices(w);
  BuildProgressText(w);
  if (eng::DeveloperPanel()) BuildCheatPanel(w);
  // Popups above every panel, the dialogs with their veils above everything.
  BuildPopups(w, mgr);
  BuildQuitPanel(w, mgr);
  BuildRatePopup(w);
  WelcomeBackPanel::Build(w);
  // Above everything, just under the top bar: a progress that is not saved yet must show.
  StoreNotice::Build(w, nullptr, 504);
  // The back key's keeper of screen states.
  BuildBackKeyMgr(w);
}

}  // namespace shell
