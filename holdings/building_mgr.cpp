/*
 * Publishes the building manager, registers it for session events and as an income source, and
 * starts the routine that fills the rows one by one.
 */
#include "holdings/building_mgr.h"

#include "holdings/kingdom_mgr.h"
#include "platform/game_object.h"

eng::CompRef<BuildingMgr> BuildingMgr::_buildingMgr;

namespace {
constexpr float kRowGap = 0.2f;
}

void BuildingMgr::Awake() {
  _buildingMgr = this;
  SessionEventHub::Of(gameObject()).Add(this, this);
  IncomeSources::Of(gameObject()).Add(this, this);
}

void BuildingMgr::PricesReset() {
  KingdomMgr* kingdoms = KingdomMgr::_kingdomMgr.get();
  for (int n = 0; n < HoldingSlot::kSlotCount; ++n) {
    // Rows appear over time, so an early reset can meet empty slots; both lookups skip them.
    if (HoldingSlot* k = kingdoms ? kingdoms->_kindomsAll[n].get() : nullptr) k->StateReset();
    if (HoldingSlot* b = _buildingAll[n].get()) b->StateReset();
  }
}

void BuildingMgr::Start() {
  AllIconHide();
  StartRoutine(CallAllBuildingState());
}

void BuildingMgr::AllIconHide() { HideIconImages(_buildingIcon); }

eng::Routine BuildingMgr::CallAllBuildingState() {
  return CreateHoldingRows<BuildingState>(_buildingSlotOrizin, kRowGap,
                                          [this](int n, BuildingState* s) { _buildingAll[n] = s; });
}

// An index outside the scene's icon list gives null, so callers must test the result.
eng::GameObject* BuildingMgr::Icon(int n) const {
  return n >= 0 && n < static_cast<int>(_buildingIcon.size()) ? _buildingIcon[n].get() : nullptr;
}
