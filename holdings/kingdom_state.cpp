#include "holdings/kingdom_state.h"

#include "core/save_keys.h"
#include "holdings/kingdom_mgr.h"

// Kingdom 2 at level 1 earns E * 3 * 1,000 a tick, its next level costs D * 4,000,000, and its
// name is text 17.
const HoldingKind KingdomState::kKind{
    .keyStem = keys::kKingdomLv,
    .objectStem = "Kingdom",
    .incomeFactor = 1'000,
    .costFactor = 1'000'000,
    .nameIdBase = 15,
    .notBoughtId = 27,
    .levelFactor = 2,
    .achieveKind = 2,
};

HoldingSlot::Fields KingdomState::Slot() {
  // Bound by position: the order must match Fields, as two swapped members of one type would still
  // compile.
  return {_kingdomNum,       _kingdomLv,        _kingdomGetGold,     _kingdomLvUpGold,
          _labelKingdomName, _labelKingdomInfo, _labelLvupGoldLabel, _fxGetGold,
          _kingdomName,      _kingdomIcon,      _isGoldGetting};
}

eng::GameObject* KingdomState::ManagerIcon(int n) const {
  KingdomMgr* mgr = KingdomMgr::_kingdomMgr.get();
  return mgr ? mgr->Icon(n) : nullptr;
}

eng::Component* KingdomState::Manager() const { return KingdomMgr::_kingdomMgr.get(); }
