/*
 * Turns a press for free rubies into a rewarded video and pays the rubies out through SystemMgr.
 * The message table exposes the press, the delayed payout and the direct payout by name.
 */
#include "progression/shop_mgr.h"

#include "core/system_mgr.h"
#include "platform/game_object.h"
#include "platform/log.h"
#include "platform/message.h"
#include "progression/reward_video_mgr.h"

eng::CompRef<ShopMgr> ShopMgr::_shopMgr;

// The last instance to awake holds the static reference.
void ShopMgr::Awake() { _shopMgr = this; }

// With no video loaded yet (or a load that failed) the press does nothing.
void ShopMgr::CallGetFreeRuby() {
  if (RewardVideoMgr* videos = RewardVideoMgr::_rewardVideoMgr.get()) videos->ShowRewardAd();
  else eng::Log("ShopMgr: no RewardVideoMgr in this run");
}

eng::Routine ShopMgr::GetRewardRuby() {
  co_await eng::WaitSeconds{1.0f};
  GetFreeRuby();
}

void ShopMgr::GetFreeRuby() {
  SystemMgr* sys = SystemMgr::_systemMgr;
  if (!sys) {
    eng::Log("ShopMgr: the scene has no SystemMgr; no free rubies");
    return;
  }
  sys->SubmitEventRuby(kFreeRuby);
  // The text spells out the 3 of kFreeRuby, so the two have to change together.
  sys->StartRoutine(sys->ShowMessage(std::string("Charged 3 Ruby.")));
}

const eng::MessageTable* ShopMgr::Messages() const {
  static const eng::MessageTable t{
      eng::Msg("CallGetFreeRuby", &ShopMgr::CallGetFreeRuby),
      eng::Msg("GetRewardRuby", &ShopMgr::GetRewardRuby),
      eng::Msg("GetFreeRuby", &ShopMgr::GetFreeRuby),
  };
  return &t;
}
