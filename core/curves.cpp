/*
 * Turns levels into statistics, multipliers and gold or ruby prices. A gold price starts in
 * RawCost as a table entry or a cubic, is scaled by _allBuffLvupGoldDown in StepPrice, and is
 * summed by LevelupGoldCount for one or ten levels. The combined modifiers are returned, not
 * stored, so the caller must assign them to their fields before the prices, UnitDigGold and
 * HomeLevel reflect them.
 */
#include "core/curves.h"

#include <cmath>
#include <limits>

namespace {

__extension__ typedef __int128 Wide;

// Characters of lv in plain decimal, the sign included.
int32_t Digits(int32_t lv) {
  // Widened first, because negating the lowest int32 would overflow. For -12 the count starts at 2
  // for the sign and ends at 3.
  int64_t rest = lv;
  int32_t count = lv < 0 ? 2 : 1;
  if (rest < 0) rest = -rest;
  while (rest >= 10) {
    rest /= 10;
    ++count;
  }
  return count;
}

// Two's-complement wrap-around products, without the undefined behaviour of
// signed overflow.
int32_t WrapMul32(int32_t x, int32_t y) {
  return static_cast<int32_t>(static_cast<uint32_t>(x) * static_cast<uint32_t>(y));
}

int64_t WrapMul64(int64_t x, int64_t y) {
  return static_cast<int64_t>(static_cast<uint64_t>(x) * static_cast<uint64_t>(y));
}

int64_t WrapAdd64(int64_t x, int64_t y) {
  return static_cast<int64_t>(static_cast<uint64_t>(x) + static_cast<uint64_t>(y));
}

int64_t Saturate(Wide value) {
  constexpr int64_t lo = std::numeric_limits<int64_t>::min();
  constexpr int64_t hi = std::numeric_limits<int64_t>::max();
  if (value < lo) return lo;
  if (value > hi) return hi;
  return static_cast<int64_t>(value);
}

// level * scale + offset, rounded to float after each operation.
float Linear(int32_t lv, float scale, float offset) {
  float scaled = static_cast<float>(lv) * scale;
  return scaled + offset;
}

// Gold cost of the one level-up from level n, before the cost factor.
int64_t RawCost(int64_t n) {
  // Levels start at 1; a damaged save's lower level pays the first price.
  if (n < 1) n = 1;
  // Level 24 takes the last entry, 594432; level 25 is the first to use the cube, 43 * 15625 =
  // 671875.
  if (n <= static_cast<int64_t>(Curves::_lvupGoldSet.size()))
    return Curves::_lvupGoldSet[static_cast<size_t>(n - 1)];
  Wide cube = static_cast<Wide>(n) * n * n;
  return Saturate(43 * cube);
}

}  // namespace

int64_t FloatPriceStep(int64_t bracket, float d) {
  float price = d * static_cast<float>(bracket);
  if (std::isnan(price)) return 0;
  // 2^63 is exact in float; anything at or above it has no int64 value.
  constexpr float kTwo63 = 9223372036854775808.0f;
  // One test includes its bound and the other does not, because -2^63 fits in int64 and 2^63 does
  // not; casting a value out of range would be undefined.
  if (price >= kTwo63) return std::numeric_limits<int64_t>::max();
  if (price < -kTwo63) return std::numeric_limits<int64_t>::min();
  return static_cast<int64_t>(price);  // truncates toward zero
}

int32_t Curves::UnitCount(int32_t lv) { return lv; }

int64_t Curves::UnitDigGold(int32_t lv) const {
  // Level 12 gives 2 * 12 * 2 = 48. A new digit makes a jump: 18 at level 9, 40 at level 10.
  int32_t bracket = WrapMul32(WrapMul32(Digits(lv), lv), 2);
  return WrapMul64(_allBuffEarnGoldUp, bracket);
}

float Curves::UnitSpeed(int32_t lv) { return Linear(lv, 0.01f, 0.1f); }

float Curves::UnitDigTime(int32_t lv) {
  float time = Linear(lv, -0.015f, 3.0f);
  // The line reaches zero near level 200; later levels stay at 0.
  return time > 0.0f ? time : 0.0f;
}

float Curves::UnitCriRate(int32_t lv) { return Linear(lv, 0.2f, 5.0f); }

int64_t Curves::HomeLevel(int32_t lv) const {
  int32_t bracket = WrapMul32(Digits(lv), lv);
  return WrapMul64(_allBuffEarnGoldUp, bracket);
}

float Curves::FeverCharge(int32_t lv) { return static_cast<float>(lv) * 0.5f; }

float Curves::SkillCooltime(int32_t lv) { return Linear(lv, 0.005f, 0.01f); }

int32_t Curves::BuffEarnGoldUp(int32_t lv) { return lv; }

int32_t Curves::RebirthEarnGoldUp(int32_t lv) { return lv; }

float Curves::BuffLvupGoldDown(int32_t lv) {
  // Level 1 means no discount and is kept off the line, which would already give 0.9; level 2
  // gives about 0.8.
  if (lv == 1) return 1.0f;
  if (lv >= 2) return Linear(lv, -0.1f, 1.0f);
  return 0.0f;
}

float Curves::RebirthLvupGoldDown(int32_t lv) {
  if (lv == 1) return 1.0f;
  if (lv >= 2) return Linear(lv, -0.01f, 1.0f);
  return 0.0f;
}

int64_t Curves::AllBuffEarnGoldUp() const {
  // A multiplier of 1 means no bonus and must not be added: 3 and 1 give 3, but 3 and 5 give 8.
  if (_buffEarnGoldUp == 1) return WrapMul64(_buffEarnGoldUp, _rebirthEarnGoldUp);
  if (_rebirthEarnGoldUp == 1) return _buffEarnGoldUp;
  return WrapAdd64(_buffEarnGoldUp, _rebirthEarnGoldUp);
}

float Curves::AllBuffLvupGoldDown() const { return _buffLvupGoldDown * _rebirthLvupGoldDown; }

int64_t Curves::StepPrice(int64_t level) const {
  // Each level is truncated by itself: level 15 at factor 0.5 is 72562.5 and costs 72562.
  return FloatPriceStep(RawCost(level), _allBuffLvupGoldDown);
}

int64_t Curves::LevelupGoldCount(int32_t lv) const {
  if (_addLevelCount == 1) return StepPrice(lv);
  if (_addLevelCount != 10) return 0;
  Wide total = 0;
  // The level is widened before the step is added, so it cannot overflow int32. Levels 1 to 10 at
  // factor 1 total 10223.
  for (int64_t step = 0; step < 10; ++step) total += StepPrice(static_cast<int64_t>(lv) + step);
  return Saturate(total);
}

int32_t Curves::BuffEarnGoldUpLvupGoldCount(int32_t lv) {
  switch (lv) {
    case 1: return 50;
    case 2: return 100;
    case 3: return 200;
    case 4: return 500;
    case 5: return 1000;
    default: return 0;  // at the maximum, level 6
  }
}

int32_t Curves::BuffLvupGoldDownLvupGoldCount(int32_t lv) {
  switch (lv) {
    case 1: return 20;
    case 2: return 50;
    case 3: return 100;
    case 4: return 200;
    case 5: return 500;
    default: return 0;
  }
}
