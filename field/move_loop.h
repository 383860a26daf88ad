#pragma once
#include <string>

#include "platform/component.h"

// Walks its object left and right between two local x bounds, pausing at each end.
class MoveLoop : public eng::Component {
  IM_COMPONENT(MoveLoop)
 public:
  float _maxX = 1;
  float _minX = -1;
  float _speed = 1;  // world units per second
  bool _isAnimation = false;
  std::string _aniName;
  float _pauseTime = 0;
  bool _moveUp = false;
  bool _moveDown = false;
  bool _movePause = false;
  float _waitTime = 0;

  void Start() override;
  void Update() override;

 private:
  void Step(float direction);
};
