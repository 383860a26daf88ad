#pragma once
// The rebirth and achievements content with the holdings beside a session controller that
// is switched off unless asked (no units, no hero income, no tap gold), so the purse moves
// only by what the test does. The "Rebirth" scene is the game's own. Tests adjust the
// store, then Boot().
#include <cstdint>
#include <string>

#include "core/login_mgr.h"
#include "core/save_keys.h"
#include "core/system_mgr.h"
#include "holdings/holdings_content.h"
#include "localization/language_data_load.h"
#include "platform/game_object.h"
#include "platform/widgets/audio_source.h"
#include "platform/widgets/sound_call.h"
#include "progression/achieve_mgr.h"
#include "progression/progression_content.h"
#include "progression/rebirth_scene.h"
#include "support/scene_fixture.h"

namespace imtest {

class ProgressionFixture : public SceneFixture {
 protected:
  // With the controller switched on it starts as in the game (the rebirth panel is told
  // its texts and threshold), units and hero income included.
  explicit ProgressionFixture(bool liveController = false) { live() = liveController; }
  static bool& live() {
    static bool on = false;
    return on;
  }

  void SetUp() override {
    WriteNewGame(prefs(), "2026-12-01 12:00:00", "Player1");
    RegisterScene("Main", [](eng::World& w) {
      static const std::string document = LoadShippedLanguageDocument();
      eng::CreateObject(w, "LanguageDataLoad")->AddComponent<LanguageDataLoad>()->LanguageData = document;
      eng::GameObject* sys = eng::CreateObject(w, "SystemMgr");
      sys->AddComponent<eng::AudioSource>();
      sys->AddComponent<SystemMgr>()->SetEnabled(live());
      for (const char* name : {"Sound_Levelup", "Sound_Clear"})
        eng::CreateObject(w, name)->AddComponent<eng::SoundCall>()->SetEnabled(false);
      BuildHoldings(w);
      BuildProgression(w);
    });
    RegisterScene("Rebirth", BuildRebirthScene);
  }

  void Boot() {
    LoadSceneNow("Main");
    sys = SystemMgr::_systemMgr;
    ASSERT_NE(sys, nullptr);
    RunSeconds(1.5);  // every holdings row exists
  }
  void Open(const char* opener) {
    Click(opener);
    RunSeconds(0.5);
  }

  void SetGold(int64_t low) {
    prefs().SetString(keys::kMyGold, std::to_string(low));
    prefs().SetString(keys::kMyGoldB, "0");
  }
  int64_t Gold() const { return sys->_myGoldB * GoldPurse::kCutNumber + sys->_myGold; }
  int State(const char* stem, int n) { return prefs().GetInt(keys::Indexed(stem, n)); }

  SystemMgr* sys = nullptr;
};

}  // namespace imtest
