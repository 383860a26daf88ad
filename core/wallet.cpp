/*
 * Keeps gold and rubies in memory and passes changes on to the store that LoadWallet attaches.
 * Until then a ruby change stays in memory.
 */
#include "core/wallet.h"

#include <string>

#include "core/save_keys.h"
#include "platform/pref_store.h"

void Wallet::LoadWallet(eng::PrefStore& p) {
  _store = &p;
  _purseSave.Attach(p);
  _myGold = keys::ReadLong(p, keys::kMyGold, 1);
  _myGoldB = keys::ReadLong(p, keys::kMyGoldB, 0);
  _myRuby = keys::ReadLong(p, keys::kMyRuby, 1);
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
  // Summed in 128 bits, since two large 64-bit amounts could overflow before the cap is compared.
  const __int128 sum = static_cast<__int128>(_myRuby) + value;
  _myRuby = sum > kLimitGold ? kLimitGold : static_cast<int64_t>(sum);
  if (_store) _store->SetString(keys::kMyRuby, std::to_string(_myRuby));
}
