/*
 * Sweeps an object along x between two local bounds: each frame Update moves it one way, and on
 * reaching a bound it swaps the direction flags and starts a pause.
 */
#include "field/move_loop.h"

#include "platform/clock.h"
#include "platform/game_object.h"
#include "platform/widgets/animator.h"

void MoveLoop::Start() {
  _moveUp = true;
  if (!_isAnimation) return;
  if (auto* a = gameObject()->GetComponentInChildren<eng::Animator>()) a->Play(_aniName);
}

void MoveLoop::Step(float direction) {
  eng::GameObject* o = gameObject();
  const float dx = direction * eng::DeltaTime() * _speed;
  o->SetWorldPosition(o->WorldPosition() + eng::Vec3{dx, 0, 0});
}

void MoveLoop::Update() {
  eng::GameObject* o = gameObject();
  if (_moveUp && !_movePause) {
    Step(1);
    if (o->localPosition.x >= _maxX) {
      _moveUp = false;
      _moveDown = true;
      _movePause = true;
      _waitTime = _pauseTime;
    }
  }
  // After a turn at _maxX the pause flag is already set, so this block cannot also step back in
  // the same frame.
  if (_moveDown && !_movePause) {
    Step(-1);
    if (o->localPosition.x <= _minX) {
      _moveUp = true;
      _moveDown = false;
      _movePause = true;
      _waitTime = _pauseTime;
    }
  }
  // The pause already counts in the frame that reached a bound.
  if (_movePause) {
    _waitTime -= eng::DeltaTime();
    if (_waitTime <= 0) _movePause = false;
  }
}
