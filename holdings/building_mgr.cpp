#include "holdings/building_mgr.h"

#include "platform/game_object.h"

eng::CompRef<BuildingMgr> BuildingMgr::_buildingMgr;

namespace {
constexpr float kRowGap = 0.2f;
}

void BuildingMgr::Awake() { _buildingMgr = this; }

void BuildingMgr::Start() {
  AllIconHide();
  StartRoutine(CallAllBuildingState());
}

void BuildingMgr::AllIconHide() { HideIconImages(_buildingIcon); }

eng::Routine BuildingMgr::CallAllBuildingState() {
  return CreateHoldingRows<BuildingState>(_buildingSlotOrizin, kRowGap,
                                          [this](int n, BuildingState* s) { _buildingAll[n] = s; });
}

eng::GameObject* BuildingMgr::Icon(int n) const {
  return n >= 0 && n < static_cast<int>(_buildingIcon.size()) ? _buildingIcon[n].get() : nullptr;
}
