#pragma once
// Keeps one rewarded video loaded ahead for the whole run and turns a watched video into
// the shop's free rubies. Lives in the start-up scene and survives every scene change; a
// later copy (that scene entered again) gives way to the first.
#include <memory>
#include <string>

#include "platform/component.h"
#include "platform/object_ref.h"

namespace eng {
class MessageTable;
class RewardedVideoClient;
class World;
}  // namespace eng

class RewardVideoMgr : public eng::Component {
  IM_COMPONENT(RewardVideoMgr)
 public:
  static eng::CompRef<RewardVideoMgr> _rewardVideoMgr;

  // Settings; plain identifiers of our local advertising layer, so they have defaults.
  std::string _appId;
  std::string _rewardedUnitId;
  std::shared_ptr<eng::RewardedVideoClient> _rewardBasedVideo;

  void Awake() override;
  void Start() override;
  const eng::MessageTable* Messages() const override;
  bool Switchable() const override { return false; }

  void ShowRewardAd();
  void RequestRewardBasedVideo();
  void HandleRewardBasedVideoClosed();
  void HandleRewardBasedVideoRewarded();
};

// The scene object "RewardVideoMgr" (start-up scene; it moves itself to the surviving root).
void BuildRewardVideoMgr(eng::World& w);
