/*
 * Keeps one record per account that has failed, holding the count and the earliest time of the
 * next attempt. It refuses nothing itself: the caller asks WaitSeconds first, then reports the
 * outcome.
 */
#include "server/sign_in_throttle.h"

#include <algorithm>

namespace backup {

long long SignInThrottle::WaitSeconds(const std::string& account, TimePoint now) {
  std::lock_guard lock(mutex_);
  auto it = records_.find(account);
  if (it == records_.end() || it->second.next <= now) return 0;
  auto left = std::chrono::duration_cast<std::chrono::milliseconds>(it->second.next - now).count();
  // Rounds up to whole seconds: 1 ms left gives 1, 1001 ms gives 2.
  return (left + 999) / 1000;
}

void SignInThrottle::Failed(const std::string& account, TimePoint now) {
  std::lock_guard lock(mutex_);
  // An idle record costs memory only; forget those whose wait ran out long ago.
  if (records_.size() > 100000) {
    for (auto it = records_.begin(); it != records_.end();) {
      it = it->second.next + cap_ < now ? records_.erase(it) : std::next(it);
    }
  }
  Record& r = records_[account];
  r.failures = std::min(r.failures + 1, 30);
  // The first failure waits 1 s, the fourth 8 s; the seventh would wait 64 s and is cut to a 60 s
  // cap. Limiting the exponent keeps the shift in range.
  auto delay = std::chrono::seconds(1LL << std::min(r.failures - 1, 20));
  r.next = now + std::min<std::chrono::seconds>(delay, cap_);
}

void SignInThrottle::Succeeded(const std::string& account) {
  std::lock_guard lock(mutex_);
  records_.erase(account);
}

}  // namespace backup
