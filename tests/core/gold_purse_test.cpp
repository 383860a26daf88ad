/*
 * Checks the purse that keeps gold in two integers, a high part counting whole units of kCutNumber
 * and a low part for the rest. Fixed cases pin how adding and subtracting move gold between the
 * parts, which prices can be paid and how the amount reads as text. Randomized runs then compare
 * the same methods with 128-bit arithmetic, both far below the cap and close to it. The low part
 * may equal the cut, so one amount can have two valid splits, and the tests check either the split
 * or the total accordingly.
 */
#include "core/gold_purse.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <ostream>
#include <random>
#include <vector>

namespace {

// A purse near the cap is worth about 9 x 10^33, which needs more than 64 bits. __extension__
// keeps the compiler from warning about a non-standard type in pedantic builds.
__extension__ typedef __int128 Wide;

constexpr int64_t C = GoldPurse::kCutNumber;
constexpr int64_t L = GoldPurse::kLimitGold;
constexpr int64_t kMax = std::numeric_limits<int64_t>::max();
constexpr int64_t kMin = std::numeric_limits<int64_t>::min();

// Writes both parts directly, so a test can start from any split, including a low part already on
// the cut or a damaged high part.
GoldPurse Purse(int64_t b, int64_t a) {
  GoldPurse purse;
  purse._myGoldB = b;
  purse._myGold = a;
  return purse;
}

// The high part is widened before the multiplication; in 64 bits the product would overflow from
// 9,224 units on. The splits (0, C) and (1, 0) give the same total.
Wide Total(const GoldPurse& p) { return static_cast<Wide>(p._myGoldB) * C + p._myGold; }

enum class Op { kAdd, kSubtract };

// Both wanted parts are listed, not just a total, because the total cannot tell a low part left on
// the cut from one that was carried.
struct ArithmeticCase {
  const char* name;
  int64_t b, a;
  Op op;
  int64_t value;
  int64_t want_b, want_a;
};

// GoogleTest finds this by its name and argument type, and prints the case's name in messages
// instead of the raw bytes of the struct.
void PrintTo(const ArithmeticCase& c, std::ostream* os) { *os << c.name; }

class PurseArithmetic : public ::testing::TestWithParam<ArithmeticCase> {};

// Adding 1.5C to 3 units and 0.6C first gives 4 units and 1.1C, which carries into 5 units and
// 0.1C. Taking 20 from 3 units and 10 borrows one unit, leaving 2 and C - 10.
TEST_P(PurseArithmetic, CarriesAndBorrows) {
  const ArithmeticCase& c = GetParam();
  GoldPurse purse = Purse(c.b, c.a);
  if (c.op == Op::kAdd) purse.BigNumberAdd(c.value);
  else purse.BigNumberSubtract(c.value);
  EXPECT_EQ(purse._myGoldB, c.want_b);
  EXPECT_EQ(purse._myGold, c.want_a);
}

// The last argument names each test after its case, so the names must be unique and use only
// letters and digits. In the int64 maximum case the value is 9,223 units and a remainder, and that
// remainder with C - 1 carries once more, to 9,224.
INSTANTIATE_TEST_SUITE_P(
    Table, PurseArithmetic,
    ::testing::Values(
        // Reaching the cut exactly does not carry yet; passing it does.
        ArithmeticCase{"OneToTheCutStaysLow", 0, C - 1, Op::kAdd, 1, 0, C},
        ArithmeticCase{"LandsExactlyOnCut", 0, 400, Op::kAdd, C - 400, 0, C},
        ArithmeticCase{"PassingTheCutCarries", 0, C - 1, Op::kAdd, 2, 1, 1},
        ArithmeticCase{"CarryLeavesZero", 0, C, Op::kAdd, C, 2, 0},
        ArithmeticCase{"AddPastCutFromCut", 0, C, Op::kAdd, 7, 1, 7},
        ArithmeticCase{"AddWholeUnitsAndRemainder", 3, 10, Op::kAdd, 2'500'000'000'000'000, 5,
                       500'000'000'000'010},
        ArithmeticCase{"AddRemainderCarries", 3, 600'000'000'000'000, Op::kAdd,
                       1'500'000'000'000'000, 5, 100'000'000'000'000},
        ArithmeticCase{"AddExactMultipleOfCut", 3, 10, Op::kAdd, 2 * C, 5, 10},
        ArithmeticCase{"SubtractBorrowsOne", 3, 10, Op::kSubtract, 20, 2, 999'999'999'999'990},
        ArithmeticCase{"SubtractWholeUnits", 3, 10, Op::kSubtract, 1'500'000'000'000'000, 1,
                       500'000'000'000'010},
        ArithmeticCase{"SubtractFromCut", 0, C, Op::kSubtract, 1, 0, C - 1},
        ArithmeticCase{"SubtractLargeFromCut", 1, C, Op::kSubtract, C + 1, 0, C - 1},
        ArithmeticCase{"SubtractEverything", 2, 5, Op::kSubtract, 2 * C + 5, 0, 0},
        ArithmeticCase{"SubtractCutExactly", 1, 0, Op::kSubtract, C, 0, 0},
        // The cap holds the high part; the low part keeps what the carry left.
        ArithmeticCase{"CapKeepsLowPart", L, C - 1, Op::kAdd, 2, L, 1},
        ArithmeticCase{"CapLandsOnCut", L, C - 1, Op::kAdd, 1, L, C},
        ArithmeticCase{"CapWithWholeUnits", L - 1, 10, Op::kAdd, 3 * C + 5, L, 15},
        ArithmeticCase{"CapFromBelow", L - 2, C - 1, Op::kAdd, C + 1, L, 0},
        // Sums beyond int64 are carried exactly rather than wrapping.
        ArithmeticCase{"AddInt64MaxToFullLowPart", 0, C - 1, Op::kAdd, kMax, 9224,
                       372'036'854'775'806},
        ArithmeticCase{"AddInt64MaxAtCap", L, C, Op::kAdd, kMax, L, 372'036'854'775'807},
        // A damaged save must not overflow: results saturate at the int64 limits.
        ArithmeticCase{"CorruptHighPartIsCapped", kMax, 0, Op::kAdd, 2 * C, L, 0},
        ArithmeticCase{"CorruptHighPartBorrow", kMin, 0, Op::kSubtract, 1, kMin, C - 1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PurseCanGoldSpend, ComparesAgainstBothParts) {
  GoldPurse purse = Purse(2, 5);
  EXPECT_TRUE(purse.CanGoldSpend(2'000'000'000'000'004));
  EXPECT_TRUE(purse.CanGoldSpend(2'000'000'000'000'005));
  EXPECT_FALSE(purse.CanGoldSpend(2'000'000'000'000'006));
  EXPECT_FALSE(purse.CanGoldSpend(3'000'000'000'000'000));
  EXPECT_TRUE(purse.CanGoldSpend(1'999'999'999'999'999));
  // A price of 6 is more than the low part of 5 but still payable, since the two whole units cover
  // any price up to the cut.
  for (int64_t v : {int64_t{0}, int64_t{1}, int64_t{6}, C - 1, C}) EXPECT_TRUE(purse.CanGoldSpend(v)) << v;
}

TEST(PurseCanGoldSpend, LowPartOnlyWhileHighPartIsZero) {
  GoldPurse purse = Purse(0, 400);
  EXPECT_TRUE(purse.CanGoldSpend(400));
  EXPECT_FALSE(purse.CanGoldSpend(401));
  EXPECT_FALSE(purse.CanGoldSpend(C + 1));
  EXPECT_TRUE(Purse(0, C).CanGoldSpend(C));
  EXPECT_FALSE(Purse(0, 0).CanGoldSpend(1));
}

TEST(PurseCanGoldSpend, LowPartOnCutCountsAsWholeUnit) {
  // B = 1, A = C holds exactly 2C: a price of 2C can be paid, one more cannot.
  GoldPurse purse = Purse(1, C);
  EXPECT_TRUE(purse.CanGoldSpend(2 * C));
  EXPECT_TRUE(purse.CanGoldSpend(2 * C - 1));
  EXPECT_FALSE(purse.CanGoldSpend(2 * C + 1));
  // Paying the full 2C from one unit and a full low part must leave nothing, so the subtraction
  // has to count the low part as a unit as CanGoldSpend() does.
  purse.BigNumberSubtract(2 * C);
  EXPECT_EQ(Total(purse), 0);
}

struct TextCase {
  int64_t b, a;
  const char* want;
};

// With a high part above zero the low part is padded to 15 digits, so 2 and 5 read as
// 2,000,000,000,000,005. An empty purse and a negative high part both give an empty text, not "0".
TEST(PurseGoldText, ReadsAsOneNumber) {
  const std::vector<TextCase> cases = {
      {0, 0, ""},
      {0, 7, "7"},
      {0, 1'234'567, "1,234,567"},
      {0, C - 1, "999,999,999,999,999"},
      {0, C, "1,000,000,000,000,000"},
      {1, 0, "1,000,000,000,000,000"},
      {2, 5, "2,000,000,000,000,005"},
      {1234, 567'890'123'456'789, "1,234,567,890,123,456,789"},
      {L, 0, "9,000,000,000,000,000,000,000,000,000,000,000"},
      {-1, 5, ""},
      // A low part on the cut reads as the whole unit it is.
      {1, C, "2,000,000,000,000,000"},
  };
  for (const TextCase& c : cases) EXPECT_EQ(Purse(c.b, c.a).GoldText(), c.want) << c.b << " " << c.a;
}

// Reaches the full low part through BigNumberAdd() rather than by setting the fields, so the carry
// rule and the text are checked together.
TEST(PurseGoldText, LowPartOnCutShowsOneUnit) {
  GoldPurse purse = Purse(0, C - 1);
  purse.BigNumberAdd(1);
  EXPECT_EQ(purse.GoldText(), "1,000,000,000,000,000");
}

// Amounts a game produces: small incomes, prices near the cut, whole units,
// and the exact amounts that land the low part on the cut or empty the purse.
int64_t DrawAmount(std::mt19937_64& rng, const GoldPurse& purse) {
  switch (rng() % 8) {
    case 0: return static_cast<int64_t>(rng() % 1000);
    case 1: return static_cast<int64_t>(rng() % 1'000'000'000);
    case 2: return static_cast<int64_t>(rng() % (C + 1));
    // One below the cut, the cut itself or one above it.
    case 3: return C - 1 + static_cast<int64_t>(rng() % 3);
    case 4: return static_cast<int64_t>(rng() % 50 + 1) * C;
    case 5: return static_cast<int64_t>(rng() % static_cast<uint64_t>(kMax));
    // Exactly what is missing to the cut. The guard avoids a negative amount should the low part
    // ever be above it.
    case 6: return purse._myGold <= C ? C - purse._myGold : 0;
    default: {
      Wide total = Total(purse);
      // A total beyond int64 cannot be passed as a price, so the largest price stands in for it.
      return total <= kMax ? static_cast<int64_t>(total) : kMax;
    }
  }
}

TEST(PurseRandomized, MatchesExactArithmetic) {
  // The fixed seed repeats the same sequence each time, so the run and step in a failure message
  // lead back to the same state.
  std::mt19937_64 rng(0x601d5eed);
  for (int run = 0; run < 200; ++run) {
    GoldPurse purse = Purse(static_cast<int64_t>(rng() % 1000), static_cast<int64_t>(rng() % C));
    for (int step = 0; step < 500; ++step) {
      int64_t v = DrawAmount(rng, purse);
      Wide before = Total(purse);
      bool exact_can = before >= v;
      ASSERT_EQ(purse.CanGoldSpend(v), exact_can) << "run " << run << " step " << step;
      // Subtraction is tried only when the purse can pay, so the total cannot go below zero. The
      // amounts drawn in 500 steps stay far under the cap, which lets the total be compared
      // exactly.
      bool subtract = (rng() % 2 == 0) && exact_can;
      if (subtract) purse.BigNumberSubtract(v);
      else purse.BigNumberAdd(v);
      ASSERT_EQ(Total(purse), subtract ? before - v : before + v) << "run " << run << " step " << step;
      ASSERT_GE(purse._myGold, 0);
      // The upper bound includes C itself, because a low part landing on the cut stays there until
      // the next change.
      ASSERT_LE(purse._myGold, C);
      ASSERT_GE(purse._myGoldB, 0);
    }
  }
}

TEST(PurseRandomized, CapOnlyTouchesHighPart) {
  std::mt19937_64 rng(0xca9);
  for (int i = 0; i < 2000; ++i) {
    // Starts at most 19,999 units below the limit. The largest draw adds about 9,223 units, so
    // some additions pass the limit and others stay under it.
    int64_t b = L - static_cast<int64_t>(rng() % 20000);
    int64_t a = static_cast<int64_t>(rng() % (C + 1));
    int64_t v = DrawAmount(rng, Purse(b, a));
    GoldPurse capped = Purse(b, a);
    capped.BigNumberAdd(v);
    // Where the high part would pass the limit, only it changes.
    Wide total = static_cast<Wide>(b) * C + a + v;
    Wide want_b = total / C, want_a = total % C;
    // A sum of exactly C is not carried, whereas division would turn it into one more unit and 0.
    // A sum of 2C does carry, to two units and 0.
    if (a + static_cast<Wide>(v) == C) want_b = b, want_a = C;
    // The cap comes after the remainder is taken: L units and C - 1 plus 2 would be L + 1 units
    // and 1, and become L units and 1. The gold above the limit is lost while the low part stays.
    if (want_b > L) want_b = L;
    ASSERT_EQ(capped._myGoldB, static_cast<int64_t>(want_b)) << b << " " << a << " " << v;
    ASSERT_EQ(capped._myGold, static_cast<int64_t>(want_a)) << b << " " << a << " " << v;
  }
}

}  // namespace
