#pragma once
// The line of an upgrade row that says what its next purchase gives (stat_gain::Text). It
// is written again whenever a level, the purchase mode or the income multiplier changes.
#include <array>
#include <cstdint>

#include "core/economy_stats.h"
#include "platform/component.h"
#include "platform/object_ref.h"

namespace eng {
class Label;
}

class StatGainLabel : public eng::Component {
  IM_COMPONENT(StatGainLabel)
 public:
  Stat _stat = Stat::UnitCount;

  void Update() override;
  bool Switchable() const override { return false; }

 private:
  // What the text was worked out from: every level (the trip time depends on several),
  // the purchase mode and the income multiplier.
  std::array<int64_t, 11> shownFor_{};
  bool shown_ = false;
  eng::CompRef<eng::Label> label_;  // found once: the check runs every frame
};
