/*
 * Loads the stored levels, derives multipliers and statistics from them, and computes incomes from
 * the derived values. The load methods only fill levels and the add-level count, so DeriveStats
 * must follow before an income or a value text is read. After a single level changes, Recompute
 * refreshes that statistic alone. Products that may grow huge go through 128-bit integers and
 * Saturate, or through floating point.
 */
#include "core/economy_stats.h"

#include <algorithm>
#include <cmath>

#include "core/hero_walk.h"
#include "core/number_text.h"
#include "core/save_keys.h"
#include "platform/log.h"
#include "platform/pref_store.h"

namespace {
__extension__ typedef __int128 Wide;

int64_t Saturate(Wide v) { return v > INT64_MAX ? INT64_MAX : v < INT64_MIN ? INT64_MIN : static_cast<int64_t>(v); }

// Ties a statistic to its level field through a member pointer, so one table serves every
// EconomyStats object.
struct StatInfo {
  int32_t EconomyStats::*level;
  const char* key;
  int nameId;
};
// Indexed by the numeric value of Stat, so the rows must stay in the enum's order.
constexpr StatInfo kStats[] = {
    {&EconomyStats::_unitCountLv, keys::kUnitCount, 0},       {&EconomyStats::_unitSpeedLv, keys::kUnitSpeed, 1},
    {&EconomyStats::_unitDigGoldLv, keys::kUnitDigGold, 2},   {&EconomyStats::_unitDigTimeLv, keys::kUnitDigTime, 3},
    {&EconomyStats::_unitCriRateLv, keys::kUnitCriRate, 4},   {&EconomyStats::_skillCooltimeLv, keys::kSkillCooltime, 5},
    {&EconomyStats::_homeLevelLv, keys::kHomeLevel, 6},       {&EconomyStats::_feverChargeLv, keys::kFeverCharge, 7},
};
const StatInfo& Info(Stat s) { return kStats[static_cast<int>(s)]; }
}  // namespace

void EconomyStats::LoadPlayerLevel(eng::PrefStore& p) {
  // Carries a level kept under the int key over to the text key, once; afterwards the text key
  // exists and wins.
  if (!p.HasKey(keys::kMyLevelLong)) p.SetString(keys::kMyLevelLong, std::to_string(p.GetInt(keys::kMyLevel)));
  const std::string text = p.GetString(keys::kMyLevelLong);
  // Runs before the final read, so that read sees the corrected text: -250 becomes 250. The lowest
  // int64 is left out because its negation would overflow.
  if (auto v = keys::ParseLong(text); v && *v < 0 && *v != INT64_MIN) {
    // A negative level is taken as its absolute value and written back so.
    p.SetString(keys::kMyLevelLong, std::to_string(-*v));
  }
  _myLevel = keys::ReadLong(p, keys::kMyLevelLong, 1);
}

void EconomyStats::LoadAddLevelCount(eng::PrefStore& p) {
  if (!p.HasKey(keys::kAddLevelCount)) p.SetInt(keys::kAddLevelCount, 1);
  _addLevelCount = p.GetInt(keys::kAddLevelCount);
  if (_addLevelCount != 1 && _addLevelCount != 10) {
    // Only 1 and 10 mean anything; any other count would make prices 0.
    eng::Log("Damaged save: AddLevelCount holds " + std::to_string(_addLevelCount) + "; using 1");
    // Only the field is corrected; the store keeps the damaged count.
    _addLevelCount = 1;
  }
}

void EconomyStats::LoadLevels(eng::PrefStore& p) {
  _unitCountLv = keys::ReadInt(p, keys::kUnitCount, 1);
  _unitDigGoldLv = keys::ReadInt(p, keys::kUnitDigGold, 1);
  _unitSpeedLv = keys::ReadInt(p, keys::kUnitSpeed, 1);
  _unitDigTimeLv = keys::ReadInt(p, keys::kUnitDigTime, 1);
  _unitCriRateLv = keys::ReadInt(p, keys::kUnitCriRate, 1);
  _skillCooltimeLv = keys::ReadInt(p, keys::kSkillCooltime, 1);
  _homeLevelLv = keys::ReadInt(p, keys::kHomeLevel, 1);
  _feverChargeLv = keys::ReadInt(p, keys::kFeverCharge, 1);
  _buffEarnGoldUpLv = keys::ReadInt(p, keys::kBuffEarnGoldUp, 1);
  _buffLvupGoldDownLv = keys::ReadInt(p, keys::kBuffLvupGoldDown, 1);
  _rebirthLv = keys::ReadRebirthLv(p);
}

void EconomyStats::DeriveStats() {
  _buffEarnGoldUp = BuffEarnGoldUp(_buffEarnGoldUpLv);
  _buffLvupGoldDown = BuffLvupGoldDown(_buffLvupGoldDownLv);
  _rebirthEarnGoldUp = RebirthEarnGoldUp(_rebirthLv);
  _rebirthLvupGoldDown = RebirthLvupGoldDown(_rebirthLv);
  // The combined modifiers need the four single ones above, and the loop below needs the combined
  // income multiplier for UnitDigGold and HomeLevel.
  _allBuffEarnGoldUp = AllBuffEarnGoldUp();
  _allBuffLvupGoldDown = AllBuffLvupGoldDown();
  for (Stat s : kAllStats) Recompute(s);
}

// Writing through this reference changes neither the derived value nor the store; Recompute and a
// save under Key are separate steps.
int32_t& EconomyStats::Level(Stat s) { return this->*Info(s).level; }
int32_t EconomyStats::Level(Stat s) const { return this->*Info(s).level; }
const char* EconomyStats::Key(Stat s) { return Info(s).key; }
int EconomyStats::NameId(Stat s) { return Info(s).nameId; }

void EconomyStats::Recompute(Stat s) {
  switch (s) {
    case Stat::UnitCount: _unitCount = UnitCount(_unitCountLv); break;
    case Stat::UnitSpeed: _unitSpeed = UnitSpeed(_unitSpeedLv); break;
    case Stat::UnitDigGold: _unitDigGold = UnitDigGold(_unitDigGoldLv); break;
    case Stat::UnitDigTime: _unitDigTime = UnitDigTime(_unitDigTimeLv); break;
    case Stat::UnitCriRate: _unitCriRate = UnitCriRate(_unitCriRateLv); break;
    case Stat::SkillCooltime: _skillCooltime = SkillCooltime(_skillCooltimeLv); break;
    case Stat::HomeLevel:
      _homeLevel = HomeLevel(_homeLevelLv);
      // A tap pays the same as the home level's value, so both must change together.
      _tapGold = _homeLevel;
      break;
    case Stat::FeverCharge: _feverCharge = FeverCharge(_feverChargeLv); break;
  }
}

// Formats the cached value, not the level, so Recompute has to come first after a level change.
std::string EconomyStats::ValueText(Stat s) const {
  switch (s) {
    case Stat::UnitCount: return PlainText(_unitCount);
    case Stat::UnitSpeed: return FloatText(_unitSpeed);
    case Stat::UnitDigGold: return PlainText(_unitDigGold);
    case Stat::UnitDigTime: return FloatText(_unitDigTime);
    case Stat::UnitCriRate: return FloatText(_unitCriRate) + "%";
    case Stat::SkillCooltime: return FloatText(_skillCooltime) + "sec";
    case Stat::HomeLevel: return PlainText(_homeLevel);
    case Stat::FeverCharge: return FloatText(_feverCharge);
  }
  return std::string();
}

void EconomyStats::AddPlayerLevels(eng::PrefStore& p, int v) {
  if (_addLevelCount == 1) _myLevel += v;
  else if (_addLevelCount == 10) _myLevel += 10LL * v;
  p.SetString(keys::kMyLevelLong, std::to_string(_myLevel));
}

int64_t EconomyStats::Earned(int64_t v) const { return Saturate(static_cast<Wide>(v) * _allBuffEarnGoldUp); }

int64_t EconomyStats::HeroCountGold() const {
  // Saturated: an absurd unit count times tap gold must not wrap around.
  const int64_t p = Saturate(static_cast<Wide>(_unitCount) * _tapGold);
  // Half the product, rounded down, but at least 1: 7 units at 3 tap gold give 21 and pay 10.
  // _tapGold already contains the income multiplier.
  return p > 1 ? p / 2 : 1;
}

float EconomyStats::OverUnitPeriod() const {
  const float walk = 10.0f - 0.1f * static_cast<float>(_unitSpeedLv);
  const float period = _unitDigTime + 2.0f * walk;
  // Walking time turns negative above speed level 100, so the floor of 1 keeps the divisor in
  // HeroGoldPerSecond positive. At level 20 with a dig time of 2.7 the period is 2.7 + 2 * 8 =
  // 18.7.
  return std::max(period, 1.0f);
}

int64_t EconomyStats::DelayTimeGold(float minutes) const {
  float g = static_cast<float>(_unitDigGold);
  g = g * minutes;
  g = g * static_cast<float>(_unitCount);
  g = g * 0.5f;
  // The limit lies just below 2^63, so larger results are capped before the cast. For example, 48
  // gold, 10 minutes and 5 units give 2400, halved to 1200.
  return g >= 9.2e18f ? INT64_MAX : static_cast<int64_t>(std::trunc(g));
}

int64_t EconomyStats::FeverGold() const { return _unitDigGold * _unitCount; }

double EconomyStats::HeroGoldPerSecond(int64_t overUnits) const {
  const int64_t count = std::max<int64_t>(_unitCount, 0);
  // With 130 units and overUnits at 10, the walking limit forces 30 over-limit units and leaves
  // 100 walkers. The count is floored at 0 above because clamp needs its lower bound not to exceed
  // the upper.
  const int64_t over = std::clamp<int64_t>(std::max(overUnits, count - kWalkingLimit), 0, count);
  const double walkers = static_cast<double>(count - over);
  const double trip = hero_trip::AverageSeconds(_unitSpeed, _unitDigTime, _unitCriRate);
  const double trips = trip > 0 ? walkers / trip : 0;  // arrivals home a second
  // Each trip adds _feverCharge toward the 100 that trigger a payout, so a charge of 0.5 pays once
  // in 200 trips.
  const double fever = trips * static_cast<double>(_feverCharge) / 100.0 * static_cast<double>(Earned(FeverGold()));
  const double overGold = static_cast<double>(over) * static_cast<double>(_unitDigGold) / OverUnitPeriod();
  // HeroCountGold is added once as a per-second amount, so even with no units the result includes
  // its minimum of 1.
  return trips * static_cast<double>(_unitDigGold) + fever + static_cast<double>(HeroCountGold()) + overGold;
}
