#pragma once
// Downloads the post file when the game scene starts and hands its text to the mailbox.
#include <string>

#include "platform/component.h"
#include "platform/routine.h"

class LoadDataFromWeb : public eng::Component {
  IM_COMPONENT(LoadDataFromWeb)
 public:
  std::string path;      // the post file's address: the setting post.url
  float timeOut = 5.0f;  // frame time
  std::string _dataText;
  std::string _loadLog;

  void Awake() override;
  void Start() override;
  eng::Routine DataLoadTimeOut();
  bool Switchable() const override { return false; }
};
