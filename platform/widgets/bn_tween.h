#pragma once
#include "platform/component.h"
#include "platform/message.h"
#include "platform/object_ref.h"

namespace eng {

class Tween;

// Shows and hides a panel by its tween: PlayTween rewinds and plays forward, BackTween
// plays backward. The scene binds one or the other to a tap.
class BN_Tween : public Component {
  IM_COMPONENT(BN_Tween)
 public:
  ObjRef target;

  void PlayTween();
  void BackTween();

  const MessageTable* Messages() const override {
    static const MessageTable t{Msg("PlayTween", &BN_Tween::PlayTween),
                                Msg("BackTween", &BN_Tween::BackTween)};
    return &t;
  }

 private:
  Tween* TargetTween() const;
};

}  // namespace eng
