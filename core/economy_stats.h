#pragma once
// The statistics of the hero units and the home: their stored levels, the values derived
// from them, the income multiplier and cost factor (Curves), and the player level. Plain
// state: it reads and writes the store it is given and knows no scene object.
#include <cstdint>
#include <string>

#include "core/curves.h"

namespace eng {
class PrefStore;
}

// The eight statistics, in the order of their level-up buttons and bursts.
enum class Stat { UnitCount, UnitSpeed, UnitDigGold, UnitDigTime, UnitCriRate, SkillCooltime, HomeLevel, FeverCharge };
inline constexpr Stat kAllStats[] = {Stat::UnitCount,     Stat::UnitSpeed, Stat::UnitDigGold, Stat::UnitDigTime,
                                     Stat::UnitCriRate,   Stat::SkillCooltime, Stat::HomeLevel, Stat::FeverCharge};

class EconomyStats : public Curves {
 public:
  static constexpr int64_t kWalkingLimit = 100;  // units beyond it pay as over-limit units

  int64_t _unitDigGold = 0;
  float _unitSpeed = 0;
  float _unitDigTime = 0;
  int64_t _unitCount = 0;
  float _unitCriRate = 0;
  int64_t _homeLevel = 0;
  float _feverCharge = 0;
  float _skillCooltime = 0;
  int64_t _tapGold = 0;
  int64_t _myLevel = 1;

  int32_t _unitCountLv = 1, _unitDigGoldLv = 1, _unitSpeedLv = 1, _unitDigTimeLv = 1, _unitCriRateLv = 1,
          _skillCooltimeLv = 1, _homeLevelLv = 1, _feverChargeLv = 1, _buffEarnGoldUpLv = 1,
          _buffLvupGoldDownLv = 1, _rebirthLv = 1;

  // The player level (written back positive when stored negative), the add-level count and
  // every stored level; values out of their range are read as a new game's.
  void LoadPlayerLevel(eng::PrefStore& p);
  void LoadAddLevelCount(eng::PrefStore& p);
  void LoadLevels(eng::PrefStore& p);
  // Every multiplier and statistic from the levels.
  void DeriveStats();

  // The statistic's level field, store key and the text id of its name.
  int32_t& Level(Stat s);
  int32_t Level(Stat s) const;
  static const char* Key(Stat s);
  static int NameId(Stat s);
  // Recomputes one statistic from its level; the value text its level-up message shows.
  void Recompute(Stat s);
  std::string ValueText(Stat s) const;

  // The player level rises by v, or by 10 v in the x10 mode; written at once.
  void AddPlayerLevels(eng::PrefStore& p, int v);

  // Incomes: v times E (saturated); one pass of the per-second hero income; the period of
  // the over-limit units' income; the gold of an away time in minutes, before E.
  int64_t Earned(int64_t v) const;
  int64_t HeroCountGold() const;
  float OverUnitPeriod() const;
  int64_t DelayTimeGold(float minutes) const;
  // The gold of one fever payout, before E: a load for every unit.
  int64_t FeverGold() const;

  // What the hero units bring a second on average, `overUnits` of them paying as over-limit
  // units (at least those beyond the walking limit): the walkers' trips and the fever they
  // charge, the per-second pass and the over-limit income. The skill and taps are the
  // player's doing and are left out.
  double HeroGoldPerSecond(int64_t overUnits) const;
};
