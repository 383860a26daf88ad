/*
 * Puts the shop into a scene, making the video manager only when none is registered yet.
 */
#include "progression/shop_content.h"

#include "platform/game_object.h"
#include "platform/scene_objects.h"
#include "progression/reward_video_mgr.h"
#include "progression/shop_mgr.h"

void BuildShopAndVideo(eng::World& w) {
  eng::CreateObject(w, "ShopMgr")->AddComponent<ShopMgr>();
  if (!RewardVideoMgr::_rewardVideoMgr.get()) BuildRewardVideoMgr(w);
}
