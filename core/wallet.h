#pragma once
// The gold purse and the rubies as the store keeps them: read once, written after every
// change that is saved. Plain state: it knows the store it is given and no scene object.
#include <cstdint>

#include "core/gold_purse.h"

namespace eng {
class PrefStore;
}

class Wallet : public GoldPurse {
 public:
  int64_t _myRuby = 0;

  // Reads the purse and the rubies; a damaged or out-of-range value is read as a new game's.
  void LoadWallet(eng::PrefStore& p);
  // Writes the gold (the high part only when it changed since this wallet last wrote it).
  void SaveGold();
  // Adds gold and saves it.
  void AddGold(int64_t value);
  // Takes gold and saves it; the caller tested CanGoldSpend.
  void TakeGold(int64_t value);
  // Rubies taken (the caller compared first) or added (capped at kLimitGold); saved at once.
  void TakeRubies(int64_t value);
  void AddRubies(int64_t value);

 private:
  eng::PrefStore* _store = nullptr;
  // The high part as last written by this wallet (INT64_MIN: not yet written).
  int64_t _savedGoldB = INT64_MIN;
};
