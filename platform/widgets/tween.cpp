#include "platform/widgets/tween.h"

#include "platform/clock.h"
#include "platform/game_object.h"

namespace eng {

void Tween::Awake() { Apply(); }

void Tween::PlayForward() {
  progress_ = 0;
  direction_ = 1;
  Apply();
  if (switchOffWhenHidden) gameObject()->SetActive(true);
  if (onPlay) onPlay(gameObject(), true);
}

void Tween::PlayBackward() {
  direction_ = -1;
  // Switched off, it gets no update to play back in: it is at the start already.
  if (switchOffWhenHidden && !gameObject()->activeSelf()) {
    progress_ = 0;
    direction_ = 0;
    Apply();
  }
  if (onPlay) onPlay(gameObject(), false);
}

void Tween::Update() {
  if (direction_ == 0) return;
  const float step = duration > 0 ? DeltaTime() / duration : 1.0f;
  progress_ += step * static_cast<float>(direction_);
  bool hidden = false;
  if (progress_ >= 1) {
    progress_ = 1;
    direction_ = 0;
  } else if (progress_ <= 0) {
    progress_ = 0;
    direction_ = 0;
    hidden = true;
  }
  Apply();
  if (hidden && switchOffWhenHidden) gameObject()->SetActive(false);
}

void Tween::Apply() {
  // Ease out: quick start, soft landing.
  const float t = 1 - (1 - progress_) * (1 - progress_);
  gameObject()->localPosition = Lerp(from, to, t);
}

}  // namespace eng
