/*
 * Claims the single surviving manager in Awake, then creates the advert client in Start and asks
 * for the first video. Closing a video requests the next one, while a reward separately starts the
 * shop's coroutine, so loading ahead does not depend on whether the player earned anything.
 */
#include "progression/reward_video_mgr.h"

#include "platform/ads/rewarded_video.h"
#include "platform/game_object.h"
#include "platform/log.h"
#include "platform/message.h"
#include "platform/scene_objects.h"
#include "platform/settings.h"
#include "progression/rewarded_video_overlay.h"
#include "progression/shop_mgr.h"

eng::CompRef<RewardVideoMgr> RewardVideoMgr::_rewardVideoMgr;

namespace {
constexpr const char* kMainScene = "Main";
constexpr const char* kDefaultAppId = "local-app";
constexpr const char* kDefaultUnitId = "local-rewarded";
}  // namespace

void RewardVideoMgr::Awake() {
  if (RewardVideoMgr* first = _rewardVideoMgr.get(); first && first != this) {
    // The copy returns before it touches the static reference or the settings, so the first
    // manager's state stays as it was.
    eng::DestroyObject(gameObject());
    return;
  }
  eng::DontDestroyOnLoad(gameObject());
  _rewardVideoMgr = this;
  const eng::Settings& s = eng::CurrentSettings();
  _appId = s.Get("ads.app_id", kDefaultAppId);
  _rewardedUnitId = s.Get("ads.rewarded_unit_id", kDefaultUnitId);
}

void RewardVideoMgr::Start() {
  if (_rewardVideoMgr.get() != this) return;  // the copy that gave way
  _rewardBasedVideo = eng::RewardedVideoClient::Create();
  _rewardBasedVideo->creative = {"Idle Mine", "Strike gold, get rich!"};
  // The client calls this hook to put the video on screen, and the overlay then reports back
  // through the callback it is given.
  _rewardBasedVideo->present = RewardedVideoOverlay::Present;
  _rewardBasedVideo->Initialize(_appId);
  // The handlers hold a reference that reads as null once the manager is gone.
  eng::CompRef<RewardVideoMgr> self(this);
  _rewardBasedVideo->OnClosed.push_back([self] {
    if (auto* m = self.get()) m->HandleRewardBasedVideoClosed();
  });
  _rewardBasedVideo->OnRewarded.push_back([self] {
    if (auto* m = self.get()) m->HandleRewardBasedVideoRewarded();
  });
  // The handlers are attached before the first load is requested, so no event of that load can
  // come too early for them.
  RequestRewardBasedVideo();
}

void RewardVideoMgr::ShowRewardAd() {
  // Does nothing while no video is loaded; the tap is not remembered for later.
  if (_rewardBasedVideo && _rewardBasedVideo->IsLoaded()) _rewardBasedVideo->Show();
}

void RewardVideoMgr::RequestRewardBasedVideo() {
  if (_rewardBasedVideo) _rewardBasedVideo->LoadAd(_rewardedUnitId);
}

void RewardVideoMgr::HandleRewardBasedVideoClosed() { RequestRewardBasedVideo(); }

void RewardVideoMgr::HandleRewardBasedVideoRewarded() {
  // This object outlives the main scene but the shop does not have to, so a reward is paid only
  // while "Main" is active.
  if (eng::ActiveScene() != kMainScene) {
    eng::Log("RewardVideoMgr: reward outside the main scene; dropped");
    return;
  }
  if (ShopMgr* shop = ShopMgr::_shopMgr.get()) shop->StartRoutine(shop->GetRewardRuby());
  else eng::Log("RewardVideoMgr: the scene has no ShopMgr to pay the reward");
}

const eng::MessageTable* RewardVideoMgr::Messages() const {
  static const eng::MessageTable t{
      eng::Msg("ShowRewardAd", &RewardVideoMgr::ShowRewardAd),
      eng::Msg("RequestRewardBasedVideo", &RewardVideoMgr::RequestRewardBasedVideo),
  };
  return &t;
}

void BuildRewardVideoMgr(eng::World& w) { eng::CreateObject(w, "RewardVideoMgr")->AddComponent<RewardVideoMgr>(); }
