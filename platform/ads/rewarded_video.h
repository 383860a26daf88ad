#pragma once
// Our local advertising layer for rewarded video. No ad network exists here, so a "video"
// is a house advert: a request loads about a second later, showing it hands it to the
// presenter the game installs (its full-screen countdown overlay on the surviving root), and
// the layer reports closed (always) and rewarded (only when the countdown ran out before the
// player closed it).
//
//   auto video = eng::RewardedVideoClient::Create();
//   video->present = RewardedVideoOverlay::Present;
//   video->Initialize(appId);
//   video->OnRewarded.push_back([] { ... });
//   video->OnClosed.push_back([video] { video->LoadAd(unitId); });
//   video->LoadAd(unitId);
//   ... if (video->IsLoaded()) video->Show();
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace eng {

// What the house advert shows; the layer itself knows no game.
struct AdCreative {
  std::string title = "Try it now";
  std::string tagline;
};

class RewardedVideoClient : public std::enable_shared_from_this<RewardedVideoClient> {
 public:
  enum class State { Idle, Loading, Loaded, Failed, Showing };
  static constexpr double kLoadSeconds = 1.0;
  // The object a presenter shows its video as, a direct child of the surviving root.
  static constexpr const char* kOverlayObjectName = "AdOverlay";
  // Plays the video on screen and calls onClose once, as it goes, with whether it ran to
  // its end.
  using Presenter =
      std::function<void(const AdCreative& creative, float seconds, std::function<void(bool rewarded)> onClose)>;

  static std::shared_ptr<RewardedVideoClient> Create();

  // The advertising account; without one every load fails.
  void Initialize(const std::string& appId);
  // Asks for a video of that unit (an empty request). Ready kLoadSeconds of engine time
  // later; fails at once (logged, never retried) when the account or the unit is missing.
  void LoadAd(const std::string& unitId);
  bool IsLoaded() const;
  // Shows the loaded video; with none loaded, or no presenter, it does nothing but log.
  void Show();
  State state() const;

  std::vector<std::function<void()>> OnClosed;
  std::vector<std::function<void()>> OnRewarded;

  AdCreative creative;
  float videoSeconds = 5;
  Presenter present;

  // Whether a video overlay is on screen (for input that must not reach the game under it).
  static bool OverlayShown();

 private:
  RewardedVideoClient() = default;
  void Finished(bool rewarded);

  std::string appId_, unitId_;
  mutable State state_ = State::Idle;
  double loadDue_ = 0;
};

}  // namespace eng
