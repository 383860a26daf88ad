/*
 * Shows the combined income of the heroes and the registered sources on its own object's label,
 * working out the figure at each update but building new text only when it differs.
 */
#include "core/income_readout.h"

#include "core/income_sources.h"
#include "core/stat_gain.h"
#include "core/system_mgr.h"
#include "core/texts.h"
#include "platform/game_object.h"
#include "platform/widgets/label.h"

double IncomeReadout::GoldPerSecond(const eng::GameObject* in) {
  const SystemMgr* sys = SystemMgr::_systemMgr;
  if (!sys) return 0;
  return sys->_stats.HeroGoldPerSecond(sys->_unitOverCount) + IncomeSources::Of(in).GoldPerSecond();
}

std::string IncomeReadout::RateText(double perSecond) {
  const std::string figure = perSecond > 0 ? stat_gain::Signed(perSecond) : "0";
  return figure + " / " + Text(stat_gain::kSecondsId);
}

void IncomeReadout::Update() {
  const double g = GoldPerSecond(gameObject());
  if (g == shown_) return;
  auto* label = gameObject()->GetComponent<eng::Label>();
  if (!label || !SystemMgr::_systemMgr) return;
  // Kept only once the label is found, so that a missing label is tried again at the next update.
  shown_ = g;
  label->text = RateText(g);
  label->figure = true;  // drawn in the player's notation
}
