#include "core/purse_save.h"

#include "core/save_keys.h"
#include "platform/pref_store.h"

PurseSave::~PurseSave() {
  if (queued()) WriteNow();
}

void PurseSave::Attach(eng::PrefStore& p) {
  _store = &p;
  _batching = dynamic_cast<eng::BatchingStore*>(&p);
}

void PurseSave::SaveGold(int64_t gold, int64_t goldB) {
  _heldGold = gold;
  _heldGoldB = goldB;
  if (!_batching || !_batching->Queue(this)) WriteNow();
}

bool PurseSave::Holds(const std::string& key) const { return key == keys::kMyGold || key == keys::kMyGoldB; }

void PurseSave::WriteNow() {
  if (!_store) return;
  _store->SetString(keys::kMyGold, std::to_string(_heldGold));
  // The high part changes once per 10^15 gold: the store already holds it most of the time.
  if (_heldGoldB != _savedGoldB) {
    _store->SetString(keys::kMyGoldB, std::to_string(_heldGoldB));
    _savedGoldB = _heldGoldB;
  }
}
