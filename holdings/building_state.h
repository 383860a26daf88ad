/*
 * Keeps one building's values as members of its own and opens them to the shared row logic through
 * overrides, simple getters for number, level and price and Slot for the wider set.
 */
#pragma once
// One building row: its level, income tick and price (the shared logic is HoldingSlot's).
#include <cstdint>
#include <string>

#include "holdings/holding_slot.h"

class BuildingState : public HoldingSlot {
  IM_COMPONENT(BuildingState)
 public:
  static const HoldingKind kKind;

  int32_t _buildingNum = 0;
  int32_t _buildingLv = 0;
  int64_t _buildingGetGold = 0;
  // SlotPrice hands this out as it stands, so it has to be up to date before anyone asks.
  int64_t _buildingLvUpGold = 0;
  eng::CompRef<eng::Label> _labelBuildingName, _labelBuildingInfo, _labelLvupGoldLabel;
  eng::ObjRef _fxGetGold;
  std::string _buildingName;
  eng::ObjRef _buildingIcon;
  bool _isGoldGetting = false;

  int32_t SlotNum() const override { return _buildingNum; }
  int32_t SlotLevel() const override { return _buildingLv; }
  int64_t SlotPrice() const override { return _buildingLvUpGold; }
  const HoldingKind& Kind() const override { return kKind; }

 protected:
  Fields Slot() override;
  eng::GameObject* ManagerIcon(int n) const override;
  eng::Component* Manager() const override;
};
