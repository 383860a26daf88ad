/*
 * Keeps running totals of play in memory and copies them to the preference store. Load has to come
 * first, because it sets the store that later writes go to; until then counting works but WriteNow
 * returns without writing. The event methods change a figure and raise dirty_, while Played adds
 * up the time since the last write and calls WriteNow once writeEvery seconds have gathered. Flush
 * writes early if dirty_ or that gathered time shows something unsaved, and WriteNow clears both.
 */
#include "core/game_stats.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <string>

#include "core/save_keys.h"
#include "platform/pref_store.h"

namespace {

int64_t Long(eng::PrefStore& p, const char* key) { return p.HasKey(key) ? keys::ReadLong(p, key, 0) : 0; }

void LoadPurse(eng::PrefStore& p, GoldPurse& purse, const char* low, const char* high) {
  purse._myGold = Long(p, low);
  purse._myGoldB = Long(p, high);
}

// The statistics are written every few seconds of play: their keys are made into strings
// once (most are too long for a string's own room) and their figures are written through one
// kept string (a sum of gold soon has sixteen digits or more), so that a write needs no heap.
struct StatKeys {
  std::string playTime{keys::kStatPlayTime}, goldEarned{keys::kStatGoldEarned},
      goldEarnedB{keys::kStatGoldEarnedB}, rebirthGold{keys::kStatRebirthGold},
      rebirthGoldB{keys::kStatRebirthGoldB}, awayGold{keys::kStatAwayGold}, awayGoldB{keys::kStatAwayGoldB},
      taps{keys::kStatTaps}, highestLevel{keys::kStatHighestLevel}, rebirths{keys::kStatRebirths},
      miniGameBest{keys::kStatMiniGameBest};
};
const StatKeys& Keys() {
  static const StatKeys k;
  return k;
}

// What std::to_string writes, in the one kept string.
const std::string& Decimal(int64_t v) {
  // Each call overwrites this string, so a returned reference holds its figure only until the next
  // call.
  static std::string text;
  // An int64_t takes at most 20 characters, sign included, so to_chars cannot run out of room and
  // its error code needs no test.
  char digits[24];
  text.assign(digits, std::to_chars(digits, digits + sizeof digits, v).ptr);
  return text;
}

void WritePurse(eng::PrefStore& p, const GoldPurse& purse, const std::string& low, const std::string& high) {
  p.SetString(low, Decimal(purse._myGold));
  p.SetString(high, Decimal(purse._myGoldB));
}

// Tests before adding, since signed overflow is undefined; b must not be negative, or INT64_MAX -
// b would itself overflow.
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
  // The negated test turns away a NaN too, which would otherwise stay in playSeconds for good.
  if (!(seconds > 0)) return;
  playSeconds += seconds;
  sinceWrite_ += seconds;
  // Play time changes every frame: it goes to the store with the next write only.
  if (sinceWrite_ < writeEvery) return;
  // Reset here as well, because WriteNow returns before its own reset while no store is set.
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
  const StatKeys& k = Keys();
  // Only whole seconds are stored; the fraction stays in memory and is gone after the next Load.
  _store->SetString(k.playTime, Decimal(static_cast<int64_t>(std::floor(playSeconds))));
  WritePurse(*_store, goldEarned, k.goldEarned, k.goldEarnedB);
  WritePurse(*_store, rebirthGold, k.rebirthGold, k.rebirthGoldB);
  WritePurse(*_store, awayGold, k.awayGold, k.awayGoldB);
  _store->SetString(k.taps, Decimal(taps));
  _store->SetString(k.highestLevel, Decimal(highestLevel));
  _store->SetString(k.rebirths, Decimal(rebirths));
  _store->SetInt(k.miniGameBest, miniGameBest);
  dirty_ = false;
  sinceWrite_ = 0;
}

std::string GameStats::PlayTimeText() const {
  // 3725.9 seconds become 3725 and read 1:02:05; hours are not wrapped into days.
  const auto total = static_cast<int64_t>(std::floor(playSeconds));
  char buf[48];
  std::snprintf(buf, sizeof buf, "%lld:%02lld:%02lld", static_cast<long long>(total / 3600),
                static_cast<long long>(total / 60 % 60), static_cast<long long>(total % 60));
  return buf;
}
