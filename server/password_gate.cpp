/*
 * Tracks failed password checks per save under one mutex. Admit answers at once, and the caller
 * does the waiting; a held address stays listed until Done or Withdraw removes it, or a right
 * password erases the entry.
 */
#include "server/password_gate.h"

#include <algorithm>

namespace backup {

// With the default limits, 3 failures give 0, 4 give 1 s, 5 give 2 s, 7 give 8 s, and 8 are cut
// from 16 s to 10 s.
std::chrono::milliseconds PasswordGate::DelayAfter(int failures) const {
  int over = failures - limits_.freeFailures;
  if (over <= 0) return std::chrono::milliseconds(0);
  std::chrono::milliseconds delay = limits_.firstDelay;
  for (int i = 1; i < over && delay < limits_.maxDelay; ++i) delay *= 2;
  return std::min(delay, limits_.maxDelay);
}

PasswordGate::Verdict PasswordGate::Admit(const std::string& saveId, const std::string& address,
                                          TimePoint now, TimePoint* until) {
  std::lock_guard lock(mutex_);
  auto it = saves_.find(saveId);
  if (it == saves_.end() || now >= it->second.openAt) return Verdict::kNow;
  Entry& entry = it->second;
  if (!entry.held.insert(address).second) return Verdict::kRefuse;
  *until = entry.openAt;
  return Verdict::kWait;
}

void PasswordGate::Done(const std::string& saveId, const std::string& address, bool passwordRight,
                        TimePoint now) {
  std::lock_guard lock(mutex_);
  if (passwordRight) {
    saves_.erase(saveId);
    return;
  }
  Entry& entry = saves_[saveId];
  entry.held.erase(address);
  if (now - entry.lastFailure >= limits_.forgetAfter) entry.failures = 0;
  ++entry.failures;
  entry.lastFailure = now;
  // The gate never moves earlier, even when the count has just restarted.
  entry.openAt = std::max(entry.openAt, now + DelayAfter(entry.failures));
  if (saves_.size() >= pruneAt_) {
    DropForgotten(now);
    // Doubling the threshold keeps full scans rare as the map grows.
    pruneAt_ = std::max<size_t>(1024, saves_.size() * 2);
  }
}

void PasswordGate::Withdraw(const std::string& saveId, const std::string& address) {
  std::lock_guard lock(mutex_);
  auto it = saves_.find(saveId);
  if (it != saves_.end()) it->second.held.erase(address);
}

void PasswordGate::DropForgotten(TimePoint now) {
  for (auto it = saves_.begin(); it != saves_.end();) {
    bool forgotten = it->second.held.empty() && now - it->second.lastFailure >= limits_.forgetAfter;
    it = forgotten ? saves_.erase(it) : std::next(it);
  }
}

}  // namespace backup
