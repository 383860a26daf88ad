#pragma once
// A world with the network on and the backup client's components on one object, beside a
// probe that records every report they send to the screen.
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "persistence/game_data_save_mgr.h"
#include "persistence/web_www_mgr.h"
#include "platform/backends/net/curl_http_client.h"
#include "platform/backends/net/evp_md5.h"
#include "platform/message.h"
#include "platform/settings.h"
#include "support/scene_fixture.h"

namespace imtest {

class ReportProbe : public eng::Component {
  IM_COMPONENT(ReportProbe)
 public:
  std::vector<std::string> seen;
  void Note(std::string what) { seen.push_back(std::move(what)); }
  const eng::MessageTable* Messages() const override {
    static const eng::MessageTable t{
        eng::Msg("ShowSaveLogText", &ReportProbe::SaveText), eng::Msg("ShowLoadLogText", &ReportProbe::LoadText),
        eng::Msg("CompleteDataSave", &ReportProbe::CompleteSave), eng::Msg("FailDataSave", &ReportProbe::FailSave),
        eng::Msg("CompleteDataLoad", &ReportProbe::CompleteLoad), eng::Msg("FailDataLoad", &ReportProbe::FailLoad),
        eng::Msg("ShowLoadHeaderData", &ReportProbe::Header), eng::Msg("CompleteDataRead", &ReportProbe::Read)};
    return &t;
  }
  void SaveText(std::string s) { Note("ShowSaveLogText:" + s); }
  void LoadText(std::string s) { Note("ShowLoadLogText:" + s); }
  void CompleteSave() { Note("CompleteDataSave"); }
  void FailSave() { Note("FailDataSave"); }
  void CompleteLoad(std::string doc) {
    document = doc;
    Note("CompleteDataLoad");
  }
  void FailLoad() { Note("FailDataLoad"); }
  void Header(std::string date) { Note("ShowLoadHeaderData:" + date); }
  void Read() { Note("CompleteDataRead"); }
  std::string document;
};

inline constexpr const char* kSecret = "k3y9";

class BackupFixture : public SceneFixture {
 protected:
  // The client's object, made after the settings point at base.
  void MakeClient(const std::string& base, const std::string& secret = kSecret) {
    eng::InstallEvpMd5();
    SetHttp(eng::OpenCurlHttpClient());
    settings().Set("backup.base_url", base);
    settings().Set("backup.secret", secret);
    obj_ = eng::CreateObject(world(), "GameDataWebMgr");
    web = obj_->AddComponent<WebWwwMgr>();
    save = obj_->AddComponent<GameDataSaveMgr>();
    probe = obj_->AddComponent<ReportProbe>();
    RunFrames(1);
  }
  // Frames until the probe has n reports, each frame lasting at least its 1/60 s of real
  // time, as the headless runner paces them while a request is out.
  bool WaitReports(size_t n, int maxFrames = 1200) {
    for (int i = 0; i < maxFrames && probe->seen.size() < n; ++i) {
      const auto start = std::chrono::steady_clock::now();
      RunFrames(1);
      std::this_thread::sleep_until(start + std::chrono::microseconds(16667));
    }
    return probe->seen.size() >= n;
  }
  eng::GameObject* obj_ = nullptr;
  WebWwwMgr* web = nullptr;
  GameDataSaveMgr* save = nullptr;
  ReportProbe* probe = nullptr;
};

}  // namespace imtest
