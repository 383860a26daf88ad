#pragma once
// A side control of the mini game: turns the hero the moment it is pressed (a bout is won
// or lost in a fraction of a second), and again on the click that a script or a release
// gives, which changes nothing when the hero already faces that way. Its arrow key turns
// the hero as well, while the panel is open.
#include "platform/component.h"
#include "platform/input.h"
#include "platform/message.h"
#include "platform/object_ref.h"

class TurnControl : public eng::Component {
  IM_COMPONENT(TurnControl)
 public:
  eng::ObjRef _target;  // the object of the MiniGame
  int _value = 0;       // HeroTurn's argument: 0 left, 1 right

  void OnPointerDown() override { Turn(); }
  void Update() override {
    const eng::InputState& in = eng::Input();
    if (_value == 0 ? in.leftPressed : in.rightPressed) Turn();
  }
  void OnClick() { Turn(); }
  const eng::MessageTable* Messages() const override {
    static const eng::MessageTable t{eng::Msg("OnClick", &TurnControl::OnClick)};
    return &t;
  }

 private:
  void Turn() { eng::SendMessage(_target.get(), "HeroTurn", eng::Arg(_value)); }
};
