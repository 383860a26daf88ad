#pragma once
// How the gold reaches the store: SaveGold holds the purse as it is now, and the store gets
// it at the end of the frame (a world's store holds writes back: income lands several times
// a frame, and one write of the last amount is the same save; frames faster than a
// display's share one write every few milliseconds), or at once in a plain store. The high
// part is written only when it changed since this writer last wrote it.
#include <cstdint>
#include <string>

#include "platform/batching_store.h"

namespace eng {
class PrefStore;
}

class PurseSave : public eng::StoreBatch {
 public:
  PurseSave() = default;
  PurseSave(const PurseSave&) = default;  // a copy is not queued
  ~PurseSave() override;

  void Attach(eng::PrefStore& p);
  // Holds gold (low part) and goldB (high part) for the store.
  void SaveGold(int64_t gold, int64_t goldB);
  // Writes the gold as it was at the last SaveGold.
  void WriteNow() override;
  bool Holds(const std::string& key) const override;

 private:
  eng::PrefStore* _store = nullptr;
  eng::BatchingStore* _batching = nullptr;  // _store, when it can hold writes back
  int64_t _heldGold = 0, _heldGoldB = 0;     // the purse at the last SaveGold
  // The high part as last written by this writer (INT64_MIN: not yet written).
  int64_t _savedGoldB = INT64_MIN;
};
