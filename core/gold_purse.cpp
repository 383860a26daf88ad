/*
 * Does the purse's arithmetic on its two parts, carrying and borrowing at kCutNumber. Sums are
 * made in 128 bits and brought back to int64_t by Saturate, so extreme stored values cannot
 * overflow on the way. Testing and subtracting first pass the parts through Normalized, while
 * adding works on them as they stand.
 */
#include "core/gold_purse.h"

#include <limits>

#include "core/number_text.h"

namespace {

__extension__ typedef __int128 Wide;

constexpr Wide kCut = GoldPurse::kCutNumber;

int64_t Saturate(Wide value) {
  constexpr Wide lo = std::numeric_limits<int64_t>::min();
  constexpr Wide hi = std::numeric_limits<int64_t>::max();
  if (value < lo) return std::numeric_limits<int64_t>::min();
  if (value > hi) return std::numeric_limits<int64_t>::max();
  return static_cast<int64_t>(value);
}

// A low part sitting exactly on kCutNumber (right after an addition landed there) is read
// as one more whole unit, so that the test and the label see the purse's true total.
struct Normal {
  int64_t a, b;
};
Normal Normalized(int64_t a, int64_t b) {
  if (a >= GoldPurse::kCutNumber && b >= 0 && b < GoldPurse::kLimitGold) return {a - GoldPurse::kCutNumber, b + 1};
  return {a, b};
}

}  // namespace

bool GoldPurse::CanGoldSpend(int64_t value) const {
  const Normal n = Normalized(_myGold, _myGoldB);
  if (value > kCutNumber) {
    int64_t whole = value / kCutNumber;
    if (whole < n.b) return true;
    if (whole > n.b) return false;
    return n.a >= value % kCutNumber;
  }
  if (n.b > 0) return true;
  return n.a >= value;
}

void GoldPurse::BigNumberAdd(int64_t value) {
  Wide a = _myGold;
  Wide b = _myGoldB;
  Wide v = value;
  Wide sum = a + v;
  // A sum of exactly kCutNumber stays in the low part: 999,999,999,999,999 + 1 leaves b alone, and
  // adding 1 more carries, giving b + 1 and a low part of 1.
  if (sum <= kCut) {
    a = sum;
  } else if (v <= kCut) {
    b += sum / kCut;
    a = sum % kCut;
  } else {
    b += v / kCut;
    a += v % kCut;
    if (a >= kCut) {
      b += 1;
      a -= kCut;
    }
  }
  if (b > kLimitGold) b = kLimitGold;
  _myGold = Saturate(a);
  _myGoldB = Saturate(b);
}

void GoldPurse::BigNumberSubtract(int64_t value) {
  const Normal n = Normalized(_myGold, _myGoldB);
  Wide a = n.a;
  Wide b = n.b;
  Wide v = value;
  if (a >= v) {
    a -= v;
  } else if (v <= kCut) {
    b -= 1;
    // Here a < v, so the result stays below kCutNumber: 5 less 10 borrows one unit and leaves
    // 999,999,999,999,995.
    a = a - v + kCut;
  } else {
    b -= v / kCut;
    a -= v % kCut;
    if (a < 0) {
      b -= 1;
      a += kCut;
    }
  }
  _myGold = Saturate(a);
  _myGoldB = Saturate(b);
}

std::string GoldPurse::GoldText() const {
  if (_myGoldB < 0) return std::string();
  if (_myGoldB == 0) return GroupedText(_myGold);
  const Normal n = Normalized(_myGold, _myGoldB);
  return GroupedText(n.b) + "," + PaddedText(n.a);
}
