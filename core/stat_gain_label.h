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
  struct Inputs {
    std::array<int32_t, 8> levels{};  // of kAllStats, in its order
    int32_t addLevelCount = 0;
    Stat stat = Stat::UnitCount;
    int64_t earnGoldUp = 0;
    bool operator==(const Inputs&) const = default;
  };
  Inputs shownFor_;
  bool shown_ = false;
  eng::CompRef<eng::Label> label_;  // found once: the check runs every frame
};
