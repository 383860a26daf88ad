#include "core/game_stats.h"

#include <cmath>
#include <cstdio>

#include "core/save_keys.h"
#include "platform/pref_store.h"

namespace {

int64_t Long(eng::PrefStore& p, const char* key) { return p.HasKey(key) ? keys::ReadLong(p, key, 0) : 0; }

void LoadPurse(eng::PrefStore& p, GoldPurse& purse, const char* low, const char* high) {
  purse._myGold = Long(p, low);
  purse._myGoldB = Long(p, high);
}

void WritePurse(eng::PrefStore& p, const GoldPurse& purse, const char* low, const char* high) {
  p.SetString(low, std::to_string(purse._myGold));
  p.SetString(high, std::to_string(purse._myGoldB));
}

int64_t Saturated(int64_t a, int64_t b) { return a > INT64_MAX - b ? INT64_MAX : a + b; }

}  // namespace

void GameStats::Load(eng::PrefStore& p) {
  _store = &p;
  playSeconds = static_cast<double>(Long(p, keys::kStatPlayTime));
  LoadPurse(p, goldEarned, keys::kStatGoldEarned, keys::kStatGoldEarnedB);
  LoadPurse(p, rebirthGold, keys::kStatRebirthGold, keys::kStatRebirthGoldB);
  LoadPurse(p, awayGold, keys::kStatAwayGold, keys::kStatAwayGoldB);
  taps = Long(p, keys::kStatTaps);
  highestLevel = Long(p, keys::kStatHighestLevel);
  rebirths = Long(p, keys::kStatRebirths);
  miniGameBest = p.HasKey(keys::kStatMiniGameBest) ? keys::ReadInt(p, keys::kStatMiniGameBest, 0) : 0;
  dirty_ = false;
  sinceWrite_ = 0;
}

void GameStats::Played(double seconds) {
  if (!(seconds > 0)) return;
  playSeconds += seconds;
  sinceWrite_ += seconds;
  // Play time changes every frame: it goes to the store with the next write only.
  if (sinceWrite_ < writeEvery) return;
  sinceWrite_ = 0;
  WriteNow();
}

void GameStats::Earned(int64_t gold) {
  if (gold <= 0) return;
  goldEarned.BigNumberAdd(gold);
  rebirthGold.BigNumberAdd(gold);
  dirty_ = true;
}

void GameStats::LevelReached(int64_t level) {
  if (level <= highestLevel) return;
  highestLevel = level > keys::kPlayerMaxLevel ? keys::kPlayerMaxLevel : level;
  dirty_ = true;
}

void GameStats::AwayGold(int64_t gold) {
  if (gold <= 0) return;
  awayGold.BigNumberAdd(gold);
  dirty_ = true;
}

void GameStats::MiniGameScore(int32_t points) {
  if (points <= miniGameBest) return;
  miniGameBest = points;
  dirty_ = true;
}

void GameStats::Reborn() {
  rebirths = Saturated(rebirths, 1);
  rebirthGold = GoldPurse{};
  dirty_ = true;
  Flush();
}

void GameStats::Flush() {
  if (_store && (dirty_ || sinceWrite_ > 0)) WriteNow();
}

void GameStats::WriteNow() {
  if (!_store) return;
  _store->SetString(keys::kStatPlayTime, std::to_string(static_cast<int64_t>(std::floor(playSeconds))));
  WritePurse(*_store, goldEarned, keys::kStatGoldEarned, keys::kStatGoldEarnedB);
  WritePurse(*_store, rebirthGold, keys::kStatRebirthGold, keys::kStatRebirthGoldB);
  WritePurse(*_store, awayGold, keys::kStatAwayGold, keys::kStatAwayGoldB);
  _store->SetString(keys::kStatTaps, std::to_string(taps));
  _store->SetString(keys::kStatHighestLevel, std::to_string(highestLevel));
  _store->SetString(keys::kStatRebirths, std::to_string(rebirths));
  _store->SetInt(keys::kStatMiniGameBest, miniGameBest);
  dirty_ = false;
  sinceWrite_ = 0;
}

std::string GameStats::PlayTimeText() const {
  const auto total = static_cast<int64_t>(std::floor(playSeconds));
  char buf[48];
  std::snprintf(buf, sizeof buf, "%lld:%02lld:%02lld", static_cast<long long>(total / 3600),
                static_cast<long long>(total / 60 % 60), static_cast<long long>(total % 60));
  return buf;
}
