#pragma once
// The main screen around the session controller: the sound list, the language table
// (English unless the store names another), the controller, the heads-up display and the
// popups, loaded from the store of a new game. The field and the holdings are left out;
// tests that need hero templates add a stand-in group through Open's extra content.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "core/hud_content.h"
#include "core/popups_content.h"
#include "core/save_keys.h"
#include "core/system_mgr.h"
#include "localization/language_data_load.h"
#include "platform/audio.h"
#include "platform/game_object.h"
#include "platform/widgets/audio_source.h"
#include "platform/widgets/button.h"
#include "platform/widgets/label.h"
#include "platform/widgets/object_link.h"
#include "platform/widgets/sound_data_asset_link.h"
#include "core/login_mgr.h"
#include "support/scene_fixture.h"

namespace imtest {

class MainScreenFixture : public SceneFixture {
 protected:
  void SetUp() override { NewGame(); }

  // The keys a first run writes.
  void NewGame() {
    WriteNewGame(prefs(), "2026-12-01 12:00:00", "Player1");
  }

  // Loads the main screen and runs its first frame (the starts). before is built ahead of the
  // heads-up display, where the field goes; after it, where the holdings go.
  SystemMgr* Open(const std::function<void(eng::World&)>& after = {},
                  const std::function<void(eng::World&)>& before = {}) {
    RegisterScene("Main", [this, after, before](eng::World& w) {
      auto* lang = eng::CreateObject(w, "LanguageDataLoad")->AddComponent<LanguageDataLoad>();
      lang->LanguageData = Document();
      auto* link = eng::CreateObject(w, "SoundDataAssetLink")->AddComponent<eng::SoundDataAssetLink>();
      link->_soundDataAsset.clear();
      for (int i = 0; i < 7; ++i) link->_soundDataAsset.push_back(eng::Audio().AddClip(std::vector<int16_t>(8820, 0)));
      clips = link->_soundDataAsset;
      eng::GameObject* sysObj = eng::CreateObject(w, "SystemMgr");
      sysObj->AddComponent<eng::AudioSource>();
      auto* mgr = sysObj->AddComponent<SystemMgr>();
      if (before) before(w);
      BuildHud(w, mgr);
      BuildFieldFx(w, mgr);
      if (after) after(w);
      BuildPopups(w, mgr);
    });
    LoadSceneNow("Main");
    sys = SystemMgr::_systemMgr;
    RunFrames(1);
    return sys;
  }

  // A stand-in for the field's hero group: nine switched-off templates.
  static void HeroGroup(eng::World& w) {
    eng::GameObject* group = eng::CreateObject(w, "Unit_Hero_Group");
    auto* link = group->AddComponent<eng::ObjectLink>();
    for (int i = 0; i < 9; ++i) {
      eng::GameObject* tpl = eng::CreateObject(w, "Hero" + std::to_string(i), group);
      tpl->SetActive(false);
      link->_object.emplace_back(tpl);
    }
  }

  std::string Text(std::string_view name) {
    eng::GameObject* o = Obj(name);
    auto* l = o ? o->GetComponent<eng::Label>() : nullptr;
    if (o && !l) ADD_FAILURE() << name << " has no label";
    return l ? l->text : std::string();
  }
  std::string Stored(const char* key) { return prefs().GetString(key); }
  int StoredInt(const char* key) { return prefs().GetInt(key); }
  std::string GoldLabel() { return Text("Label_MyGold"); }
  bool Parked(std::string_view name) { return Obj(name)->localPosition == eng::Vec3{0, 2000, 0}; }
  bool Showing(std::string_view name) { return Obj(name)->localPosition == eng::Vec3{0, 0, 0}; }
  void SetGold(int64_t gold) {
    sys->_myGold = gold;
    sys->_myGoldB = 0;
  }

  static std::string Document() {
    static const std::string doc = LoadShippedLanguageDocument();
    return doc;
  }

  SystemMgr* sys = nullptr;
  std::vector<int> clips;
};

}  // namespace imtest
