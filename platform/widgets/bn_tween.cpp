/*
 * Both handlers look up the target's tween afresh on each call; with no target or no tween on it,
 * the call only writes a log line.
 */
#include "platform/widgets/bn_tween.h"

#include "platform/game_object.h"
#include "platform/log.h"
#include "platform/widgets/tween.h"

namespace eng {

Tween* BN_Tween::TargetTween() const {
  GameObject* obj = target.get();
  Tween* tween = obj ? obj->GetComponent<Tween>() : nullptr;
  if (!tween) Log("BN_Tween on " + gameObject()->Path() + ": the target has no tween");
  return tween;
}

void BN_Tween::PlayTween() {
  if (Tween* t = TargetTween()) t->PlayForward();
}

void BN_Tween::BackTween() {
  if (Tween* t = TargetTween()) t->PlayBackward();
}

}  // namespace eng
