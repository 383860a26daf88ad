#pragma once
// The gold purse and the rubies as the store keeps them: read once, written after every
// change that is saved. Plain state: it knows the store it is given and no scene object.
#include <cstdint>

#include "core/gold_purse.h"
#include "core/purse_save.h"

namespace eng {
class PrefStore;
}

// The purse and the rubies of the session. The gold reaches the store through one writer
// (PurseSave), the rubies at once.
class Wallet : public GoldPurse {
 public:
  int64_t _myRuby = 0;

  // Reads the purse and the rubies; a damaged or out-of-range value is read as a new game's.
  void LoadWallet(eng::PrefStore& p);
  // Saves the gold: at once, or at the end of the frame in a world's store.
  void SaveGold() { _purseSave.SaveGold(_myGold, _myGoldB); }
  // When a change of the gold reaches the store. The session changes the purse only through
  // AddGold and TakeGold, which say which.
  enum class Save {
    Now,       // SaveGold: written with this frame (at its end, in a world's store)
    WithNext,  // written with the next change saved Now (or SaveGold): a tap's gold
  };
  // Adds gold (saturating as BigNumberAdd does).
  void AddGold(int64_t value, Save save = Save::Now);
  // Takes gold and saves it; the caller tested CanGoldSpend.
  void TakeGold(int64_t value);
  // Rubies taken (the caller compared first) or added (capped at kLimitGold); saved at once.
  void TakeRubies(int64_t value);
  void AddRubies(int64_t value);

 private:
  eng::PrefStore* _store = nullptr;
  PurseSave _purseSave;
};
