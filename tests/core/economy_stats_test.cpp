// The statistics without any scene: values derived from stored levels, buffs and rebirth,
// the income of one pass of each timer, and player-level gains.
#include "core/economy_stats.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/save_keys.h"
#include "platform/log.h"
#include "platform/pref_store.h"

namespace {

// Gives each test its own in-memory SQLite store, so levels written by one test are not seen by
// another. Cases looped over inside one test do share the store.
class EconomyStatsTest : public ::testing::Test {
 protected:
  EconomyStatsTest() : store(eng::OpenSqliteStore(":memory:", &err)) { eng::SetLogToStderr(false); }

  // Loads every level from the store, as the controller does when the scene is created.
  EconomyStats Load(int32_t level, int32_t buff, int32_t discount, int32_t rebirth) {
    // Each level the helper takes is written again on every call, so nothing from an earlier case
    // carries over.
    for (const char* k : keys::kStatLevels) store->SetInt(k, level);
    store->SetInt(keys::kBuffEarnGoldUp, buff);
    store->SetInt(keys::kBuffLvupGoldDown, discount);
    store->SetInt(keys::kRebirthLv, rebirth);
    EconomyStats s;
    s.LoadLevels(*store);
    // Has to follow LoadLevels(), since it computes the statistics from the levels held in the
    // object.
    s.DeriveStats();
    return s;
  }

  // Must stay declared before the store: members are built in this order, and opening the store is
  // given this string's address.
  std::string err;
  std::unique_ptr<eng::PrefStore> store;
};

TEST_F(EconomyStatsTest, StatisticsFollowTheirLevelsAndTheIncomeMultiplier) {
  struct Case {
    int32_t level, buff, rebirth;
    int64_t e, unitCount, digGold, home;
    float speed, digTime, criRate, fever, skill;
  };
  // Dig gold is digits x level x 2 x E: level 100 with E = 3 gives 3 x 100 x 2 x 3 = 1,800. At
  // level 250 the dig time would be 3 - 3.75, below zero, and is held at 0.
  for (const Case& c : {
           Case{1, 1, 1, 1, 1, 2, 1, 0.11f, 2.985f, 5.2f, 0.5f, 0.015f},
           Case{10, 1, 1, 1, 10, 40, 20, 0.2f, 2.85f, 7.0f, 5.0f, 0.06f},
           Case{100, 3, 1, 3, 100, 1800, 900, 1.1f, 1.5f, 25.0f, 50.0f, 0.51f},    // buff only: E = 3
           Case{100, 1, 4, 4, 100, 2400, 1200, 1.1f, 1.5f, 25.0f, 50.0f, 0.51f},   // rebirth only: E = 4
           Case{250, 3, 4, 7, 250, 10500, 5250, 2.6f, 0.0f, 55.0f, 125.0f, 1.26f},  // both add up: 7
           Case{99999, 6, 21, 27, 99999, 27 * 999990LL, 27 * 499995LL, 1000.09f, 0.0f, 20004.8f, 49999.5f,
                500.005f},
       }) {
    SCOPED_TRACE(c.level);
    const EconomyStats s = Load(c.level, c.buff, 1, c.rebirth);
    EXPECT_EQ(s._allBuffEarnGoldUp, c.e);
    EXPECT_EQ(s._unitCount, c.unitCount);
    EXPECT_EQ(s._unitDigGold, c.digGold);
    EXPECT_EQ(s._homeLevel, c.home);
    // A tap pays the same as the home income, so the table has no column of its own for it.
    EXPECT_EQ(s._tapGold, c.home);
    EXPECT_FLOAT_EQ(s._unitSpeed, c.speed);
    EXPECT_FLOAT_EQ(s._unitDigTime, c.digTime);
    EXPECT_FLOAT_EQ(s._unitCriRate, c.criRate);
    EXPECT_FLOAT_EQ(s._feverCharge, c.fever);
    EXPECT_FLOAT_EQ(s._skillCooltime, c.skill);
  }
}

TEST_F(EconomyStatsTest, CostFactorCombinesTheDiscountBuffAndRebirth) {
  struct Case {
    int32_t discount, rebirth;
    float d;
  };
  // The two factors multiply: discount level 6 with rebirth 21 is 0.4 x 0.79.
  for (const Case& c : {Case{1, 1, 1.0f}, Case{2, 1, 0.8f}, Case{1, 2, 0.98f}, Case{6, 21, 0.31599998f}}) {
    SCOPED_TRACE(c.d);
    EXPECT_FLOAT_EQ(Load(1, 1, c.discount, c.rebirth)._allBuffLvupGoldDown, c.d);
  }
}

TEST_F(EconomyStatsTest, TimerIncomesAndTheAwayGold) {
  struct Case {
    int32_t units, home, speed, digGold;
    int64_t perSecond;
    float overPeriod;
    float awayMinutes;
    int64_t away;
  };
  for (const Case& c : {Case{1, 1, 1, 1, 1, 22.785f, 3.0f, 3},         // 2 x 3 x 1 x 0.5
                        Case{3, 5, 1, 1, 7, 22.785f, 10.0f, 30},
                        Case{130, 1, 150, 200, 65, 1.0f, 60.0f, 4'680'000},  // the period's floor
                        Case{99999, 99999, 1, 99999, 24'999'500'002, 22.785f, 14400.0f,
                             static_cast<int64_t>(999990.0f * 14400.0f * 99999.0f * 0.5f)}}) {
    SCOPED_TRACE(c.perSecond);
    // Buff and rebirth levels are left unset, and the expected amounts rest on an income
    // multiplier of 1.
    store->SetInt(keys::kUnitCount, c.units);
    store->SetInt(keys::kHomeLevel, c.home);
    store->SetInt(keys::kUnitSpeed, c.speed);
    store->SetInt(keys::kUnitDigGold, c.digGold);
    // Speed level 150 is paired with dig time level 150, which is 0.75 instead of 2.985; together
    // they bring the period down to its floor.
    store->SetInt(keys::kUnitDigTime, c.speed >= 150 ? 150 : 1);
    EconomyStats s;
    s.LoadLevels(*store);
    s.DeriveStats();
    // Half of units x home income, rounded down: 3 x 5 / 2 gives 7. One unit with home income 1
    // would give 0, but 1 is paid.
    EXPECT_EQ(s.HeroCountGold(), c.perSecond);
    EXPECT_FLOAT_EQ(s.OverUnitPeriod(), c.overPeriod);
    EXPECT_EQ(s.DelayTimeGold(c.awayMinutes), c.away);
  }
}

TEST_F(EconomyStatsTest, PlayerLevelGainsFollowTheAddLevelCountAndAreWritten) {
  struct Case {
    int32_t count;
    int gain;
    int64_t level;
  };
  // A count of 1 adds the gain as it is and a count of 10 adds it tenfold: 1 + 5 x 10 = 51. A
  // count of 3 adds nothing.
  for (const Case& c : {Case{1, 1, 2}, Case{10, 1, 11}, Case{10, 5, 51}, Case{3, 5, 1}}) {
    SCOPED_TRACE(c.level);
    EconomyStats s;
    s._myLevel = 1;
    s._addLevelCount = c.count;
    s.AddPlayerLevels(*store, c.gain);
    EXPECT_EQ(s._myLevel, c.level);
    // The store still holds 51 when the last case starts, so reading 1 there shows that the level
    // is written even when it has not changed.
    EXPECT_EQ(store->GetString(keys::kMyLevelLong), std::to_string(c.level));
  }
}

TEST_F(EconomyStatsTest, ANegativePlayerLevelIsWrittenBackPositive) {
  store->SetString(keys::kMyLevelLong, "-42");
  EconomyStats s;
  s.LoadPlayerLevel(*store);
  EXPECT_EQ(s._myLevel, 42);
  // The corrected level must reach the store during loading itself, with no separate save.
  EXPECT_EQ(store->GetString(keys::kMyLevelLong), "42");
}

}  // namespace
