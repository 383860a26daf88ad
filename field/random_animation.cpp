/*
 * Alternates two animations on a child animator for as long as the routine runs, holding the first
 * for a random two to three seconds.
 */
#include "field/random_animation.h"

#include "platform/game_object.h"
#include "platform/message.h"
#include "platform/random.h"
#include "platform/widgets/animator.h"

const eng::MessageTable* RandomAnimation::Messages() const {
  static const eng::MessageTable t{eng::Msg("RandomAniStart", &RandomAnimation::RandomAniStart)};
  return &t;
}

void RandomAnimation::Start() {
  _thisAnimator = gameObject()->GetComponentInChildren<eng::Animator>();
  StartRoutine(RandomAniStart());
}

eng::Routine RandomAnimation::RandomAniStart() {
  for (;;) {
    // Fetched anew for each play, so a missing animator skips the play without ending the loop.
    if (auto* a = _thisAnimator.get()) a->Play(_aniA);
    co_await eng::WaitSeconds{eng::Rng().Range(2.0f, 3.0f)};
    if (auto* a = _thisAnimator.get()) a->Play(_aniB);
    co_await eng::WaitSeconds{2.0f};
  }
}
