#pragma once
// Creates the seven building rows from the template row, one every 0.2 s, and holds the
// buildings' icons on the field.
#include <array>
#include <vector>

#include "holdings/building_state.h"
#include "core/income_sources.h"
#include "core/session_events.h"
#include "platform/component.h"
#include "platform/message.h"
#include "platform/object_ref.h"
#include "platform/routine.h"

class BuildingMgr : public eng::Component, public SessionEvents, public IncomeSource {
  IM_COMPONENT(BuildingMgr)
 public:
  static eng::CompRef<BuildingMgr> _buildingMgr;

  std::array<eng::CompRef<BuildingState>, HoldingSlot::kSlotCount> _buildingAll;
  std::vector<eng::ObjRef> _buildingIcon;  // set with the scene
  eng::ObjRef _buildingSlotOrizin;         // set with the scene; its parent lays the rows out

  void Awake() override;
  // The rows made so far, of the kingdoms too, show their prices again: kingdom n, then
  // building n, for n = 0 to 6.
  void PricesReset() override;
  double GoldPerSecond() const override { return _income.Of(_buildingAll); }
  void Start() override;
  void AllIconHide();
  eng::Routine CallAllBuildingState();
  eng::GameObject* Icon(int n) const;

  const eng::MessageTable* Messages() const override {
    static const eng::MessageTable t{eng::Msg("AllIconHide", &BuildingMgr::AllIconHide),
                                     eng::Msg("CallAllBuildingState", &BuildingMgr::CallAllBuildingState)};
    return &t;
  }

 private:
  mutable RowsIncome _income;
};
