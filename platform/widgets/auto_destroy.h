#pragma once
#include "platform/component.h"
#include "platform/routine.h"

// Removes its object a while after it starts (effects, popping labels).
class AutoDestroy : public eng::Component {
  IM_COMPONENT(AutoDestroy)
 public:
  float _delayTime = 1;
  void Start() override;
  eng::Routine AutoDestroyStart();
  const eng::MessageTable* Messages() const override;
};
