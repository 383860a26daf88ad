#pragma once
// The real main and backup scenes of a returning player against the reference server in
// this process, with the network on; a client of the server's own to look at the boards.
#include <chrono>
#include <memory>
#include <string>
#include <thread>

#include "persistence/game_data_save_scene.h"
#include "persistence/gpgs_mgr.h"
#include "platform/backends/net/curl_http_client.h"
#include "platform/settings.h"
#include "persistence/reference_server.h"
#include "server/testing/play_client.h"
#include "shell/shell_scene_fixture.h"
#include "platform/widgets/text_input.h"

namespace imtest {

class PlayFixture : public ShellSceneFixture {
 protected:
  void SetUp() override {
    ShellSceneFixture::SetUp();
    server = std::make_unique<ReferenceServer>();
    SetHttp(eng::OpenCurlHttpClient());
    settings().Set("games.server_url", server->Base());
    RegisterScene("GameDataSave", [](eng::World& w) {
      auto* lang = eng::CreateObject(w, "LanguageDataLoad")->AddComponent<LanguageDataLoad>();
      lang->LanguageData = Document();
      BuildGameDataSaveScene(w);
    });
  }
  // Frames, each at least its 1/60 s of real time as the headless runner paces them while a
  // request is out, until done() holds.
  bool Await(const std::function<bool()>& done, int maxFrames = 900) {
    for (int i = 0; i < maxFrames; ++i) {
      if (done()) return true;
      const auto start = std::chrono::steady_clock::now();
      RunFrames(1);
      std::this_thread::sleep_until(start + std::chrono::microseconds(16667));
    }
    return done();
  }
  GpgsMgr* Gpgs() { return GpgsMgr::_gpgsMgr.get(); }
  // The text of a label inside a named row.
  std::string In(std::string_view row, const char* label) {
    eng::GameObject* o = Obj(row) ? Obj(row)->FindChild(label) : nullptr;
    auto* l = o ? o->GetComponent<eng::Label>() : nullptr;
    return l ? l->text : "<no label>";
  }
  bool SignInThroughThePanel(const std::string& name, const std::string& pw) {
    Obj("Input_PlayerName")->GetComponent<eng::TextInput>()->text = name;
    Obj("Input_PlayerPw")->GetComponent<eng::TextInput>()->text = pw;
    Click("Bn_SignInGo");
    return Await([this] { return Gpgs() && Gpgs()->IsSignedIn(); });
  }
  // Another player's scores, straight to the server.
  backup::PlayClient Rival(const std::string& name) {
    backup::PlayClient c(server->port());
    c.SignIn(name, "pw");
    return c;
  }

  std::unique_ptr<ReferenceServer> server;
};

}  // namespace imtest
