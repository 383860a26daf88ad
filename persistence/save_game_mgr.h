#pragma once
// The cloud-save screen (the "Cloud Save" page of the backup scene): turns the store's 61
// backup values into the cloud-save text and back, shows the progress of the device and of
// the slot side by side, and drives the play-services manager's slot operations. Its
// object is named "SaveGameMgr", which is where the manager sends its answers.
#include <string>

#include "platform/component.h"
#include "platform/message.h"
#include "platform/object_ref.h"
#include "platform/routine.h"
#include "platform/widgets/label.h"

class SaveGameMgr : public eng::Component {
  IM_COMPONENT(SaveGameMgr)
 public:
  static constexpr const char* kPopupSaveData = "Panel_Popup_SaveData";
  static constexpr const char* kQuitLoad = "Panel_Quit_Load";

  // Set with the scene.
  eng::ObjRef _panelLoading;
  eng::CompRef<eng::Label> _saveDataInfo;
  eng::CompRef<eng::Label> _deviceSaveInfo, _cloudSaveInfo;  // the popup's two sides
  eng::CompRef<eng::Label> _cloudMessage;                    // the page's status line
  eng::ObjRef _panelSaveConflict;
  eng::CompRef<eng::Label> _conflictDevice, _conflictCloud;
  std::string _loadData;
  std::string _newSaveData = "Test_Data";

  void Start() override;
  eng::Routine UserDataMake();
  eng::Routine UserDataReadCloud();
  void CommitGameData();
  void ShowCurrentGameData();
  static std::string MyGoldToTextLabel(const std::string& low, const std::string& high);
  void SaveGameData();
  void ServiceLogin();
  void ShowSavedGamesDataUI();
  void OnSavedGameSelected() {}
  void GoLoginScene();
  void GameQuit();
  void MovePositionZero(std::string objectName);

  // The manager's answers.
  void CloudSaved();
  void CloudConflict();
  void CloudLoaded(std::string text);
  void CloudEmpty();
  void CloudFailed(std::string status);
  // The conflict panel's two choices.
  void KeepCloud();
  void KeepDevice();

  const eng::MessageTable* Messages() const override;
  bool Switchable() const override { return false; }

 private:
  void Say(const std::string& text);
  void Loading(bool on);
  bool applying_ = false;
};
