/*
 * Checks the economy's formulas against fixed numbers: level-up prices, income per level, the
 * shown statistics and the multipliers that buffs and rebirths feed. Price and income tests fill
 * the modifier fields of a Curves by hand, because those methods use the fields as they stand,
 * while the statistics are static functions of a level alone. Many cases sit where the arithmetic
 * changes its behaviour: the end of the price table, the rounding to float, the integer limits and
 * the level at which the dig time reaches zero.
 */
#include "core/curves.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <vector>

#include "core/number_text.h"

namespace {

// Puts the cost factor straight into its field, so a price test depends neither on buff levels nor
// on how the factor is derived. The count is how many levels are bought at once; the tests use 1
// and 10, and 0 and 2 to show that those cost 0.
Curves WithCostFactor(float d, int32_t count) {
  Curves curves;
  curves._allBuffLvupGoldDown = d;
  curves._addLevelCount = count;
  return curves;
}

Curves WithIncome(int64_t e) {
  Curves curves;
  curves._allBuffEarnGoldUp = e;
  return curves;
}

struct PriceCase {
  int32_t lv;
  int32_t count;
  int64_t want;
};

TEST(CurvesLevelupGoldCount, FullPriceTable) {
  const std::vector<PriceCase> cases = {
      {1, 1, 3},
      {2, 1, 20},
      {14, 1, 81920},        // last entry below the cubic
      {15, 1, 145125},       // 43 * 15^3
      {24, 1, 594432},       // last table entry
      {25, 1, 671875},       // first price past the table
      {100, 1, 43'000'000},
      {400, 1, 2'752'000'000},
      {1000, 1, 43'000'000'512},  // 43e9 rounded to the nearest float
      {1, 10, 10223},
      {14, 10, 2'883'413},
      {15, 10, 3'395'925},
      {100, 10, 491'813'576},
      {400, 10, 28'463'593'472},
      {1, 2, 0},
      {1, 0, 0},
  };
  for (const PriceCase& c : cases) {
    EXPECT_EQ(WithCostFactor(1.0f, c.count).LevelupGoldCount(c.lv), c.want)
        << "level " << c.lv << " x" << c.count;
  }
}

TEST(CurvesLevelupGoldCount, TenLevelsSumSingleSteps) {
  // Each step is rounded on its own, so the sum differs from one rounding
  // of the summed cost.
  Curves single = WithCostFactor(0.316f, 1);
  Curves ten = WithCostFactor(0.316f, 10);
  // The ten steps from level 5 end at 14, the last price below the cubic; those from 14 cross into
  // it, and those from 15 end at 24, the last table entry. From 400 on, each step is computed past
  // the table.
  for (int32_t lv : {1, 5, 14, 15, 400, 1000, 99989}) {
    int64_t sum = 0;
    for (int32_t step = 0; step < 10; ++step) sum += single.LevelupGoldCount(lv + step);
    EXPECT_EQ(ten.LevelupGoldCount(lv), sum) << lv;
  }
}

TEST(CurvesLevelupGoldCount, CheapestCostFactor) {
  Curves curves;
  // Both parts must be stored before AllBuffLvupGoldDown() multiplies them: 0.4 x 0.79 in floats
  // lands slightly below 0.316. At level 100 that turns 43,000,000 into 13,587,999, one less than
  // the decimal product.
  curves._buffLvupGoldDown = Curves::BuffLvupGoldDown(6);
  curves._rebirthLvupGoldDown = Curves::RebirthLvupGoldDown(21);
  curves._allBuffLvupGoldDown = curves.AllBuffLvupGoldDown();
  EXPECT_EQ(curves._allBuffLvupGoldDown, 0.31599998f);
  EXPECT_EQ(FloatText(curves._allBuffLvupGoldDown), "0.316");
  EXPECT_EQ(curves.LevelupGoldCount(100), 13'587'999);
}

TEST(CurvesLevelupGoldCount, HighestLevelsStayPositive) {
  Curves curves = WithCostFactor(1.0f, 10);
  int64_t top = curves.LevelupGoldCount(Curves::kStateMaxLevel);
  EXPECT_GT(top, 0);
  // The cubic at this level is about 4 x 10^29, far beyond int64, and the nine further steps pass
  // the end of int32. Plain arithmetic would wrap; the price must come out positive all the same.
  EXPECT_GT(curves.LevelupGoldCount(std::numeric_limits<int32_t>::max()), 0);
  // Below the first level the first price applies.
  EXPECT_EQ(WithCostFactor(1.0f, 1).LevelupGoldCount(0), 3);
  EXPECT_EQ(WithCostFactor(1.0f, 1).LevelupGoldCount(-7), 3);
}

TEST(CurvesFloatPriceStep, RoundsThroughFloatAndTruncates) {
  // Floats of this size are 4,096 apart, so the exact price is not among them and the nearest, 512
  // higher, comes back.
  EXPECT_EQ(FloatPriceStep(43'000'000'000, 1.0f), 43'000'000'512);
  EXPECT_EQ(FloatPriceStep(43'000'000, 0.31599998f), 13'587'999);
  EXPECT_EQ(FloatPriceStep(3, 0.5f), 1);
  EXPECT_EQ(FloatPriceStep(0, 0.4f), 0);
  EXPECT_EQ(FloatPriceStep(-3, 0.5f), -1);  // toward zero
  constexpr int64_t kMax = std::numeric_limits<int64_t>::max();
  EXPECT_EQ(FloatPriceStep(kMax, 1.0f), kMax);  // 2^63 as a float saturates
  EXPECT_EQ(FloatPriceStep(kMax, 2.0f), kMax);
  // The lower limit is -2^63, which a float holds exactly, so a factor of 1 returns it unchanged;
  // doubled, it is out of range and stays at the limit.
  EXPECT_EQ(FloatPriceStep(std::numeric_limits<int64_t>::min(), 1.0f),
            std::numeric_limits<int64_t>::min());
  EXPECT_EQ(FloatPriceStep(std::numeric_limits<int64_t>::min(), 2.0f),
            std::numeric_limits<int64_t>::min());
}

struct IncomeCase {
  int32_t lv;
  int64_t e;
  int64_t dig_gold;
  int64_t home;
};

// Home income is the level's number of digits x level x E, and dig gold is twice that. Level 99
// gives 2 x 99 = 198 and level 100 gives 3 x 100 = 300, so income jumps wherever the level gains a
// digit.
TEST(CurvesIncome, DigGoldAndHomeJumpWithDigits) {
  const std::vector<IncomeCase> cases = {
      {1, 1, 2, 1},
      {9, 1, 18, 9},
      {10, 1, 40, 20},
      {99, 1, 396, 198},
      {100, 1, 600, 300},
      {99999, 1, 999'990, 499'995},
      {10, 7, 280, 140},
      {1, 27, 54, 27},
  };
  for (const IncomeCase& c : cases) {
    Curves curves = WithIncome(c.e);
    EXPECT_EQ(curves.UnitDigGold(c.lv), c.dig_gold) << c.lv << " E=" << c.e;
    EXPECT_EQ(curves.HomeLevel(c.lv), c.home) << c.lv << " E=" << c.e;
  }
}

TEST(CurvesIncome, BracketWrapsIn32Bits) {
  // 10 digits * 2,000,000,000 * 2 wraps as 32-bit arithmetic does.
  Curves curves = WithIncome(1);
  int32_t lv = 2'000'000'000;
  // The unsigned cast keeps the product modulo 2^32, giving 1,345,294,336 here. The home product
  // wraps to -1,474,836,480, so a negative income is the expected result at this level.
  EXPECT_EQ(curves.UnitDigGold(lv), static_cast<int32_t>(static_cast<uint32_t>(40'000'000'000LL)));
  EXPECT_EQ(curves.HomeLevel(lv), static_cast<int32_t>(static_cast<uint32_t>(20'000'000'000LL)));
}

struct FloatCase {
  const char* name;
  float (*fn)(int32_t);
  int32_t lv;
  const char* want;
};

// Results are compared as text because the digits themselves matter: 3 - 199 x 0.015 in floats
// prints as 0.0150001, not 0.015. The critical rate is not held at 100, and the discounts give 0
// for levels below the first.
TEST(CurvesStatistics, FloatValuesAsShown) {
  const std::vector<FloatCase> cases = {
      {"UnitSpeed", Curves::UnitSpeed, 1, "0.11"},
      {"UnitSpeed", Curves::UnitSpeed, 90, "1"},
      {"UnitDigTime", Curves::UnitDigTime, 1, "2.985"},
      {"UnitDigTime", Curves::UnitDigTime, 11, "2.835"},
      {"UnitDigTime", Curves::UnitDigTime, 199, "0.0150001"},
      {"UnitDigTime", Curves::UnitDigTime, 200, "0"},
      {"UnitDigTime", Curves::UnitDigTime, 250, "0"},
      {"UnitCriRate", Curves::UnitCriRate, 1, "5.2"},
      {"UnitCriRate", Curves::UnitCriRate, 475, "100"},
      {"UnitCriRate", Curves::UnitCriRate, 476, "100.2"},
      {"FeverCharge", Curves::FeverCharge, 1, "0.5"},
      {"FeverCharge", Curves::FeverCharge, 99999, "49999.5"},
      {"SkillCooltime", Curves::SkillCooltime, 1, "0.015"},
      {"BuffLvupGoldDown", Curves::BuffLvupGoldDown, 1, "1"},
      {"BuffLvupGoldDown", Curves::BuffLvupGoldDown, 2, "0.8"},
      {"BuffLvupGoldDown", Curves::BuffLvupGoldDown, 6, "0.4"},
      {"BuffLvupGoldDown", Curves::BuffLvupGoldDown, 0, "0"},
      {"RebirthLvupGoldDown", Curves::RebirthLvupGoldDown, 1, "1"},
      {"RebirthLvupGoldDown", Curves::RebirthLvupGoldDown, 2, "0.98"},
      {"RebirthLvupGoldDown", Curves::RebirthLvupGoldDown, 21, "0.79"},
      {"RebirthLvupGoldDown", Curves::RebirthLvupGoldDown, -3, "0"},
  };
  for (const FloatCase& c : cases) EXPECT_EQ(FloatText(c.fn(c.lv)), c.want) << c.name << "(" << c.lv << ")";
}

TEST(CurvesStatistics, FloatFormulasRoundTwice) {
  // level * a rounded to float, then + b rounded again; a fused or widened
  // evaluation gives a neighbouring float at some of these levels.
  for (int32_t lv = -1000; lv <= 100000; lv += 7) {
    float f = static_cast<float>(lv);
    // volatile forces each product into a 32-bit float before the addition. Without it the
    // compiler could fuse the test's own expression and hide the very difference the test looks
    // for.
    volatile float speed = f * 0.01f;
    volatile float cri = f * 0.2f;
    volatile float cool = f * 0.005f;
    ASSERT_EQ(Curves::UnitSpeed(lv), speed + 0.1f) << lv;
    ASSERT_EQ(Curves::UnitCriRate(lv), cri + 5.0f) << lv;
    ASSERT_EQ(Curves::SkillCooltime(lv), cool + 0.01f) << lv;
    ASSERT_GE(Curves::UnitDigTime(lv), 0.0f) << lv;
  }
}

// The dig time falls from 3 by 0.015 a level and reaches zero at 200. The sweep covers the levels
// around that point, where rounding could leave a tiny negative time, and goes well past it.
TEST(CurvesStatistics, DigTimeNeverNegative) {
  for (int32_t lv = 195; lv <= 400; ++lv) ASSERT_GE(Curves::UnitDigTime(lv), 0.0f) << lv;
  EXPECT_GT(Curves::UnitDigTime(199), 0.0f);
  EXPECT_EQ(Curves::UnitDigTime(std::numeric_limits<int32_t>::max()), 0.0f);
}

TEST(CurvesStatistics, DiscountPercentagesShownInShop) {
  const char* want[] = {"0", "20", "30", "40", "50", "60"};
  // Levels start at 1 and the array at 0. Level 6 has the factor 0.4, so (1 - 0.4) x 100 must
  // print as a plain 60 in spite of the float arithmetic.
  for (int32_t b = 1; b <= 6; ++b)
    EXPECT_EQ(FloatText((1.0f - Curves::BuffLvupGoldDown(b)) * 100.0f), want[b - 1]) << b;
}

struct EarnCase {
  int64_t buff, rebirth, want;
};

// A part of 1 means no bonus and is left out of the sum: 3 and 1 give 3, not 4, while 3 and 4 give
// 7.
TEST(CurvesModifiers, IncomeMultiplierCombinesBuffAndRebirth) {
  const std::vector<EarnCase> cases = {
      {1, 1, 1}, {3, 1, 3}, {1, 4, 4}, {3, 4, 7}, {6, 21, 27}, {6, 1, 6}, {1, 21, 21},
  };
  for (const EarnCase& c : cases) {
    Curves curves;
    curves._buffEarnGoldUp = c.buff;
    curves._rebirthEarnGoldUp = c.rebirth;
    EXPECT_EQ(curves.AllBuffEarnGoldUp(), c.want) << c.buff << " " << c.rebirth;
  }
}

TEST(CurvesModifiers, BuffRubyPrices) {
  const int32_t earn[] = {0, 50, 100, 200, 500, 1000, 0, 0};
  const int32_t down[] = {0, 20, 50, 100, 200, 500, 0, 0};
  // The array index is the buff's level. The loop runs one level below the first price and two
  // past the last, where the price must be 0.
  for (int32_t lv = 0; lv <= 7; ++lv) {
    EXPECT_EQ(Curves::BuffEarnGoldUpLvupGoldCount(lv), earn[lv]) << lv;
    EXPECT_EQ(Curves::BuffLvupGoldDownLvupGoldCount(lv), down[lv]) << lv;
  }
}

TEST(CurvesTable, CubicFromEntryFourteen) {
  // Entry k holds the price of level k + 1, so entry 14 is 43 x 15^3 = 145,125. The size is
  // asserted first because the loop follows the table's length and would pass unnoticed on a
  // shorter one.
  ASSERT_EQ(Curves::_lvupGoldSet.size(), 24u);
  for (size_t k = 14; k < Curves::_lvupGoldSet.size(); ++k) {
    int64_t n = static_cast<int64_t>(k) + 1;
    EXPECT_EQ(Curves::_lvupGoldSet[k], 43 * n * n * n) << k;
  }
}

}  // namespace
