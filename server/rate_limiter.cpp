/*
 * Keeps a sliding window of allowed request times for each address and refuses a request once that
 * window is full.
 */
#include "server/rate_limiter.h"

namespace backup {

bool RateLimiter::Allow(const std::string& address, TimePoint now) {
  std::lock_guard lock(mutex_);
  std::deque<TimePoint>& times = recent_[address];
  while (!times.empty() && now - times.front() >= window_) times.pop_front();
  bool allowed = static_cast<int>(times.size()) < limit_;
  if (allowed) times.push_back(now);
  if (recent_.size() >= pruneAt_) {
    DropIdle(now);
    // Doubling the survivors keeps full scans rare: 900 left gives 1800, 300 left gives 1024.
    pruneAt_ = std::max<size_t>(1024, recent_.size() * 2);
  }
  return allowed;
}

void RateLimiter::DropIdle(TimePoint now) {
  for (auto it = recent_.begin(); it != recent_.end();) {
    bool idle = it->second.empty() || now - it->second.back() >= window_;
    it = idle ? recent_.erase(it) : std::next(it);
  }
}

}  // namespace backup
