/*
 * Tracks two expiring rights under one mutex: a hold per save, and a report right per save and
 * address. Reserve makes the hold, Serve spends it and grants the report right, MayReport only
 * looks, and End clears both. Deadlines are inclusive and checked at each use, so pruning only
 * frees memory.
 */
#include "server/save_reservations.h"

#include <algorithm>

namespace backup {

bool SaveReservations::Reserve(const std::string& saveId, const std::string& address, TimePoint now) {
  std::lock_guard lock(mutex_);
  auto it = holds_.find(saveId);
  if (it != holds_.end() && now <= it->second.until) return false;
  holds_[saveId] = Hold{address, now + downloadWindow_, false};
  // Sweeping again only at double the remaining count keeps the cost per call low: 1500 entries
  // left set the next sweep at 3000, 400 left at 1024.
  if (holds_.size() + reports_.size() >= pruneAt_) {
    DropExpired(now);
    pruneAt_ = std::max<size_t>(1024, (holds_.size() + reports_.size()) * 2);
  }
  return true;
}

bool SaveReservations::Serve(const std::string& saveId, const std::string& address, TimePoint now) {
  std::lock_guard lock(mutex_);
  auto it = holds_.find(saveId);
  if (it == holds_.end() || it->second.served || it->second.address != address || now > it->second.until) {
    return false;
  }
  // The hold stays after serving, so Reserve keeps refusing until it runs out or End removes it.
  it->second.served = true;
  reports_[{saveId, address}] = now + reportWindow_;
  return true;
}

bool SaveReservations::MayReport(const std::string& saveId, const std::string& address, TimePoint now) {
  std::lock_guard lock(mutex_);
  auto it = reports_.find({saveId, address});
  return it != reports_.end() && now <= it->second;
}

void SaveReservations::End(const std::string& saveId) {
  std::lock_guard lock(mutex_);
  holds_.erase(saveId);
  // Keys sort by save first, so one save's addresses form a single run.
  auto from = reports_.lower_bound({saveId, std::string()});
  auto to = from;
  while (to != reports_.end() && to->first.first == saveId) ++to;
  reports_.erase(from, to);
}

size_t SaveReservations::size() const {
  std::lock_guard lock(mutex_);
  return holds_.size() + reports_.size();
}

void SaveReservations::DropExpired(TimePoint now) {
  for (auto it = holds_.begin(); it != holds_.end();) {
    it = now > it->second.until ? holds_.erase(it) : std::next(it);
  }
  for (auto it = reports_.begin(); it != reports_.end();) {
    it = now > it->second ? reports_.erase(it) : std::next(it);
  }
}

}  // namespace backup
