// The readouts of the upgrade rows and of the income under the purse, worked out from a
// new game's statistics and from late ones: each figure is checked against a hand count of
// what the game's timers and curves pay.
#include "core/stat_gain.h"

#include <gtest/gtest.h>

#include <string>

#include "core/economy_stats.h"

namespace {

// Statistics of every level at `level`, with income multiplier E = buff (no rebirth).
EconomyStats At(int32_t level, int32_t buff = 1, int32_t addLevelCount = 1) {
  EconomyStats s;
  for (Stat st : kAllStats) s.Level(st) = level;
  s._buffEarnGoldUpLv = buff;
  s._addLevelCount = addLevelCount;
  s.DeriveStats();
  return s;
}

TEST(StatGain, EachRowShowsWhatItsNextPurchaseChanges) {
  struct Case {
    const char* what;
    EconomyStats stats;
    Stat stat;
    double change;
  };
  const Case cases[] = {
      {"one hero", At(1), Stat::UnitCount, 1},
      {"ten heroes in the x10 mode", At(1, 1, 10), Stat::UnitCount, 10},
      {"gold per trip, 2 to 4", At(1), Stat::UnitDigGold, 2},
      {"gold per trip with E = 3", At(1, 3), Stat::UnitDigGold, 6},
      {"tap gold, 1 to 2", At(1), Stat::HomeLevel, 1},
      {"dig time", At(1), Stat::UnitDigTime, -0.015},
      {"critical chance", At(1), Stat::UnitCriRate, 0.2},
      {"fever charge", At(1), Stat::FeverCharge, 0.5},
      // The cover drains 0.015 a second, then 0.02: 66.7 s to 50 s.
      {"skill recharge", At(1), Stat::SkillCooltime, 1 / 0.02 - 1 / 0.015},
      // Both walks of a trip, at 0.11 and then 0.12 of a walk a second.
      {"walk speed", At(1), Stat::UnitSpeed, 2 / 0.12 - 2 / 0.11},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_NEAR(stat_gain::Change(c.stats, c.stat), c.change, 1e-4);
  }
}

TEST(StatGain, FiguresKeepThreeDigitsAndTheTopLevelShowsNothing) {
  EXPECT_EQ(stat_gain::Signed(-0.0149998), "-0.015");
  EXPECT_EQ(stat_gain::Signed(-1.8181), "-1.82");
  EXPECT_EQ(stat_gain::Signed(16.666), "+16.7");
  EXPECT_EQ(stat_gain::Signed(2), "+2");
  EXPECT_EQ(stat_gain::Signed(999.7), "+1,000");
  EXPECT_EQ(stat_gain::Signed(1234567.4), "+1,234,567");
  EXPECT_EQ(stat_gain::Signed(1e30), "+9,223,372,036,854,775,807");
  EXPECT_EQ(stat_gain::Signed(0), "0");
  EXPECT_EQ(stat_gain::Text(At(Curves::kStateMaxLevel), Stat::UnitDigGold), "");
  EXPECT_EQ(stat_gain::Text(At(1), Stat::UnitCriRate), "+0.2%");
}

TEST(HeroGoldPerSecond, CountsTripsFeverThePassAndTheOverLimitUnits) {
  // Level 1: one hero, 2 gold a trip, speed 0.11, dig 2.985 s (critical 5.2 % of the time),
  // fever 0.5 a trip, tap gold 1.
  EconomyStats one = At(1);
  const double trip = 2 / 0.11 + 0.2 + (0.052 * 0.5 + 0.948 * 2.985) + 0.2;
  const double trips = 1 / trip;
  EXPECT_NEAR(one.HeroGoldPerSecond(0), trips * 2 + trips * 0.5 / 100 * 2 + 1, 1e-3);

  // 130 heroes: 100 walk, 30 pay every max(dig + 2 (10 - 0.1 lv), 1) s.
  EconomyStats many = At(1);
  many._unitCount = 130;
  const double overPeriod = 2.985 + 2 * (10 - 0.1);
  const double walking = 100 / trip;
  const double expected = walking * 2 + walking * 0.5 / 100 * (2 * 130) + 130 / 2 + 30 * 2 / overPeriod;
  EXPECT_NEAR(many.HeroGoldPerSecond(0), expected, 1e-3);
  // The controller's own over-limit count, when higher (bought past 99), counts instead.
  EXPECT_LT(many.HeroGoldPerSecond(31), many.HeroGoldPerSecond(30));
}

}  // namespace
