#pragma once
// The holdings content beside a session controller, from a store holding a new game's keys
// (and, on request, the heads-up display and popups).
// The controller is switched off (no units, no per-second hero income, no tap gold), so the
// purse moves only by what the holdings do. Tests adjust the store, then Boot().
#include <string>

#include "core/hud_content.h"
#include "core/popups_content.h"
#include "core/save_keys.h"
#include "core/system_mgr.h"
#include "holdings/building_state.h"
#include "holdings/conquest_state.h"
#include "holdings/holdings_content.h"
#include "holdings/kingdom_state.h"
#include "localization/language_data_load.h"
#include "platform/game_object.h"
#include "platform/widgets/audio_source.h"
#include "platform/widgets/image.h"
#include "platform/widgets/label.h"
#include "platform/widgets/sound_call.h"
#include "core/login_mgr.h"
#include "support/scene_fixture.h"

namespace imtest {

class HoldingsFixture : public SceneFixture {
 protected:
  void SetUp() override {
    WriteNewGame(prefs(), "2026-12-01 12:00:00", "Player1");
    RegisterScene("Main", [this](eng::World& w) {
      static const std::string document = LoadShippedLanguageDocument();
      eng::CreateObject(w, "LanguageDataLoad")->AddComponent<LanguageDataLoad>()->LanguageData = document;
      eng::GameObject* sys = eng::CreateObject(w, "SystemMgr");
      sys->AddComponent<eng::AudioSource>();
      auto* mgr = sys->AddComponent<SystemMgr>();
      mgr->SetEnabled(false);
      if (withPopups) BuildHud(w, mgr);
      else eng::CreateObject(w, "Sound_Levelup")->AddComponent<eng::SoundCall>()->SetEnabled(false);
      BuildHoldings(w);
      if (withPopups) BuildPopups(w, mgr);  // last, as on the main screen; it has its own Sound_Levelup
    });
  }

  // Builds the scene; before() runs once every object is created and before anything
  // starts (the place to set E or D); then runs until every row exists.
  void Boot(const std::function<void()>& before = {}) {
    LoadSceneNow("Main");
    sys = SystemMgr::_systemMgr;
    ASSERT_NE(sys, nullptr);
    if (before) before();
    RunSeconds(1.5);
  }

  // A closed panel is switched off: its buttons take clicks once it is open.
  void OpenPanel(const char* openButton) {
    Click(openButton);
    RunSeconds(0.5);
  }

  void SetGold(int64_t low, int64_t high = 0) {
    prefs().SetString(keys::kMyGold, std::to_string(low));
    prefs().SetString(keys::kMyGoldB, std::to_string(high));
  }
  int64_t Gold() const { return sys->_myGoldB * GoldPurse::kCutNumber + sys->_myGold; }

  template <class T>
  T* Row(const std::string& name) {
    eng::GameObject* o = Obj(name);
    return o ? o->GetComponent<T>() : nullptr;
  }
  BuildingState* Building(int n) { return Row<BuildingState>("Building" + std::to_string(n)); }
  KingdomState* Kingdom(int n) { return Row<KingdomState>("Kingdom" + std::to_string(n)); }
  ConquestState* Conquest(int n) { return Row<ConquestState>("Conquest" + std::to_string(n)); }

  // A popup is moved into view while it shows.
  bool Showing(const char* popup) { return Obj(popup)->localPosition == eng::Vec3{0, 0, 0}; }

  static std::string TextOf(const eng::CompRef<eng::Label>& l) { return l ? l->text : "<no label>"; }

  SystemMgr* sys = nullptr;
  // Set before Boot: the heads-up display and the popups join the scene, so that what the
  // controller shows can be seen.
  bool withPopups = false;
};

}  // namespace imtest
