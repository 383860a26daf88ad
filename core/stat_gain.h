#pragma once
// What the next purchase of a statistic gives, as its upgrade row shows it: "+2 per trip",
// "-0.1 sec", "+0.2%". Worked out by buying on a copy of the statistics with the game's own
// curves, so the figure is the one the purchase will bring (ten levels in the x10 mode).
#include <string>

#include "core/economy_stats.h"

namespace stat_gain {

// Language ids of the words after a gain.
inline constexpr int kPerTripId = 134;
inline constexpr int kPerTapId = 135;
inline constexpr int kSecondsId = 61;  // "sec", shared with the holdings' income rate

// The statistics after the next purchase of `s` (unchanged when it is at its top level).
EconomyStats Next(const EconomyStats& now, Stat s);
// The change the next purchase makes, in the unit its row shows (heroes, gold per trip,
// seconds of a trip or of the skill's recharge, percent, fever points per trip).
double Change(const EconomyStats& now, Stat s);
// The row's text; empty at the top level, where nothing more can be bought.
std::string Text(const EconomyStats& now, Stat s);

// A figure with its sign, at most three significant digits below 1,000 and whole grouped
// digits from there on: "+2", "-0.015", "+16.7", "+1,250".
std::string Signed(double v);

}  // namespace stat_gain
