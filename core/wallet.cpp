#include "core/wallet.h"

#include <string>

#include "core/save_keys.h"
#include "platform/pref_store.h"

void Wallet::LoadWallet(eng::PrefStore& p) {
  _store = &p;
  _batching = dynamic_cast<eng::BatchingStore*>(&p);
  _myGold = keys::ReadLong(p, keys::kMyGold, 1);
  _myGoldB = keys::ReadLong(p, keys::kMyGoldB, 0);
  _myRuby = keys::ReadLong(p, keys::kMyRuby, 1);
}

Wallet::~Wallet() {
  if (queued()) WriteNow();
}

void Wallet::SaveGold() {
  _heldGold = _myGold;
  _heldGoldB = _myGoldB;
  if (!_batching || !_batching->Queue(this)) WriteNow();
}

bool Wallet::Holds(const std::string& key) const { return key == keys::kMyGold || key == keys::kMyGoldB; }

void Wallet::WriteNow() {
  if (!_store) return;
  _store->SetString(keys::kMyGold, std::to_string(_heldGold));
  // The high part changes once per 10^15 gold: the store already holds it most of the time.
  if (_heldGoldB != _savedGoldB) {
    _store->SetString(keys::kMyGoldB, std::to_string(_heldGoldB));
    _savedGoldB = _heldGoldB;
  }
}

void Wallet::AddGold(int64_t value, Save save) {
  BigNumberAdd(value);
  if (save == Save::Now) SaveGold();
}

void Wallet::TakeGold(int64_t value) {
  BigNumberSubtract(value);
  SaveGold();
}

void Wallet::TakeRubies(int64_t value) {
  _myRuby -= value;
  if (_store) _store->SetString(keys::kMyRuby, std::to_string(_myRuby));
}

void Wallet::AddRubies(int64_t value) {
  const __int128 sum = static_cast<__int128>(_myRuby) + value;
  _myRuby = sum > kLimitGold ? kLimitGold : static_cast<int64_t>(sum);
  if (_store) _store->SetString(keys::kMyRuby, std::to_string(_myRuby));
}
