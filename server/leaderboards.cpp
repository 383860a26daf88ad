/*
 * Keeps each player's best score per board in two structures that must agree: best finds a
 * player's key, and tree orders those keys for ranks. Scores arrive through Load or Apply, both
 * ending in ApplyLocked, while Improves only checks a score and hands out its stamp. One mutex
 * guards it all, and the private helpers expect it to be held.
 */
#include "server/leaderboards.h"

#include <algorithm>

namespace backup {

void Leaderboards::Load(PlayStore& store) {
  std::lock_guard lock(mutex_);
  // ApplyLocked, not Apply, because the mutex is already held here and is not recursive.
  store.ForEachScore([this](const ScoreRecord& r) { ApplyLocked(r); });
}

size_t Leaderboards::boards() const {
  std::lock_guard lock(mutex_);
  return boards_.size();
}

// An id is the player's index in names_. Names are not removed, even by Remove, so ids stay valid.
uint32_t Leaderboards::IdOf(const std::string& player) {
  auto [it, added] = ids_.try_emplace(player, static_cast<uint32_t>(names_.size()));
  if (added) names_.push_back(player);
  return it->second;
}

std::optional<int64_t> Leaderboards::Improves(const std::string& board, const std::string& player, int64_t score) {
  std::lock_guard lock(mutex_);
  auto b = boards_.find(board);
  auto id = ids_.find(player);
  if (b != boards_.end() && id != ids_.end()) {
    auto best = b->second.best.find(id->second);
    // A tie is no improvement: with a best of 500, 500 is turned down and 501 gets a stamp.
    if (best != b->second.best.end() && -best->second.negScore >= score) return std::nullopt;
  }
  return nextSeq_++;
}

void Leaderboards::Apply(const ScoreRecord& record) {
  std::lock_guard lock(mutex_);
  ApplyLocked(record);
}

void Leaderboards::ApplyLocked(const ScoreRecord& r) {
  Board& board = boards_[r.board];
  const uint32_t id = IdOf(r.player);
  Key key{-r.score, r.seq, id};
  auto best = board.best.find(id);
  if (best != board.best.end()) {
    if (!(key.negScore < best->second.negScore)) return;
    // The tree finds a key by its full value, so the old key must be erased before best is
    // overwritten.
    board.tree.erase(best->second);
    best->second = key;
  } else {
    board.best.emplace(id, key);
  }
  board.tree.insert(key);
  nextSeq_ = std::max(nextSeq_, r.seq + 1);
}

// Remove can leave a board without players, so empty ones are skipped here.
std::vector<std::string> Leaderboards::Names() const {
  std::lock_guard lock(mutex_);
  std::vector<std::string> out;
  for (const auto& [name, board] : boards_)
    if (!board.best.empty()) out.push_back(name);
  std::sort(out.begin(), out.end());
  return out;
}

void Leaderboards::Remove(const std::string& board, const std::string& player) {
  std::lock_guard lock(mutex_);
  auto b = boards_.find(board);
  auto id = ids_.find(player);
  if (b == boards_.end() || id == ids_.end()) return;
  auto best = b->second.best.find(id->second);
  if (best == b->second.best.end()) return;
  b->second.tree.erase(best->second);
  b->second.best.erase(best);
}

std::optional<int64_t> Leaderboards::BestOf(const std::string& board, const std::string& player) const {
  std::lock_guard lock(mutex_);
  auto b = boards_.find(board);
  auto id = ids_.find(player);
  if (b == boards_.end() || id == ids_.end()) return std::nullopt;
  auto best = b->second.best.find(id->second);
  if (best == b->second.best.end()) return std::nullopt;
  return -best->second.negScore;
}

// order counts from 0 and must be below the tree's size, or the end iterator would be
// dereferenced.
BoardRow Leaderboards::RowAt(const Board& board, size_t order) const {
  const Key& key = *board.tree.find_by_order(order);
  return BoardRow{static_cast<int64_t>(order) + 1, names_[key.player], -key.negScore};
}

BoardView Leaderboards::View(const std::string& board, const std::string& player, int topRows,
                             int neighbours) const {
  std::lock_guard lock(mutex_);
  BoardView view;
  auto b = boards_.find(board);
  if (b == boards_.end()) return view;
  const Board& rows = b->second;
  const size_t size = rows.tree.size();
  view.players = static_cast<int64_t>(size);
  for (size_t i = 0; i < std::min<size_t>(size, topRows); ++i) view.top.push_back(RowAt(rows, i));
  auto id = ids_.find(player);
  if (id == ids_.end()) return view;
  auto best = rows.best.find(id->second);
  if (best == rows.best.end()) return view;
  const size_t order = rows.tree.order_of_key(best->second);
  view.ownRank = static_cast<int64_t>(order) + 1;
  if (order < static_cast<size_t>(topRows)) return view;
  // Taking the smaller value keeps the unsigned subtraction from wrapping. With 100 players, order
  // 50 and 2 neighbours, from is 48 and to is 53, which gives ranks 49 to 53.
  const size_t from = order - std::min<size_t>(order, neighbours);
  const size_t to = std::min(size, order + neighbours + 1);
  for (size_t i = from; i < to; ++i) view.around.push_back(RowAt(rows, i));
  return view;
}

}  // namespace backup
