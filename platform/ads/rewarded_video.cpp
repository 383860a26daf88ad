/*
 * Takes a rewarded video through its states: LoadAd starts a timed load, state() turns it to
 * Loaded once its time has come, Show hands the video to present, and Finished returns to Idle and
 * calls the handlers. These methods contact no ad service; a load succeeds after kLoadSeconds if
 * both ids are set.
 */
#include "platform/ads/rewarded_video.h"

#include "platform/clock.h"
#include "platform/game_object.h"
#include "platform/log.h"
#include "platform/scene_objects.h"

namespace eng {

// Show relies on weak_from_this, which yields an empty pointer unless a shared_ptr owns the
// client.
std::shared_ptr<RewardedVideoClient> RewardedVideoClient::Create() {
  return std::shared_ptr<RewardedVideoClient>(new RewardedVideoClient());
}

void RewardedVideoClient::Initialize(const std::string& appId) {
  appId_ = appId;
  if (appId_.empty()) Log("Rewarded video: ads are not configured (no app id)");
}

void RewardedVideoClient::LoadAd(const std::string& unitId) {
  if (state_ == State::Showing) {
    Log("Rewarded video: a video is playing; load refused");
    return;
  }
  // state() comes first since it may turn Loading into Loaded, which the second test then catches.
  // Another unit id is ignored until the present video is used.
  if (state() == State::Loading || state_ == State::Loaded) return;
  unitId_ = unitId;
  if (appId_.empty() || unitId_.empty()) {
    state_ = State::Failed;
    Log(appId_.empty() ? "Rewarded video: failed to load, ads are not configured (no app id)"
                       : "Rewarded video: failed to load, no rewarded unit id is configured");
    return;
  }
  state_ = State::Loading;
  loadDue_ = GameTime() + kLoadSeconds;
}

RewardedVideoClient::State RewardedVideoClient::state() const {
  // Loading advances only when asked; the tiny margin keeps rounding from delaying it.
  if (state_ == State::Loading && HasWorld() && GameTime() + 1e-9 >= loadDue_) state_ = State::Loaded;
  return state_;
}

bool RewardedVideoClient::IsLoaded() const { return state() == State::Loaded; }

void RewardedVideoClient::Show() {
  if (!IsLoaded()) {
    Log("Rewarded video: no video loaded to show");
    return;
  }
  if (!present) {
    Log("Rewarded video: nothing here can show a video");
    return;
  }
  // Set before present, so that a callback made at once is not overwritten by Showing.
  state_ = State::Showing;
  std::weak_ptr<RewardedVideoClient> self = weak_from_this();
  present(creative, videoSeconds, [self](bool rewarded) {
    if (auto client = self.lock()) client->Finished(rewarded);
  });
}

// Rewarded comes first, then closed, as ad services report a completed video.
void RewardedVideoClient::Finished(bool rewarded) {
  // Idle first, so a handler can call LoadAd without being refused.
  state_ = State::Idle;
  Log(rewarded ? "Rewarded video: watched to the end" : "Rewarded video: closed before the end");
  // Copies: a handler may subscribe or request the next video while these run.
  if (rewarded) {
    auto handlers = OnRewarded;
    for (auto& h : handlers)
      if (h) h();
  }
  auto handlers = OnClosed;
  for (auto& h : handlers)
    if (h) h();
}

bool RewardedVideoClient::OverlayShown() {
  // The overlay is a direct child of the surviving root: a short look, cheap every frame.
  if (!HasWorld()) return false;
  GameObject* o = PersistentRoot()->FindChild(kOverlayObjectName);
  // An overlay already marked for destruction counts as gone.
  return o && !o->destroyPending();
}

}  // namespace eng
