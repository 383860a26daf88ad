#pragma once
// The mine field with a session controller beside it, loaded from a new game's store. The
// controller is switched off so that it spawns nothing and pays no timed income: tests
// spawn units themselves, exactly as the controller does, and set the statistics directly.
#include <string>
#include <vector>

#include "core/save_keys.h"
#include "core/system_mgr.h"
#include "field/field_content.h"
#include "field/unit_move.h"
#include "platform/game_object.h"
#include "platform/widgets/object_link.h"
#include "core/login_mgr.h"
#include "support/scene_fixture.h"

namespace imtest {

class FieldFixture : public SceneFixture {
 protected:
  void SetUp() override {
    WriteNewGame(prefs(), "2026-12-01 12:00:00", "Player1");
    RegisterScene("Field", [this](eng::World& w) {
      eng::CreateObject(w, "SystemMgr")->AddComponent<SystemMgr>()->SetEnabled(controllerOn);
      BuildField(w);
    });
    LoadSceneNow("Field");
    sys = SystemMgr::_systemMgr;
    ASSERT_NE(sys, nullptr);
  }

  // A unit as the controller spawns one; its creation runs in the next frame.
  UnitMove* Spawn(int variant = 0) {
    const int index = spawned_++;
    eng::GameObject* tpl = Obj("Unit_Hero_Group")->GetComponent<eng::ObjectLink>()->at(variant);
    eng::GameObject* unit = eng::Instantiate(tpl, tpl->parent());
    unit->name = "Unit_" + std::to_string(index);
    unit->tag = "Hero";
    for (auto& c : unit->components())
      if (c->ClassName() == "UnitMove") c->SetEnabled(true);
    unit->SetActive(true);
    return unit->GetComponent<UnitMove>();
  }

  std::vector<UnitMove*> SpawnMany(int n) {
    std::vector<UnitMove*> units;
    for (int i = 0; i < n; ++i) units.push_back(Spawn(i % 9));
    return units;
  }

  // Monster copies standing on the field (the templates are inactive).
  std::vector<eng::GameObject*> MonsterCopies() {
    std::vector<eng::GameObject*> out;
    for (auto& ch : Obj("Unit_Monster_Group")->children())
      if (ch->activeSelf() && !ch->destroyPending()) out.push_back(ch.get());
    return out;
  }

  // Frames until the unit is in the state; the number of frames it took, or -1.
  int FramesUntil(UnitMove* u, UnitState s, int maxFrames = 6000) {
    for (int n = 1; n <= maxFrames; ++n) {
      RunFrames(1);
      if (u->_unitState == s) return n;
    }
    return -1;
  }

  SystemMgr* sys = nullptr;
  bool controllerOn = false;  // set in a derived constructor to let the controller spawn

 private:
  int spawned_ = 0;
};

}  // namespace imtest
