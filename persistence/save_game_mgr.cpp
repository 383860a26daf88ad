/*
 * Moves progress between the device's store and the cloud, and shows both sides to the player. To
 * save, it builds a text from the store, hands it to GpgsMgr and puts up the loading panel; the
 * outcome comes back through the Cloud... handlers, which take the panel down. To load,
 * CloudLoaded or KeepCloud puts a text in _loadData, and the store changes only once
 * CommitGameData has started UserDataReadCloud, or that routine is started by its own message.
 * Both parse the text, and a refused one writes nothing.
 */
#include "persistence/save_game_mgr.h"

#include "core/save_keys.h"
#include "core/texts.h"
#include "persistence/cloud_save_text.h"
#include "persistence/gpgs_mgr.h"
#include "persistence/play_texts.h"
#include "persistence/saved_games_panel.h"
#include "platform/app_requests.h"
#include "platform/game_object.h"
#include "platform/log.h"
#include "platform/pref_store.h"
#include "platform/scene_objects.h"
#include "platform/widgets/pre_loading.h"
#include "ui/panel_stack.h"

const eng::MessageTable* SaveGameMgr::Messages() const {
  // Made once, on the first call. The texts are what senders use, so renaming a method here means
  // changing its senders too.
  static const eng::MessageTable t{
      eng::Msg("UserDataMake", &SaveGameMgr::UserDataMake),
      eng::Msg("UserDataReadCloud", &SaveGameMgr::UserDataReadCloud),
      eng::Msg("CommitGameData", &SaveGameMgr::CommitGameData),
      eng::Msg("ShowCurrentGameData", &SaveGameMgr::ShowCurrentGameData),
      eng::Msg("SaveGameData", &SaveGameMgr::SaveGameData),
      eng::Msg("ServiceLogin", &SaveGameMgr::ServiceLogin),
      eng::Msg("ShowSavedGamesDataUI", &SaveGameMgr::ShowSavedGamesDataUI),
      eng::Msg("OnSavedGameSelected", &SaveGameMgr::OnSavedGameSelected),
      eng::Msg("GoLoginScene", &SaveGameMgr::GoLoginScene),
      eng::Msg("GameQuit", &SaveGameMgr::GameQuit),
      eng::Msg("MovePositionZero", &SaveGameMgr::MovePositionZero),
      eng::Msg("CloudSaved", &SaveGameMgr::CloudSaved),
      eng::Msg("CloudConflict", &SaveGameMgr::CloudConflict),
      eng::Msg("CloudLoaded", &SaveGameMgr::CloudLoaded),
      eng::Msg("CloudEmpty", &SaveGameMgr::CloudEmpty),
      eng::Msg("CloudFailed", &SaveGameMgr::CloudFailed),
      eng::Msg("KeepCloud", &SaveGameMgr::KeepCloud),
      eng::Msg("KeepDevice", &SaveGameMgr::KeepDevice)};
  return &t;
}

namespace {

GpgsMgr* Gpgs() { return GpgsMgr::_gpgsMgr.get(); }

// The progress text: the level, a line feed, the gold text.
std::string ProgressText() {
  // Unlike DeviceText, this puts no words before the values and leaves an empty gold text empty.
  eng::PrefStore& p = eng::Prefs();
  return p.GetString(keys::kMyLevelLong, "") + "\n" +
         SaveGameMgr::MyGoldToTextLabel(p.GetString(keys::kMyGold, ""), p.GetString(keys::kMyGoldB, ""));
}

// The device's side of a comparison, in the form the cloud's side takes.
std::string DeviceText() {
  eng::PrefStore& p = eng::Prefs();
  const std::string gold = SaveGameMgr::MyGoldToTextLabel(p.GetString(keys::kMyGold, ""), p.GetString(keys::kMyGoldB, ""));
  // With level 7 and no gold stored, the second line ends in "0" rather than in nothing.
  return Text(52) + " " + p.GetString(keys::kMyLevelLong, "") + "\n" + Text(55) + " " + (gold.empty() ? "0" : gold);
}

void SetLabel(const eng::CompRef<eng::Label>& l, const std::string& text) {
  if (eng::Label* label = l.get()) label->text = text;
}

}  // namespace

void SaveGameMgr::Start() {
  play::RegisterTexts();
  StartRoutine(UserDataMake());
}

eng::Routine SaveGameMgr::UserDataMake() {
  // Holds for the 0.1 seconds before the real text is built. SaveGameData and KeepDevice build
  // their own text, so neither depends on this routine having finished.
  _newSaveData = "Test_Data";
  co_await eng::WaitSeconds{0.1f};
  _newSaveData = cloudsave::Build(eng::Prefs());
}

void SaveGameMgr::CommitGameData() {
  // A text that cannot be applied is refused here, whole, before anything moves.
  const cloudsave::Parsed parsed = cloudsave::Parse(_loadData);
  if (!parsed.ok()) {
    eng::Log("The cloud save is refused: " + parsed.why + "; nothing is written");
    return Say(play::T(play::kBadText));
  }
  if (eng::GameObject* popup = eng::FindObject(kPopupSaveData)) ui::PanelStack::Of(popup).Close(popup);
  // The routine waits 0.1 seconds before it writes, so kQuitLoad is opened before the values are
  // in the store.
  StartRoutine(UserDataReadCloud());
  MovePositionZero(kQuitLoad);
}

eng::Routine SaveGameMgr::UserDataReadCloud() {
  co_await eng::WaitSeconds{0.1f};
  // Parsed again because _loadData is a member that CloudLoaded or CloudEmpty may have replaced
  // during the wait, and because this routine can also be started by message, without the check in
  // CommitGameData.
  const cloudsave::Parsed parsed = cloudsave::Parse(_loadData);
  if (!parsed.ok()) {
    eng::Log("The cloud save is refused: " + parsed.why + "; nothing is written");
    Say(play::T(play::kBadText));
    co_return;
  }
  eng::Prefs().WriteBatch(parsed.writes);
  eng::Log("The cloud save is applied: level " + parsed.level);
  Say(play::T(play::kLoaded));
}

void SaveGameMgr::ShowCurrentGameData() {
  GpgsMgr* g = Gpgs();
  if (!g || !g->IsSignedIn()) return;
  SetLabel(_saveDataInfo, ProgressText());
  SetLabel(_deviceSaveInfo, play::T(play::kThisDevice) + "\n" + DeviceText());
  const GpgsMgr::Slot& slot = g->cloudSlot();
  // The text comes from _loadData but its time from the manager's slot. An empty _loadData, as
  // CloudEmpty leaves it, shows the line for no cloud data instead.
  SetLabel(_cloudSaveInfo, play::T(play::kCloud) + "\n" +
                               (_loadData.empty() ? play::T(play::kNoCloudData)
                                                  : SavedGamesPanel::Describe(_loadData, slot.writtenAt)));
  MovePositionZero(kPopupSaveData);
}

std::string SaveGameMgr::MyGoldToTextLabel(const std::string& low, const std::string& high) {
  return cloudsave::GoldText(low, high);
}

void SaveGameMgr::SaveGameData() {
  GpgsMgr* g = Gpgs();
  if (!g) return;
  // When signed out, this call only starts the sign-in and saves nothing. The loading panel goes
  // up after both early returns, so it is not left showing without a request behind it.
  if (!g->IsSignedIn()) return g->SignIn();
  Loading(true);
  _newSaveData = cloudsave::Build(eng::Prefs());
  // SaveToCloud takes no argument, so the text has to be in m_saveData before the call.
  g->m_saveData = _newSaveData;
  g->SaveToCloud();
}

void SaveGameMgr::ServiceLogin() {
  if (GpgsMgr* g = Gpgs()) g->SignIn();
}

void SaveGameMgr::ShowSavedGamesDataUI() {
  if (GpgsMgr* g = Gpgs()) g->ShowSavedGameSelectUI();
}

void SaveGameMgr::GoLoginScene() {
  eng::GameObject* loader = eng::FindObject("PreLoading");
  // The scene change is left to the PreLoading component, which is only enabled here. A missing
  // object and an object without the component end in the same log line.
  if (eng::PreLoading* p = loader ? loader->GetComponent<eng::PreLoading>() : nullptr) p->SetEnabled(true);
  else eng::Log("SaveGameMgr: no scene loader named PreLoading");
}

void SaveGameMgr::GameQuit() { eng::Quit(); }

// Opens a panel by its object's name and sets no position itself. CommitGameData and
// ShowCurrentGameData come through here with their fixed names, and a message can pass another.
void SaveGameMgr::MovePositionZero(std::string objectName) {
  eng::GameObject* o = eng::FindObject(objectName);
  if (!o) return eng::Log("SaveGameMgr: no object named " + objectName);
  // The stack plays the panel's tween from its start, as the slide-in asks.
  ui::PanelStack::Of(o).Open(o);
}

void SaveGameMgr::Say(const std::string& text) { SetLabel(_cloudMessage, text); }

void SaveGameMgr::Loading(bool on) {
  if (eng::GameObject* p = _panelLoading.get()) p->SetActive(on);
}

void SaveGameMgr::CloudSaved() {
  Loading(false);
  Say(play::T(play::kSavedToCloud));
}

void SaveGameMgr::CloudConflict() {
  // Taken down before the manager is looked up, so the loading panel goes away even when there is
  // none.
  Loading(false);
  GpgsMgr* g = Gpgs();
  if (!g) return;
  SetLabel(_conflictDevice, play::T(play::kThisDevice) + "\n" + DeviceText());
  const GpgsMgr::Slot& slot = g->cloudSlot();
  SetLabel(_conflictCloud, play::T(play::kCloud) + "\n" +
                               (slot.exists ? SavedGamesPanel::Describe(slot.data, slot.writtenAt)
                                            : play::T(play::kNoCloudData)));
  if (eng::GameObject* panel = _panelSaveConflict.get()) ui::PanelStack::Of(panel).Open(panel);
}

void SaveGameMgr::CloudLoaded(std::string text) {
  Loading(false);
  // Replaces the text of an earlier load. The store is untouched until CommitGameData, and when
  // the player is signed out the text is kept but no comparison opens.
  _loadData = std::move(text);
  ShowCurrentGameData();
}

void SaveGameMgr::CloudEmpty() {
  Loading(false);
  // Drops a text from an earlier load, which the comparison would otherwise still show as the
  // cloud's save.
  _loadData.clear();
  Say(play::T(play::kNoCloudData));
}

void SaveGameMgr::CloudFailed(std::string status) {
  Loading(false);
  // Only the exact text "TIMEOUT" counts as unreachable; every other status gives the general
  // failure line.
  Say(status == "TIMEOUT" ? play::T(play::kUnreachable) : play::T(play::kSaveFailed));
}

void SaveGameMgr::KeepCloud() {
  GpgsMgr* g = Gpgs();
  if (eng::GameObject* panel = _panelSaveConflict.get()) ui::PanelStack::Of(panel).Close(panel);
  if (!g || !g->cloudSlot().exists) return;
  // The slot's text goes through _loadData and CommitGameData, so it meets the same checks as a
  // loaded save and can still be refused.
  _loadData = g->cloudSlot().data;
  CommitGameData();
}

void SaveGameMgr::KeepDevice() {
  GpgsMgr* g = Gpgs();
  if (eng::GameObject* panel = _panelSaveConflict.get()) ui::PanelStack::Of(panel).Close(panel);
  if (!g) return;
  Loading(true);
  // Built anew, so the cloud receives the progress as it is at this choice and not as it was when
  // the conflict arose. The steps are those of SaveGameData, except that nothing checks the
  // sign-in and the text leaves through OverwriteCloud.
  _newSaveData = cloudsave::Build(eng::Prefs());
  g->m_saveData = _newSaveData;
  g->OverwriteCloud();
}
