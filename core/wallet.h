#pragma once
// The gold purse and the rubies as the store keeps them: read once, written after every
// change that is saved. Plain state: it knows the store it is given and no scene object.
#include <cstdint>

#include "core/gold_purse.h"
#include "platform/batching_store.h"

namespace eng {
class PrefStore;
}

// In a world's store the gold waits for the end of the frame (StoreBatch): income lands
// several times a frame, and one write of the last amount is the same save. Frames faster
// than a display's (headless) share one write every few milliseconds.
class Wallet : public GoldPurse, public eng::StoreBatch {
 public:
  int64_t _myRuby = 0;

  Wallet() = default;
  Wallet(const Wallet&) = default;
  ~Wallet() override;

  // Reads the purse and the rubies; a damaged or out-of-range value is read as a new game's.
  void LoadWallet(eng::PrefStore& p);
  // Saves the gold: at once, or at the end of the frame in a world's store.
  void SaveGold();
  // Writes the gold as it was at the last SaveGold (the high part only when it changed
  // since this wallet last wrote it).
  void WriteNow() override;
  bool Holds(const std::string& key) const override;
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
  eng::BatchingStore* _batching = nullptr;  // _store, when it can hold writes back
  int64_t _heldGold = 0, _heldGoldB = 0;     // the purse at the last SaveGold
  // The high part as last written by this wallet (INT64_MIN: not yet written).
  int64_t _savedGoldB = INT64_MIN;
};
