/*
 * Runs the two web backup conversations. A save goes from the typed fields through the document
 * manager to an upload, and ends in CompleteDataSave or FailDataSave. A restore downloads a
 * document, has its header checked, waits for the player's confirmation, applies it, and last
 * reports the restore to the server. The loading panel goes up before an exchange starts and comes
 * down in the handler of its outcome, so an exchange that never reported would leave it up.
 */
#include "persistence/game_data_web_mgr.h"

#include "core/texts.h"
#include "persistence/game_data_document.h"
#include "persistence/game_data_save_mgr.h"
#include "persistence/name_string_check.h"
#include "persistence/web_www_mgr.h"
#include "platform/game_object.h"
#include "platform/log.h"
#include "platform/pref_store.h"
#include "ui/message_box.h"

eng::CompRef<GameDataWebMgr> GameDataWebMgr::_gameDataWebMgr;

namespace {
// A missing input field reads as empty text and so goes through the same name check as a field
// left blank.
std::string InputText(const eng::CompRef<eng::TextInput>& input) {
  const eng::TextInput* i = input.get();
  return i ? i->text : std::string();
}
}  // namespace

void GameDataWebMgr::Awake() { _gameDataWebMgr = this; }

void GameDataWebMgr::OnDestroy() {
  if (_gameDataWebMgr.get() == this) _gameDataWebMgr = nullptr;
}

void GameDataWebMgr::Start() {
  _webWwwMgr = gameObject()->GetComponent<WebWwwMgr>();
  _gameDataSaveMgr = gameObject()->GetComponent<GameDataSaveMgr>();
  // Asked after the lookups above, since Configured is false as long as _webWwwMgr is empty.
  const bool configured = Configured();
  if (eng::Label* note = _notConfigured.get()) {
    note->text = configured ? "" : Text(kBackupNotConfiguredText);
    note->gameObject()->SetActive(!configured);
  }
}

// The leading :: selects the free function of the same name; without it the method would call
// itself without end.
bool GameDataWebMgr::NameStringCheck(const std::string& text) { return ::NameStringCheck(text); }

void GameDataWebMgr::PanelOnOff(const eng::ObjRef& panel, bool on) {
  if (eng::GameObject* p = panel.get()) p->SetActive(on);
}

bool GameDataWebMgr::Configured() const { return _webWwwMgr && _webWwwMgr->Configured(); }

// Without a server the forms could only fail: the player is told so instead of typing a
// save id and a password for nothing.
void GameDataWebMgr::ShowPanelDataSave() {
  // The void cast drops the result of StartRoutine, so that the message can be started and the
  // method left in one statement.
  if (!Configured()) return void(StartRoutine(ShowMessageBox(Text(kBackupNotConfiguredText))));
  PanelOnOff(_panelDataSave, true);
}

void GameDataWebMgr::ShowPanelDataLoad() {
  if (!Configured()) return void(StartRoutine(ShowMessageBox(Text(kBackupNotConfiguredText))));
  PanelOnOff(_panelDataLoad, true);
}

void GameDataWebMgr::StartUserDataSave() {
  _saveid = InputText(_inputSaveId);
  _savepw = InputText(_inputSavePw);
  _savepwa = InputText(_inputSavePwAgain);
  // The three fields are checked before the passwords are compared, so a text that fails the check
  // is answered with text 111 even when the passwords also differ. Text 110 is left for two
  // acceptable but different passwords, such as "abc1" and "abc2".
  if (!NameStringCheck(_saveid) || !NameStringCheck(_savepw) || !NameStringCheck(_savepwa)) {
    StartRoutine(ShowSaveLogText(Text(111)));
    return;
  }
  if (_savepw != _savepwa) {
    StartRoutine(ShowSaveLogText(Text(110)));
    return;
  }
  DataSaveStart();
}

void GameDataWebMgr::DataSaveStart() {
  if (!_webWwwMgr || !_gameDataSaveMgr) {
    eng::Log("GameDataWebMgr: the web client or the document manager is missing");
    return;
  }
  _savedata = _gameDataSaveMgr->SaveData();
  // A damaged value (an apostrophe in a text) would make a backup that no restore can read:
  // it is not uploaded as if it were good.
  if (GameDataDocument(_savedata, _gameDataSaveMgr->_appIdThis).fault() != GameDataDocument::Fault::kNone) {
    eng::Log("The backup is not uploaded: the progress does not make a readable document");
    StartRoutine(ShowSaveLogText(Text(116)));
    return;
  }
  // The panel goes up before the request starts. The other way round, a failure reported at once
  // would hide it first, and the late show would leave it up with the back key blocked.
  PanelOnOff(_panelLoading, true);
  _webWwwMgr->UploadUserData(_saveid, _savepw, _savedata);
}

void GameDataWebMgr::StartUserDataLoad() {
  _loadid = InputText(_inputLoadId);
  _loadpw = InputText(_inputLoadPw);
  if (!NameStringCheck(_loadid) || !NameStringCheck(_loadpw)) {
    StartRoutine(ShowLoadLogText(Text(111)));
    return;
  }
  DataLoadStart();
}

void GameDataWebMgr::DataLoadStart() {
  if (!_webWwwMgr) {
    eng::Log("GameDataWebMgr: the web client is missing");
    return;
  }
  PanelOnOff(_panelLoading, true);
  _webWwwMgr->DownloadUserData(_loadid, _loadpw);
}

// Nothing is fetched again: ReadData works on the _loadData that CompleteDataLoad stored.
void GameDataWebMgr::OkReadData() {
  // A document that fails its checks after all leaves the confirmation up no longer than
  // one that is applied.
  if (_gameDataSaveMgr) _gameDataSaveMgr->ReadData();
  PanelOnOff(_panelReadHeaderInfo, false);
}

void GameDataWebMgr::CancelReadData() { PanelOnOff(_panelReadHeaderInfo, false); }

bool GameDataWebMgr::OnBackKey(bool panelsInView) {
  // A form on a panel that was slid away is still active, only off screen, so activeInHierarchy
  // alone would let the back key close something the player cannot see. That is why the two forms
  // also need panelsInView, while the confirmation and the loading panel do not.
  auto shown = [](const eng::ObjRef& panel) { return panel && panel->activeInHierarchy(); };
  if (shown(_panelLoading)) return true;  // the exchange ends by itself, in its failure text at the latest
  if (shown(_panelReadHeaderInfo)) CancelReadData();
  else if (panelsInView && shown(_panelDataSave)) HidePanelDataSave();
  else if (panelsInView && shown(_panelDataLoad)) HidePanelDataLoad();
  else return false;
  return true;
}

// Both parameters are taken by value because the routine resumes after its caller's variables are
// gone. A reference to the text would dangle by then.
eng::Routine GameDataWebMgr::ShowTimedText(eng::CompRef<eng::Label> line, std::string text) {
  eng::SetText(line, text);
  co_await eng::WaitSeconds{kTextSeconds};
  eng::SetText(line, "");
}

// This and the next method are no coroutines themselves: they pick the label and hand back the
// routine for the message system to run.
eng::Routine GameDataWebMgr::ShowSaveLogText(std::string text) { return ShowTimedText(_logSaveText, std::move(text)); }
eng::Routine GameDataWebMgr::ShowLoadLogText(std::string text) { return ShowTimedText(_logLoadText, std::move(text)); }

// The form stays open behind the message and closes after kTextSeconds, the same wait that
// ShowMessageBox uses, so the two go away together.
eng::Routine GameDataWebMgr::CompleteDataSave() {
  PanelOnOff(_panelLoading, false);
  StartRoutine(ShowMessageBox(Text(109)));
  co_await eng::WaitSeconds{kTextSeconds};
  PanelOnOff(_panelDataSave, false);
}

// The form is left open with what was typed, so the player can try again at once.
void GameDataWebMgr::FailDataSave() { PanelOnOff(_panelLoading, false); }

void GameDataWebMgr::CompleteDataLoad(std::string document) {
  if (_gameDataSaveMgr) {
    // Has to come before ReadHeader, which takes the document from this field. A sound document
    // then comes back as ShowLoadHeaderData and opens the confirmation.
    _gameDataSaveMgr->_loadData = std::move(document);
    _gameDataSaveMgr->ReadHeader();
  }
  PanelOnOff(_panelLoading, false);
}

void GameDataWebMgr::FailDataLoad() { PanelOnOff(_panelLoading, false); }

void GameDataWebMgr::ShowLoadHeaderData(std::string date) {
  eng::SetText(_loadHeaderText, Text(112) + date);
  PanelOnOff(_panelReadHeaderInfo, true);
}

void GameDataWebMgr::CompleteDataRead() {
  PanelOnOff(_panelDataLoad, false);
  PanelOnOff(_panelReadHeaderInfo, false);
  StartRoutine(ShowMessageBox(Text(113)));
  // The id is copied into the routine, so a different id typed while the report still waits for
  // the disk does not change which save is reported.
  StartRoutine(ReportRestore(_loadid));
}

eng::Routine GameDataWebMgr::ReportRestore(std::string id) {
  // The report spends the save on the server: it waits until the restored values are on
  // disk, while another program holds the save file. Left unsent (the scene left first),
  // the save can simply be restored again.
  eng::PrefStore& store = eng::Prefs();
  while (store.WritesPending() && !store.RetryPendingWrites()) co_await eng::WaitSeconds{1};
  // The client is tested after the wait, as the reference may have turned empty in the meantime.
  if (_webWwwMgr) eng::SendMessage(_webWwwMgr->gameObject(), "DownloadCheck", id);
}

// Works with two kinds of panel: one with a ui::MessageBox, which gets a notice, and a plain one,
// whose label is filled and which is switched on and off here.
eng::Routine GameDataWebMgr::ShowMessageBox(std::string text) {
  eng::GameObject* panel = _panelMessage.get();
  ui::MessageBox* box = panel ? panel->GetComponent<ui::MessageBox>() : nullptr;
  if (box) box->Notice(text);  // it closes by itself: no button to press
  else {
    eng::SetText(_messageBoxText, text);
    PanelOnOff(_panelMessage, true);
  }
  co_await eng::WaitSeconds{kTextSeconds};
  eng::SetText(_messageBoxText, "");
  if (box) {
    // The back key may have closed the box during the wait, through PressTopClose in
    // GameDataScene; then there is nothing left to close.
    if (box->shown()) box->Close();
  } else {
    PanelOnOff(_panelMessage, false);
  }
}

const eng::MessageTable* GameDataWebMgr::Messages() const {
  using M = GameDataWebMgr;
  // The strings are the contract with the buttons and the two sibling components: a renamed method
  // may keep its string, but a changed string cuts off its senders. The table is static, so the
  // returned pointer stays valid.
  static const eng::MessageTable t{
      eng::Msg("ShowPanelDataSave", &M::ShowPanelDataSave), eng::Msg("HidePanelDataSave", &M::HidePanelDataSave),
      eng::Msg("ShowPanelDataLoad", &M::ShowPanelDataLoad), eng::Msg("HidePanelDataLoad", &M::HidePanelDataLoad),
      eng::Msg("StartUserDataSave", &M::StartUserDataSave), eng::Msg("StartUserDataLoad", &M::StartUserDataLoad),
      eng::Msg("OkReadData", &M::OkReadData),               eng::Msg("CancelReadData", &M::CancelReadData),
      eng::Msg("ShowSaveLogText", &M::ShowSaveLogText),     eng::Msg("ShowLoadLogText", &M::ShowLoadLogText),
      eng::Msg("CompleteDataSave", &M::CompleteDataSave),   eng::Msg("FailDataSave", &M::FailDataSave),
      eng::Msg("CompleteDataLoad", &M::CompleteDataLoad),   eng::Msg("FailDataLoad", &M::FailDataLoad),
      eng::Msg("ShowLoadHeaderData", &M::ShowLoadHeaderData), eng::Msg("CompleteDataRead", &M::CompleteDataRead),
      eng::Msg("ShowMessageBox", &M::ShowMessageBox)};
  return &t;
}
