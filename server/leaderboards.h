#pragma once
// The boards in memory, each an order-statistic tree over (score descending, time of the
// score ascending), so the top rows, a player's rank and the rows around it cost a
// logarithmic walk whatever the number of players. Built from the store at start; the
// store stays the record, and a score reaches the tree only after its commit.
#include <ext/pb_ds/assoc_container.hpp>
#include <ext/pb_ds/tree_policy.hpp>

#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "server/play_store.h"

namespace backup {

struct BoardRow {
  int64_t rank = 0;  // from 1
  std::string player;
  int64_t score = 0;
};

struct BoardView {
  int64_t players = 0;          // on this board
  std::vector<BoardRow> top;    // the first rows
  int64_t ownRank = 0;          // 0: the player has no score here
  std::vector<BoardRow> around; // the player's row and its neighbours, when outside the top
};

class Leaderboards {
 public:
  // Reads every stored score.
  void Load(PlayStore& store);
  size_t boards() const;

  // The time stamp a new best would carry, or none when `score` does not beat the
  // player's best on the board.
  std::optional<int64_t> Improves(const std::string& board, const std::string& player, int64_t score);
  // Puts a committed best into the tree (a lower one than the tree holds changes nothing).
  void Apply(const ScoreRecord& record);
  std::optional<int64_t> BestOf(const std::string& board, const std::string& player) const;
  // The top `topRows`, and the player's rank with `neighbours` rows on each side when the
  // player is below the top.
  BoardView View(const std::string& board, const std::string& player, int topRows, int neighbours) const;
  // The boards that hold a score, by identifier; taking one player's score off a board.
  std::vector<std::string> Names() const;
  void Remove(const std::string& board, const std::string& player);

 private:
  struct Key {
    int64_t negScore;
    int64_t seq;
    uint32_t player;
    bool operator<(const Key& o) const {
      if (negScore != o.negScore) return negScore < o.negScore;
      if (seq != o.seq) return seq < o.seq;
      return player < o.player;
    }
  };
  using Tree = __gnu_pbds::tree<Key, __gnu_pbds::null_type, std::less<Key>, __gnu_pbds::rb_tree_tag,
                                __gnu_pbds::tree_order_statistics_node_update>;
  struct Board {
    Tree tree;
    std::unordered_map<uint32_t, Key> best;
  };

  uint32_t IdOf(const std::string& player);
  void ApplyLocked(const ScoreRecord& record);
  BoardRow RowAt(const Board& board, size_t order) const;

  mutable std::mutex mutex_;
  std::unordered_map<std::string, Board> boards_;
  std::unordered_map<std::string, uint32_t> ids_;
  std::vector<std::string> names_;
  int64_t nextSeq_ = 1;
};

}  // namespace backup
