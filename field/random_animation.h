#pragma once
#include <string>

#include "platform/component.h"
#include "platform/object_ref.h"
#include "platform/routine.h"

namespace eng {
class Animator;
}

// Keeps a model busy: walks a little, then attacks, over and over.
class RandomAnimation : public eng::Component {
  IM_COMPONENT(RandomAnimation)
 public:
  eng::CompRef<eng::Animator> _thisAnimator;
  std::string _aniA = "Walk";
  std::string _aniB = "Attack";

  void Start() override;
  eng::Routine RandomAniStart();
  const eng::MessageTable* Messages() const override;
};
