#pragma once
// The real main scene of a returning player, with the language table loaded as the start-up
// scene loads it. Only "Main" is registered: a test adds the scenes it needs.
#include <string>
#include <string_view>

#include "core/login_mgr.h"
#include "core/save_keys.h"
#include "localization/language_data_load.h"
#include "platform/game_object.h"
#include "platform/widgets/label.h"
#include "shell/back_key_mgr.h"
#include "shell/main_scene.h"
#include "support/scene_fixture.h"
#include "ui/panel_stack.h"

namespace imtest {

class ShellSceneFixture : public SceneFixture {
 protected:
  void SetUp() override { WriteNewGame(prefs(), "2026-12-01 12:00:00", "Player1"); }

  void OpenMain() {
    RegisterScene("Main", [](eng::World& w) {
      auto* lang = eng::CreateObject(w, "LanguageDataLoad")->AddComponent<LanguageDataLoad>();
      lang->LanguageData = Document();
      shell::BuildMainScene(w);
    });
    LoadSceneNow("Main");
    RunSeconds(1.5);  // every holdings row exists
  }
  // The tab or button, then the panel's slide.
  void Press(std::string_view button) {
    Click(button);
    RunSeconds(0.5);
  }
  void BackKey() {
    input().backReleased = true;
    RunFrames(1);
  }
  GameState State() { return BackKeyMgr::_backKeyMgr->_gameState; }
  bool IsOpen(std::string_view panel) { return ui::PanelStack::Of(eng::W()).IsOpen(Obj(panel)); }
  std::string Text(std::string_view name) {
    auto* l = Obj(name) ? Obj(name)->GetComponent<eng::Label>() : nullptr;
    return l ? l->text : "<no label>";
  }

  static std::string Document() {
    static const std::string doc = LoadShippedLanguageDocument();
    return doc;
  }
};

}  // namespace imtest
