#pragma once
// At most `limit` requests per address within any `window`. Safe across threads.
#include <chrono>
#include <deque>
#include <mutex>
#include <string>
#include <unordered_map>

#include "server/server_clock.h"

namespace backup {

class RateLimiter {
 public:
  RateLimiter(int limit, std::chrono::seconds window) : limit_(limit), window_(window) {}

  // Counts the request and says whether it is within the limit. Refused requests are
  // not counted, so a client that waits gets through again.
  bool Allow(const std::string& address, TimePoint now);

 private:
  void DropIdle(TimePoint now);

  int limit_;
  std::chrono::seconds window_;
  std::mutex mutex_;
  std::unordered_map<std::string, std::deque<TimePoint>> recent_;
  size_t pruneAt_ = 1024;
};

}  // namespace backup
