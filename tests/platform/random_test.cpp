// The run's generator: the same seed gives the same run; ranges include both ends.
#include "platform/random.h"

#include <gtest/gtest.h>

#include <climits>
#include <set>
#include <vector>

#include "support/scene_fixture.h"

namespace {

std::vector<uint64_t> Draws(uint64_t seed, int n) {
  eng::Random r(seed);
  std::vector<uint64_t> out;
  for (int i = 0; i < n; ++i) out.push_back(r.Next());
  return out;
}

// Seeding again after a draw must leave nothing of the old state: the generator begun with 7 and
// advanced once has to give the first number of a fresh one seeded with 42.
TEST(RandomTest, SameSeedSameSequence) {
  EXPECT_EQ(Draws(42, 100), Draws(42, 100));
  EXPECT_NE(Draws(42, 100), Draws(43, 100));
  eng::Random r(7);
  r.Next();
  r.Seed(42);
  EXPECT_EQ(r.Next(), Draws(42, 1)[0]);
}

TEST(RandomTest, IntRangeIncludesBothEnds) {
  struct Case {
    int lo, hi;
  };
  // Narrow ranges, so 2000 draws leave practically no chance of missing a value, and the fixed
  // seed makes each run repeat the same draws.
  const Case cases[] = {{1, 3}, {-2, 2}, {0, 1}, {2, 3}, {99, 100}};
  eng::Random r(1);
  for (const Case& c : cases) {
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) {
      const int v = r.Range(c.lo, c.hi);
      ASSERT_GE(v, c.lo);
      ASSERT_LE(v, c.hi);
      seen.insert(v);
    }
    // The asserts above keep strays out of the set, so a full count means each value came up:
    // -2..2 must give 2 - (-2) + 1 = 5.
    EXPECT_EQ(seen.size(), static_cast<size_t>(c.hi - c.lo + 1)) << c.lo << ".." << c.hi;
  }
  EXPECT_EQ(r.Range(5, 5), 5);
  // The widest range does not overflow and reaches both signs.
  bool neg = false, pos = false;
  for (int i = 0; i < 64; ++i) {
    const int v = r.Range(INT_MIN, INT_MAX);
    neg |= v < 0;
    pos |= v > 0;
  }
  EXPECT_TRUE(neg && pos);
}

TEST(RandomTest, FloatRangeStaysInsideBothEnds) {
  struct Case {
    float lo, hi;
  };
  const Case cases[] = {{2, 3}, {-1, 1}, {0.5f, 0.5f}, {0, 100}};
  eng::Random r(3);
  for (const Case& c : cases) {
    // Each starts at the opposite end, so the first draw replaces both.
    float least = c.hi, most = c.lo;
    for (int i = 0; i < 5000; ++i) {
      const float v = r.Range(c.lo, c.hi);
      ASSERT_GE(v, c.lo);
      ASSERT_LE(v, c.hi);
      least = std::min(least, v);
      most = std::max(most, v);
    }
    // Spread over the whole range, not a corner of it.
    EXPECT_LE(least, c.lo + (c.hi - c.lo) * 0.01f) << c.lo << ".." << c.hi;
    // For 0..100 the draws must reach down to 1 and up to 99; for 0.5..0.5 both limits shrink to
    // 0.5 itself.
    EXPECT_GE(most, c.hi - (c.hi - c.lo) * 0.01f) << c.lo << ".." << c.hi;
  }
}

class WorldRandomTest : public imtest::SceneFixture {
 protected:
  WorldRandomTest() : imtest::SceneFixture(1234) {}
};

TEST_F(WorldRandomTest, WorldGeneratorFollowsItsSeed) {
  eng::Random same(1234);
  // Both sides draw once a pass, so one extra draw from the world's generator before or during the
  // loop would put them out of step.
  for (int i = 0; i < 10; ++i) EXPECT_EQ(eng::Rng().Range(0, 1000000), same.Range(0, 1000000));
}

}  // namespace
