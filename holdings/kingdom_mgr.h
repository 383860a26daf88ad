#pragma once
// Creates the seven kingdom rows from the template row, one every 0.2 s, and holds the
// kingdoms' icons on the field.
#include <array>
#include <vector>

#include "core/income_sources.h"
#include "holdings/kingdom_state.h"
#include "platform/component.h"
#include "platform/message.h"
#include "platform/object_ref.h"
#include "platform/routine.h"

class KingdomMgr : public eng::Component, public IncomeSource {
  IM_COMPONENT(KingdomMgr)
 public:
  static eng::CompRef<KingdomMgr> _kingdomMgr;

  std::array<eng::CompRef<KingdomState>, HoldingSlot::kSlotCount> _kindomsAll;
  std::vector<eng::ObjRef> _kingdomIcon;  // set with the scene
  eng::ObjRef _kingdomSlotOrizin;         // set with the scene; its parent lays the rows out

  void Awake() override;
  void Start() override;
  double GoldPerSecond() const override { return _income.Of(_kindomsAll); }
  void AllIconHide();
  eng::Routine CallAllKingdomState();
  eng::GameObject* Icon(int n) const;

  const eng::MessageTable* Messages() const override {
    static const eng::MessageTable t{eng::Msg("AllIconHide", &KingdomMgr::AllIconHide),
                                     eng::Msg("CallAllKingdomState", &KingdomMgr::CallAllKingdomState)};
    return &t;
  }

 private:
  mutable RowsIncome _income;
};
