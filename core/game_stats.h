#pragma once
// The device's statistics: play time, gold earned in all and since the last rebirth, taps,
// the highest level, rebirths, the best mini game and the away gold collected. Counted in
// memory as the game plays and written to the store (keys Stat_*) at most every few seconds
// of play, at a rebirth, when the focus goes and when the session ends: counting costs no
// store write a frame. Backups and the cloud save do not carry them; a restore keeps them.
//
// Each write puts down the figures of its moment of game time, in that frame's writes: were
// it held in the store's batch, it would write the figures of whichever later frame the
// real-time bound of the batch lets it go with, and seeded runs would store different values.
#include <cstdint>
#include <string>

#include "core/gold_purse.h"

namespace eng {
class PrefStore;
}

class GameStats {
 public:

  // Gold totals: two parts as the purse's, so they go as far as the purse does.
  GoldPurse goldEarned, rebirthGold, awayGold;
  double playSeconds = 0;
  int64_t taps = 0, highestLevel = 0, rebirths = 0;
  int32_t miniGameBest = 0;

  // Reads the statistics (missing or damaged values count from zero).
  void Load(eng::PrefStore& p);
  // Game seconds played; writes once the last write is writeEvery seconds old.
  void Played(double seconds);
  void Earned(int64_t gold);
  void Tapped() {
    ++taps;
    dirty_ = true;
  }
  void LevelReached(int64_t level);
  void AwayGold(int64_t gold);
  void MiniGameScore(int32_t points);
  // A rebirth: counted, the gold of this rebirth starts again, written at once.
  void Reborn();
  // Writes what changed since the last write (focus lost, the session ending).
  void Flush();

  // "h:mm:ss" of play.
  std::string PlayTimeText() const;

  static constexpr double kWriteEvery = 5;
  double writeEvery = kWriteEvery;  // seconds of play between writes
  void WriteNow();

 private:
  eng::PrefStore* _store = nullptr;
  bool dirty_ = false;
  double sinceWrite_ = 0;
};
