#pragma once
#include "platform/component.h"
#include "platform/object_ref.h"

namespace eng {
class Button;
class Image;
class Label;
}  // namespace eng

// The skill button: recharges while its cover drains, glows when ready, counts down while
// the skill runs.
class CooltimeButton : public eng::Component {
  IM_COMPONENT(CooltimeButton)
 public:
  float _speed = 0.015f;
  eng::CompRef<eng::Button> _buttonObj;
  eng::CompRef<eng::Image> _coverSprite;
  eng::CompRef<eng::Image> _feverSprite;
  eng::CompRef<eng::Label> _skillDuringTimeLabel;
  eng::ObjRef _fx;
  bool _fever = false;
  float _value = 1;

  // Seconds from the skill's use to its next readiness: the cover drains from 1 by `speed`
  // a second (0 when it never drains).
  static double RechargeSeconds(float speed) { return speed > 0 ? 1.0 / speed : 0.0; }

  void Start() override;
  void Update() override;
  void ButtonDisable();
  void CooltimeRestart();
  void SkillDuringTimeUpdate(float time);
  void ShowFx();
  void HideFx();
  const eng::MessageTable* Messages() const override;
};
