#pragma once
// The shop's free rubies: the button asks for a rewarded video, a watched one pays 3.
#include "platform/component.h"
#include "platform/object_ref.h"
#include "platform/routine.h"

namespace eng {
class MessageTable;
}

class ShopMgr : public eng::Component {
  IM_COMPONENT(ShopMgr)
 public:
  static constexpr int kFreeRuby = 3;
  static eng::CompRef<ShopMgr> _shopMgr;

  void Awake() override;
  const eng::MessageTable* Messages() const override;
  bool Switchable() const override { return false; }

  void CallGetFreeRuby();
  eng::Routine GetRewardRuby();
  void GetFreeRuby();
};
