#pragma once
// The backup server's client: upload a document under a save id and password, check an id
// and password and download the document, report a restore. Every exchange is a routine
// polled once per frame; its outcome goes by message to the controller on the same
// object: "ShowSaveLogText" then "CompleteDataSave" or "FailDataSave"; "ShowLoadLogText"
// then "FailDataLoad"; "CompleteDataLoad" with the document.
#include <string>

#include "platform/component.h"
#include "platform/message.h"
#include "platform/routine.h"

class WebWwwMgr : public eng::Component {
  IM_COMPONENT(WebWwwMgr)
 public:
  // From the settings backup.base_url and backup.secret when the object wakes.
  std::string uploadDataURL, downloadDataURL, dataidcheckURL, downloadcheckURL;
  std::string secretKey;
  float timeOut = 5.0f;  // the document download, in frame time
  // The upload and the id check wait this long (frame time) before giving up.
  float exchangeTimeOut = 30.0f;

  void Awake() override;
  // Whether a server address and the shared secret are set.
  bool Configured() const { return configured_; }

  void UploadUserData(const std::string& saveId, const std::string& password, const std::string& document);
  void DownloadUserData(const std::string& saveId, const std::string& password);
  void DownloadCheck(std::string saveId);

  // The hash parameter: MD5 of the save id followed by the secret, 32 lowercase hex digits.
  std::string Md5Sum(const std::string& text) const;
  std::string UploadAddress(const std::string& saveId, const std::string& password) const;
  std::string IdCheckAddress(const std::string& saveId, const std::string& password) const;
  std::string DownloadAddress(const std::string& saveId) const;
  std::string DownloadCheckAddress(const std::string& saveId) const;

  const eng::MessageTable* Messages() const override {
    static const eng::MessageTable t{eng::Msg("DownloadCheck", &WebWwwMgr::DownloadCheck)};
    return &t;
  }
  bool Switchable() const override { return false; }

 private:
  eng::Routine UploadDataFile(std::string saveId, std::string password, std::string document);
  eng::Routine DataIdCheck(std::string saveId, std::string password);
  eng::Routine DownloadDataFile(std::string saveId);
  eng::Routine DownloadCheckRoutine(std::string saveId);
  void SaveOutcome(int textId, const char* report);
  void LoadFailed(int textId);
  bool configured_ = false;
};

// The language text shown where backup cannot work because this build has no server set.
inline constexpr int kBackupNotConfiguredText = 127;
