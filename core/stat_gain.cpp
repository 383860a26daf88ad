/*
 * Finds what one more purchase of a statistic would bring and writes it as short signed text. Text
 * asks Change for the difference, Change measures the statistic before and after the purchase that
 * Next makes on a copy, and Signed rounds the result. The caller's statistics are never altered.
 */
#include "core/stat_gain.h"

#include <cmath>
#include <cstdio>

#include "core/cooltime_button.h"
#include "core/hero_walk.h"
#include "core/number_text.h"
#include "core/texts.h"

namespace stat_gain {
namespace {

double TripSeconds(const EconomyStats& s) {
  return hero_trip::AverageSeconds(s._unitSpeed, s._unitDigTime, s._unitCriRate);
}

// What a row measures, in the unit its gain is shown in.
double Measure(const EconomyStats& s, Stat stat) {
  switch (stat) {
    case Stat::UnitCount: return static_cast<double>(s._unitCount);
    // Speed is shown through the trip time, so a shorter trip gives a negative figure.
    case Stat::UnitSpeed: return TripSeconds(s);
    case Stat::UnitDigGold: return static_cast<double>(s._unitDigGold);
    case Stat::UnitDigTime: return s._unitDigTime;
    case Stat::UnitCriRate: return s._unitCriRate;
    case Stat::SkillCooltime: return CooltimeButton::RechargeSeconds(s._skillCooltime);
    case Stat::HomeLevel: return static_cast<double>(s._tapGold);
    case Stat::FeverCharge: return s._feverCharge;
  }
  return 0;
}

}  // namespace

EconomyStats Next(const EconomyStats& now, Stat s) {
  EconomyStats next = now;
  const int32_t lv = now.Level(s);
  if (lv >= Curves::kStateMaxLevel) return next;
  // The level goes up before Recompute, because Measure reads the derived fields and not the
  // level.
  next.Level(s) = lv + now._addLevelCount;
  next.Recompute(s);
  return next;
}

double Change(const EconomyStats& now, Stat s) { return Measure(Next(now, s), s) - Measure(now, s); }

std::string Signed(double v) {
  if (!std::isfinite(v)) return std::string();
  const char* sign = v < 0 ? "-" : "+";
  const double a = std::abs(v);
  // 999.5 already rounds to 1,000. The cap keeps llround within int64_t, which ends near 9.22e18.
  if (a >= 999.5) return sign + GroupedText(a >= 9.2e18 ? INT64_MAX : static_cast<int64_t>(std::llround(a)));
  char buf[32];
  // Three significant digits, written without an exponent and without trailing zeros.
  const int decimals = a >= 99.95 ? 0 : a >= 9.995 ? 1 : a >= 0.9995 ? 2 : 3;
  // The bounds sit where rounding adds a digit: 9.996 gets one decimal and ends as 10, not 10.00.
  std::snprintf(buf, sizeof buf, "%.*f", decimals, a);
  std::string digits = buf;
  // Without a point the zeros count: 100 must not shrink to 1.
  if (digits.find('.') != std::string::npos) {
    while (digits.back() == '0') digits.pop_back();
    if (digits.back() == '.') digits.pop_back();
  }
  // 0.0004 prints as 0.000 and trims to 0, which takes no sign.
  if (digits == "0") return "0";
  return sign + digits;
}

std::string Text(const EconomyStats& now, Stat s) {
  if (now.Level(s) >= Curves::kStateMaxLevel) return std::string();
  const std::string figure = Signed(Change(now, s));
  switch (s) {
    case Stat::UnitCount: return figure;
    case Stat::UnitDigGold:
    // The leading :: is needed because this namespace's own Text hides the language lookup.
    case Stat::FeverCharge: return figure + " " + ::Text(kPerTripId);
    case Stat::HomeLevel: return figure + " " + ::Text(kPerTapId);
    case Stat::UnitCriRate: return figure + "%";
    case Stat::UnitSpeed:
    case Stat::UnitDigTime:
    case Stat::SkillCooltime: return figure + " " + ::Text(kSecondsId);
  }
  return figure;
}

}  // namespace stat_gain
