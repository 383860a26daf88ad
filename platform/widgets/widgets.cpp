// Behaviour of the small engine widgets; their drawing lives in widget_drawing.cpp.
#include <algorithm>

#include "platform/audio.h"
#include "platform/clock.h"
#include "platform/draw_context.h"
#include "platform/game_object.h"
#include "platform/message.h"
#include "platform/widgets/animator.h"
#include "platform/widgets/audio_source.h"
#include "platform/widgets/blocker.h"
#include "platform/widgets/box_trigger.h"
#include "platform/widgets/button.h"
#include "platform/widgets/layout_group.h"
#include "platform/widgets/tween.h"
#include "platform/world.h"

namespace eng {

void Button::Click() {
  // World::ClickButton comes here without a hit test, so the button's state is checked again.
  if (!interactable || !isActiveAndEnabled()) return;
  // Copy: a handler may change the list (or destroy the button's object at frame end).
  auto handlers = onClick;
  for (auto& h : handlers) h();
  SendMessageQuiet(gameObject(), "OnClick");
}

void Tween::Awake() { Apply(); }

void Tween::PlayForward() {
  progress_ = 0;
  direction_ = 1;
  // Placed at the start before it is switched on, so the panel does not come up at its old
  // position.
  Apply();
  if (switchOffWhenHidden) gameObject()->SetActive(true);
  if (onPlay) onPlay(gameObject(), true);
}

void Tween::PlayBackward() {
  // progress_ is kept, so a play turned round halfway goes back from where it stands.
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
  // With a duration of 0.25 s, a 0.05 s frame adds 0.2. A duration of 0 or less takes a full step
  // and ends in one update.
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
  // Comes after Apply, so the object is already back at the start when it goes off.
  if (hidden && switchOffWhenHidden) gameObject()->SetActive(false);
}

void Tween::Apply() {
  // Ease out: quick start, soft landing.
  const float t = 1 - (1 - progress_) * (1 - progress_);
  // At progress 0.5, t is 1 - 0.5 x 0.5 = 0.75: three quarters of the way in half the time.
  gameObject()->localPosition = Lerp(from, to, t);
}

void Animator::Play(const std::string& name) {
  state = name;
  stateStart = World::HasCurrent() ? GameTime() : 0;
}

void AudioSource::Play() {
  if (!World::HasCurrent()) return;
  auto& audio = Audio();
  // A source keeps one voice: playing again cuts off the sound still running.
  if (voice_ && audio.IsPlaying(voice_)) audio.Stop(voice_);
  voice_ = audio.Play(clip, volume, loop);
}

void AudioSource::Stop() {
  if (voice_ && World::HasCurrent()) Audio().Stop(voice_);
  // Cleared even without a world, so a later isPlaying does not ask about the old voice.
  voice_ = 0;
}

bool AudioSource::isPlaying() const {
  return voice_ && World::HasCurrent() && Audio().IsPlaying(voice_);
}

bool BoxTrigger2D::Overlaps(const BoxTrigger2D& o) const {
  const Vec3 a = gameObject()->WorldPosition(), b = o.gameObject()->WorldPosition();
  const Vec3 sa = gameObject()->WorldScale(), sb = o.gameObject()->WorldScale();
  const float ax = boxSize.x * std::abs(sa.x) / 2, ay = boxSize.y * std::abs(sa.y) / 2;
  const float bx = o.boxSize.x * std::abs(sb.x) / 2, by = o.boxSize.y * std::abs(sb.y) / 2;
  // Half sizes are summed per axis, and touching edges count: boxes 2 and 4 wide meet with centres
  // 3 apart. Rotation and z play no part.
  return std::abs(a.x - b.x) <= ax + bx && std::abs(a.y - b.y) <= ay + by;
}

bool Blocker::Covers(Vec2 p) const {
  const GameObject* obj = gameObject();
  // A veil ignores the point: while its box is on the screen it covers everything.
  return veil ? ScreenBoxOnScreen(obj) : ScreenBoxContains(obj, p);
}

void LayoutGroup::Update() { Arrange(); }

void LayoutGroup::Arrange() {
  GameObject* self = gameObject();
  // Local y is 0 at the centre and falls downwards. With height 200 and padding 10, y starts at
  // 90; a child 40 high is centred at 70, and with spacing 5 the next one's top is at 45.
  float y = self->size.y / 2 - padding;
  for (auto& ch : self->children()) {
    // Skipped children take no room, so the rows below them close up.
    if (!ch->activeSelf() || ch->destroyPending()) continue;
    const float h = ch->size.y * ch->localScale.y;
    ch->localPosition.x = 0;
    ch->localPosition.y = y - h / 2;
    y -= h + spacing;
  }
}

}  // namespace eng
