/*
 * Registers the kingdoms as an income source, then on start hides their field icons and begins
 * creating the rows.
 */
#include "holdings/kingdom_mgr.h"

#include "platform/game_object.h"

eng::CompRef<KingdomMgr> KingdomMgr::_kingdomMgr;

namespace {
constexpr float kRowGap = 0.2f;
}

void KingdomMgr::Awake() {
  _kingdomMgr = this;
  IncomeSources::Of(gameObject()).Add(this, this);
}

void KingdomMgr::Start() {
  AllIconHide();
  StartRoutine(CallAllKingdomState());
}

void KingdomMgr::AllIconHide() { HideIconImages(_kingdomIcon); }

eng::Routine KingdomMgr::CallAllKingdomState() {
  // Entry n is filled before its row is installed, and is null when no row could be copied.
  return CreateHoldingRows<KingdomState>(_kingdomSlotOrizin, kRowGap,
                                          [this](int n, KingdomState* s) { _kindomsAll[n] = s; });
}

eng::GameObject* KingdomMgr::Icon(int n) const {
  return n >= 0 && n < static_cast<int>(_kingdomIcon.size()) ? _kingdomIcon[n].get() : nullptr;
}
