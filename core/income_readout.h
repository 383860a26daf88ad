#pragma once
// The gold a second under the purse: what the hero units bring on average
// (EconomyStats::HeroGoldPerSecond) and what the buildings and kingdoms pay
// (IncomeSources), every multiplier included. Written again whenever the figure changes.
#include <string>

#include "platform/component.h"

class IncomeReadout : public eng::Component {
  IM_COMPONENT(IncomeReadout)
 public:
  // The whole income a second of the world's main scene now (0 without a controller).
  static double GoldPerSecond(const eng::GameObject* in);
  // "+1,250 / sec" in the loaded language.
  static std::string RateText(double perSecond);

  void Update() override;
  bool Switchable() const override { return false; }

 private:
  double shown_ = -1;
};
