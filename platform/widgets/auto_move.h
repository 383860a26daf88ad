#pragma once
#include <string>

#include "platform/component.h"
#include "platform/math.h"
#include "platform/object_ref.h"

// Moves its object once from a start to an end position at a share of the way per second,
// then reports to a target and/or removes itself.
class AutoMove : public eng::Component {
  IM_COMPONENT(AutoMove)
 public:
  eng::Vec3 _startPos;
  eng::Vec3 _endPos;
  float _speed = 1;
  bool _isStartPosSpawnPos = false;
  bool _isEndSendMessage = false;
  eng::ObjRef _sendTarget;
  std::string _sendMessage;
  bool _isEndDestory = false;
  eng::ObjRef _hero;
  float i = 0;
  bool _isMove = false;

  // Awake, not Start: a copy placed while inactive starts from where it was placed.
  void Awake() override;
  void Start() override;
  void FixedUpdate() override;
  void StopMove();
  void EndAction();
  const eng::MessageTable* Messages() const override;
};
