#pragma once

#include <cstdint>
#include <string>

// The player's gold as two signed 64-bit parts, because idle totals outgrow
// one: total = _myGoldB * kCutNumber + _myGold. The low part stays within
// [0, kCutNumber]; it sits exactly on kCutNumber only right after an addition
// lands there, and every operation copes with that.
//
// Amounts are expected to be non-negative and the purse is tested with
// CanGoldSpend before BigNumberSubtract. Values read back from a damaged save
// can be anything; the arithmetic is done wide and saturated at the int64
// limits so such values never overflow.
struct GoldPurse {
  static constexpr int64_t kCutNumber = 1'000'000'000'000'000;      // _cutNumber, 10^15
  static constexpr int64_t kLimitGold = 9'000'000'000'000'000'000;  // _limitGold, largest high part

  int64_t _myGold = 0;   // low part A
  int64_t _myGoldB = 0;  // high part B, whole units of kCutNumber

  bool CanGoldSpend(int64_t value) const;

  // Carry into the high part, which is then capped at kLimitGold. The cap
  // leaves the low part as the carry computed it.
  void BigNumberAdd(int64_t value);

  // Borrow from the high part. Does not test; see CanGoldSpend.
  void BigNumberSubtract(int64_t value);

  // The gold label: the low part grouped while the high part is 0; the high
  // part grouped, ",", and the low part padded to fifteen digits once it is
  // positive; the empty text if the high part has gone negative.
  std::string GoldText() const;
};
