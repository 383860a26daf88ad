#pragma once
// Writes the game-data document from the store and reads a downloaded one back. Lives on
// the web backup scene's controller object and reports to it by message:
// "ShowLoadHeaderData" (the save date), "ShowLoadLogText" (a text), "CompleteDataRead".
#include <string>

#include "platform/component.h"
#include "platform/message.h"

class GameDataSaveMgr : public eng::Component {
  IM_COMPONENT(GameDataSaveMgr)
 public:
  std::string _loadData;       // the downloaded document; the controller sets it
  bool _showDebugLog = false;  // set with the scene
  std::string _appIdThis;

  void Awake() override;
  std::string SaveData();
  std::string NodeDataText(const std::string& key, const std::string& format);
  // Checks the whole of _loadData; a document of this game shows its confirmation.
  void ReadHeader();
  // Checks _loadData again and, only when all of it is sound, writes every entry in one
  // batch; a document with any fault changes nothing.
  void ReadData();
  void ShowDebugLog(const std::string& text);

  const eng::MessageTable* Messages() const override {
    static const eng::MessageTable t{eng::Msg("ReadHeader", &GameDataSaveMgr::ReadHeader),
                                     eng::Msg("ReadData", &GameDataSaveMgr::ReadData)};
    return &t;
  }
  bool Switchable() const override { return false; }
};
