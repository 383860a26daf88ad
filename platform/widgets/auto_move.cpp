/*
 * Each fixed step adds to i, the share of the way covered, and places the object accordingly. At 1
 * the movement ends and EndAction runs; StopMove halts it without EndAction.
 */
#include "platform/widgets/auto_move.h"

#include "platform/clock.h"
#include "platform/game_object.h"
#include "platform/message.h"
#include "platform/scene_objects.h"

const eng::MessageTable* AutoMove::Messages() const {
  static const eng::MessageTable t{eng::Msg("StopMove", &AutoMove::StopMove),
                                   eng::Msg("EndAction", &AutoMove::EndAction)};
  return &t;
}

void AutoMove::Awake() {
  _hero = gameObject();
  if (_isStartPosSpawnPos) _startPos = gameObject()->localPosition;
}

void AutoMove::Start() { _isMove = true; }

void AutoMove::FixedUpdate() {
  if (!_isMove) return;
  // At a _speed of 0.5 the way takes about two seconds.
  i += eng::kFixedStep * _speed;
  gameObject()->localPosition = eng::Lerp(_startPos, _endPos, i);
  if (i >= 1) {
    _isMove = false;
    EndAction();
  }
}

void AutoMove::StopMove() { _isMove = false; }

void AutoMove::EndAction() {
  // The message goes out before the object is destroyed.
  if (_isEndSendMessage) eng::SendMessage(_sendTarget.get(), _sendMessage);
  if (_isEndDestory) eng::DestroyObject(gameObject());
}
