#pragma once
// "Panel_Statistics": the device's statistics in a card over the options panel, opened by
// "Bn_OpenStatisticsPanel" there. Built after the options panel.
#include "platform/component.h"
#include "platform/object_ref.h"
#include "platform/widgets/label.h"

namespace eng {
class World;
}

// Fills the card's figures from the session's statistics when it opens, and once a second
// while it stays open (the play time runs on).
class StatisticsView : public eng::Component {
  IM_COMPONENT(StatisticsView)
 public:
  static constexpr int kRows = 8;
  eng::CompRef<eng::Label> values[kRows];
  void OnEnable() override;
  void Update() override;
  void Refresh();
  bool Switchable() const override { return false; }

 private:
  double sinceRefresh_ = 0;
};

namespace shell {

void BuildStatisticsPanel(eng::World& w);

}  // namespace shell
