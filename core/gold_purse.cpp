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

}  // namespace

bool GoldPurse::CanGoldSpend(int64_t value) const {
  if (value > kCutNumber) {
    int64_t whole = value / kCutNumber;
    if (whole < _myGoldB) return true;
    if (whole > _myGoldB) return false;
    return _myGold >= value % kCutNumber;
  }
  if (_myGoldB > 0) return true;
  return _myGold >= value;
}

void GoldPurse::BigNumberAdd(int64_t value) {
  Wide a = _myGold;
  Wide b = _myGoldB;
  Wide v = value;
  Wide sum = a + v;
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
  Wide a = _myGold;
  Wide b = _myGoldB;
  Wide v = value;
  if (a >= v) {
    a -= v;
  } else if (v <= kCut) {
    b -= 1;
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
  if (_myGoldB == 0) return GroupedText(_myGold);
  if (_myGoldB > 0) return GroupedText(_myGoldB) + "," + PaddedText(_myGold);
  return std::string();
}
