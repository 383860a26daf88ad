#pragma once
// The web backup screens: checks what the player typed, starts the web client's exchanges,
// has the document written and read, and shows the outcomes as short timed texts. The web
// client (WebWwwMgr) and the document manager (GameDataSaveMgr) sit on the same object and
// report here by message.
#include <string>

#include "platform/component.h"
#include "platform/message.h"
#include "platform/object_ref.h"
#include "platform/routine.h"
#include "platform/widgets/label.h"
#include "platform/widgets/text_input.h"

class WebWwwMgr;
class GameDataSaveMgr;
namespace ui {
class MessageBox;
}

class GameDataWebMgr : public eng::Component {
  IM_COMPONENT(GameDataWebMgr)
 public:
  static constexpr float kTextSeconds = 2.0f;

  // Set with the scene.
  eng::ObjRef _panelLoading, _panelDataSave, _panelDataLoad, _panelMessage, _panelReadHeaderInfo;
  eng::CompRef<eng::Label> _logSaveText, _logLoadText, _messageBoxText, _loadHeaderText;
  eng::CompRef<eng::TextInput> _inputSaveId, _inputSavePw, _inputSavePwAgain, _inputLoadId, _inputLoadPw;
  eng::CompRef<eng::Label> _notConfigured;  // says so while no server is set

  std::string _saveid, _savepw, _savepwa, _savedata, _loadid, _loadpw;

  static eng::CompRef<GameDataWebMgr> _gameDataWebMgr;

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  void ShowPanelDataSave();
  void HidePanelDataSave() { PanelOnOff(_panelDataSave, false); }
  void ShowPanelDataLoad();
  bool Configured() const;  // a backup server is set
  void HidePanelDataLoad() { PanelOnOff(_panelDataLoad, false); }
  void StartUserDataSave();
  void StartUserDataLoad();
  void OkReadData();
  void CancelReadData();
  // The back key over these screens: it waits while a request is out, and otherwise closes
  // the confirmation or, while the panel holding them is in view, the open backup or
  // restore panel. False when none of them is showing.
  bool OnBackKey(bool panelsInView);

  // Reports of the web client and the document manager.
  eng::Routine ShowSaveLogText(std::string text);
  eng::Routine ShowLoadLogText(std::string text);
  eng::Routine CompleteDataSave();
  void FailDataSave();
  void CompleteDataLoad(std::string document);
  void FailDataLoad();
  void ShowLoadHeaderData(std::string date);
  void CompleteDataRead();

  eng::Routine ShowMessageBox(std::string text);
  static bool NameStringCheck(const std::string& text);
  void PanelOnOff(const eng::ObjRef& panel, bool on);

  const eng::MessageTable* Messages() const override;
  bool Switchable() const override { return false; }

 private:
  void DataSaveStart();
  void DataLoadStart();
  eng::Routine ShowTimedText(eng::CompRef<eng::Label> line, std::string text);
  eng::Routine ReportRestore(std::string id);
  eng::CompRef<WebWwwMgr> _webWwwMgr;
  eng::CompRef<GameDataSaveMgr> _gameDataSaveMgr;
};
