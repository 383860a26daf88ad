#pragma once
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
