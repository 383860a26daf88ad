/*
 * Holds the number, level, amounts and object references of one kingdom row, which the shared base
 * changes through Slot() and reads through the const getters. The number and level stay 0 until
 * Install sets them.
 */
#pragma once
// One kingdom row: a dearer building with its own keys and names (logic in HoldingSlot).
#include <cstdint>
#include <string>

#include "holdings/holding_slot.h"

class KingdomState : public HoldingSlot {
  IM_COMPONENT(KingdomState)
 public:
  static const HoldingKind kKind;

  int32_t _kingdomNum = 0;
  int32_t _kingdomLv = 0;
  int64_t _kingdomGetGold = 0;
  int64_t _kingdomLvUpGold = 0;
  eng::CompRef<eng::Label> _labelKingdomName, _labelKingdomInfo, _labelLvupGoldLabel;
  eng::ObjRef _fxGetGold;
  std::string _kingdomName;
  eng::ObjRef _kingdomIcon;
  bool _isGoldGetting = false;

  int32_t SlotNum() const override { return _kingdomNum; }
  int32_t SlotLevel() const override { return _kingdomLv; }
  // The price as last stored, not worked out anew.
  int64_t SlotPrice() const override { return _kingdomLvUpGold; }
  const HoldingKind& Kind() const override { return kKind; }

 protected:
  // The references point into this component, so the result must not outlive it.
  Fields Slot() override;
  eng::GameObject* ManagerIcon(int n) const override;
  eng::Component* Manager() const override;
};
