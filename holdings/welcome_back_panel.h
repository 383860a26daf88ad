#pragma once
// The report of an away payout: how long the player was away, the gold paid for it and what
// the conquered countries gained, on a card that stays until it is tapped (anywhere, or its
// OK button; the back key too). PlayTimeMgr opens it once the payout's own two-second
// message has gone.
#include <cstdint>

#include "platform/component.h"
#include "platform/object_ref.h"

namespace eng {
class Label;
class World;
}  // namespace eng

class WelcomeBackPanel : public eng::Component {
  IM_COMPONENT(WelcomeBackPanel)
 public:
  static constexpr int kTitleId = 136;

  eng::CompRef<eng::Label> _labelTimeAway, _labelGoldPaid, _labelConquestGain;
  eng::ObjRef _card, _okButton;

  // Fills the card and opens it (its figures are replaced when it is open already).
  void Report(float minutesAway, int64_t goldPaid, int64_t conquestGain);
  void Close();
  bool Switchable() const override { return false; }

  // The panel "Panel_WelcomeBack" of the main scene, closed, over every other panel.
  static WelcomeBackPanel* Build(eng::World& w);
  // The scene's panel, or null.
  static WelcomeBackPanel* Find();
};
