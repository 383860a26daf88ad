/*
 * Builds the widgets of the cloud-save page and ties them to one new SaveGameMgr. Nothing here
 * runs a save or a load: a tap sends a named message to the manager's object, or to gpgs for
 * loading. Labels and panels that the manager needs later are handed over through its fields while
 * they are built, so the manager must exist before them.
 */
#include "persistence/cloud_save_page.h"

#include <string>

#include "core/texts.h"
#include "persistence/play_dialog.h"
#include "persistence/play_texts.h"
#include "persistence/save_game_mgr.h"
#include "platform/game_object.h"
#include "platform/widgets/label.h"
#include "platform/scene_objects.h"
#include "ui/hud_art.h"
#include "ui/hud_parts.h"
#include "ui/panel_stack.h"
#include "ui/spinner.h"

namespace {

constexpr int kSignInText = 106, kQuitText = 82, kLoadingText = 108;

// No text is passed, so these labels wait for their content; wrapping is on because that content
// may be longer than one line of the box.
eng::Label* Info(eng::World& w, const std::string& name, eng::GameObject* parent, eng::Vec3 pos, eng::Vec2 size,
                 float font, uint32_t colour = hud::kCream) {
  auto* l = hud::TextNode(w, name, parent, pos, size, font, colour)->GetComponent<eng::Label>();
  l->wrap = true;
  return l;
}

// The caption has two sources: calls give either a numbered text with a null playText, or 0 with a
// play text. The message is matched by name at run time, so a misspelt one still compiles.
void Button(eng::World& w, const char* name, eng::GameObject* parent, eng::Vec3 pos, uint32_t face, int textId,
            const char* playText, eng::GameObject* mgr, const char* message) {
  eng::GameObject* bn = play::DialogButton(w, name, parent, pos, {270, 88}, face, textId, playText);
  hud::SendOnTap(bn, mgr, message);
}

// The two info labels are 290 wide with their positions 300 apart, which leaves a gap of 10
// between device and cloud; widening either one makes them overlap.
void BuildPopup(eng::World& w, SaveGameMgr* mgr) {
  play::Dialog d = play::BuildDialog(w, SaveGameMgr::kPopupSaveData, {640, 560}, "Bn_ClosePopupSaveData");
  play::PlayCaption(w, "Label_PopupSaveDataTitle", d.card, {0, 210, 0}, {460, 50}, 34, hud::kGoldText,
                    play::kCurrentProgress);
  mgr->_deviceSaveInfo = Info(w, "Label_DeviceSaveInfo", d.card, {-150, 40, 0}, {290, 240}, 26);
  mgr->_cloudSaveInfo = Info(w, "Label_CloudSaveInfo", d.card, {150, 40, 0}, {290, 240}, 26);
  eng::GameObject* commit =
      play::DialogButton(w, "Bn_CommitGameData", d.card, {0, -190, 0}, {300, 86}, play::kGreen, 0, play::kApply);
  hud::SendOnTap(commit, mgr->gameObject(), "CommitGameData");
}

// The single button is also registered with the panel stack as this panel's back button, so the
// back key leads to GoLoginScene just as a tap does.
void BuildQuitLoad(eng::World& w, SaveGameMgr* mgr) {
  play::Dialog d = play::BuildDialog(w, SaveGameMgr::kQuitLoad, {560, 360}, "");
  play::PlayCaption(w, "Label_QuitLoad", d.card, {0, 60, 0}, {480, 80}, 36, hud::kGoldText, play::kLoaded);
  eng::GameObject* go = play::DialogButton(w, "Bn_QuitLoadGoLoginScene", d.card, {0, -90, 0}, {320, 86}, play::kGreen,
                                           0, play::kBackToGame);
  hud::SendOnTap(go, mgr->gameObject(), "GoLoginScene");
  ui::PanelStack::Of(w).Register(d.panel, go, ui::Cover::Screen);
}

// The panel's name is a literal of this function, not a constant of SaveGameMgr, so the manager
// gets the panel through _panelSaveConflict. Each choice button stands under the label of the save
// it keeps.
void BuildConflict(eng::World& w, SaveGameMgr* mgr) {
  play::Dialog d = play::BuildDialog(w, "Panel_SaveConflict", {660, 640}, "Bn_CloseSaveConflict");
  eng::GameObject* question =
      play::PlayCaption(w, "Label_SaveConflict", d.card, {0, 220, 0}, {560, 100}, 28, hud::kGoldText, play::kConflict);
  question->GetComponent<eng::Label>()->wrap = true;
  mgr->_conflictDevice = Info(w, "Label_ConflictDevice", d.card, {-160, 20, 0}, {300, 260}, 24);
  mgr->_conflictCloud = Info(w, "Label_ConflictCloud", d.card, {160, 20, 0}, {300, 260}, 24);
  Button(w, "Bn_KeepDevice", d.card, {-160, -220, 0}, play::kBrown, 0, play::kKeepDevice, mgr->gameObject(),
         "KeepDevice");
  Button(w, "Bn_KeepCloud", d.card, {160, -220, 0}, play::kBlue, 0, play::kKeepCloud, mgr->gameObject(), "KeepCloud");
  mgr->_panelSaveConflict = d.panel;
}

}  // namespace

void BuildCloudSavePage(eng::World& w, eng::GameObject* page, eng::GameObject* gpgs) {
  // Registered before the first caption below is built from a play text.
  play::RegisterTexts();
  // Made without a parent, so the manager does not hang under the page whose buttons address it.
  eng::GameObject* obj = eng::CreateObject(w, "SaveGameMgr");
  auto* mgr = obj->AddComponent<SaveGameMgr>();
  mgr->_saveDataInfo = Info(w, "Label_SaveDataInfo", page, {0, 320, 0}, {540, 160}, 32, hud::kGoldText);
  mgr->_cloudMessage = Info(w, "Label_CloudMessage", page, {0, 215, 0}, {540, 70}, 24);
  Button(w, "Bn_ServiceLogin", page, {-145, 120, 0}, play::kBlue, kSignInText, nullptr, obj, "ServiceLogin");
  Button(w, "Bn_ShowCurrentGameData", page, {145, 120, 0}, play::kBlue, 0, play::kCurrentProgress, obj,
         "ShowCurrentGameData");
  Button(w, "Bn_SaveGameData", page, {-145, 15, 0}, play::kGreen, 0, play::kSaveToCloud, obj, "SaveGameData");
  // Reading the slot is the play-services manager's own operation.
  Button(w, "Bn_LoadFromCloud", page, {145, 15, 0}, play::kGreen, 0, play::kLoadFromCloud, gpgs, "LoadFromCloud");
  Button(w, "Bn_ShowSavedGamesDataUI", page, {-145, -90, 0}, play::kBrown, 0, play::kSavedGames, obj,
         "ShowSavedGamesDataUI");
  Button(w, "Bn_GoLoginScene", page, {145, -90, 0}, play::kBrown, 0, play::kBackToGame, obj, "GoLoginScene");
  Button(w, "Bn_GameQuit", page, {0, -300, 0}, play::kRed, kQuitText, nullptr, obj, "GameQuit");
  BuildPopup(w, mgr);
  BuildConflict(w, mgr);
  BuildQuitLoad(w, mgr);
  // The loading text is looked up once, here, and passed on as a finished text; the buttons above
  // pass text ids instead.
  mgr->_panelLoading = ui::BuildLoadingPanel(w, "Panel_CloudLoading", nullptr, Text(kLoadingText));
}
