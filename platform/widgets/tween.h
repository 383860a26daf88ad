#pragma once
#include <functional>

#include "platform/component.h"
#include "platform/math.h"

namespace eng {

// Moves its object between two local positions: forward shows a panel, backward hides it.
class Tween : public Component {
  IM_COMPONENT(Tween)
 public:
  Vec3 from;  // start of the animation (hidden)
  Vec3 to;    // end (shown)
  float duration = 0.25f;
  // A panel's tween: its object is switched on when it plays forward and off once it is back
  // at the start, so that a closed panel is neither drawn nor updated nor hit.
  bool switchOffWhenHidden = false;
  // Told when a play starts (true: forward, shows); the panel stack listens here.
  std::function<void(GameObject* obj, bool forward)> onPlay;
  void PlayForward();   // rewinds to the start and plays forward
  void PlayBackward();  // plays back toward the start
  bool shown() const { return direction_ > 0 || (direction_ == 0 && progress_ >= 1); }
  float progress() const { return progress_; }
  void Awake() override;
  void Update() override;

 private:
  void Apply();
  float progress_ = 0;
  int direction_ = 0;
};

}  // namespace eng
