/*
 * Supplies what sets a building apart from other holdings: its constants, its own fields and the
 * way to its manager and icon.
 */
#include "holdings/building_state.h"

#include "core/save_keys.h"
#include "holdings/building_mgr.h"

const HoldingKind BuildingState::kKind{
    .keyStem = keys::kBuildingLv,
    .objectStem = "Building",
    .incomeFactor = 100,
    .costFactor = 5'000,
    .nameIdBase = 8,
    .notBoughtId = 26,
    .levelFactor = 1,
    .achieveKind = 1,
};

// The initialisation goes by position, so this order must stay in step with the members of
// HoldingSlot::Fields.
HoldingSlot::Fields BuildingState::Slot() {
  return {_buildingNum,       _buildingLv,        _buildingGetGold, _buildingLvUpGold,
          _labelBuildingName, _labelBuildingInfo, _labelLvupGoldLabel, _fxGetGold,
          _buildingName,      _buildingIcon,      _isGoldGetting};
}

eng::GameObject* BuildingState::ManagerIcon(int n) const {
  BuildingMgr* mgr = BuildingMgr::_buildingMgr.get();
  return mgr ? mgr->Icon(n) : nullptr;
}

eng::Component* BuildingState::Manager() const { return BuildingMgr::_buildingMgr.get(); }
