#pragma once
// The developer panel's operations, for trying out late-game states. Two act at once through
// the session controller; two only rewrite the store and show when "Main" is loaded again.
#include "platform/component.h"
#include "platform/message.h"

class CheatMgr : public eng::Component {
  IM_COMPONENT(CheatMgr)
 public:
  void CheatAddGold();       // 10^15 x the income multiplier, saved
  void CheatAddRuby();       // 30 rubies, saved
  void CheatMaxUserLevel();  // player level 3000 from the next load
  void CheatMaxLevel();      // every level near its top from the next load

  const eng::MessageTable* Messages() const override;
  bool Switchable() const override { return false; }
};
