#pragma once
// The full-screen overlay of a playing rewarded video: a dark veil that keeps taps off the
// game, a framed video area with an animated house advert, the countdown, and the close
// button "Bn_AdClose" ("Close" while counting, which forfeits the reward; "Collect" after).
// Its texts are labels, so that dumps show them: Label_AdBadge, Label_AdTitle,
// Label_AdCountdown (seconds left, empty once earned), Label_AdStatus and Label_AdHint.
#include <functional>

#include "platform/ads/rewarded_video.h"
#include "platform/component.h"
#include "platform/object_ref.h"

namespace eng {
class World;
}  // namespace eng

// What plays the engine's rewarded videos on screen (RewardedVideoClient::present).
class RewardedVideoOverlay : public eng::Component {
  IM_COMPONENT(RewardedVideoOverlay)
 public:
  static constexpr const char* kObjectName = eng::RewardedVideoClient::kOverlayObjectName;
  static constexpr const char* kCloseButton = "Bn_AdClose";

  // Builds the overlay as the last object of the surviving root, so that it draws and
  // takes taps above everything else.
  static RewardedVideoOverlay* Open(eng::World& w, const eng::AdCreative& creative, float seconds,
                                    std::function<void(bool rewarded)> onClose);

  // The presenter to install on a client: opens the overlay in the current world.
  static void Present(const eng::AdCreative& creative, float seconds, std::function<void(bool rewarded)> onClose);

  eng::AdCreative creative;
  float duration = 5;
  float elapsed = 0;
  std::function<void(bool rewarded)> onClose;  // called once, as the overlay goes

  bool Completed() const { return elapsed >= duration; }
  int SecondsLeft() const;
  void Close();

  void Update() override;
  void Draw(eng::DrawContext& ctx) override;
  bool Switchable() const override { return false; }

 private:
  void RefreshButton();
  void RefreshTexts();
  eng::ObjRef button_, buttonText_, countdown_, status_, hint_;
  bool closed_ = false;
  bool shownCompleted_ = false;
};
