#pragma once
// Failed sign-ins per account: after each failure the next attempt on that account waits
// twice as long as the last (from one second), up to a cap, so guessing stays slow while
// the owner is never locked out for long. A good sign-in clears the count. Safe across
// threads.
#include <chrono>
#include <mutex>
#include <string>
#include <unordered_map>

#include "server/server_clock.h"

namespace backup {

class SignInThrottle {
 public:
  explicit SignInThrottle(std::chrono::seconds cap = std::chrono::seconds(60)) : cap_(cap) {}

  // Seconds until the account may try again; 0: now.
  long long WaitSeconds(const std::string& account, TimePoint now);
  void Failed(const std::string& account, TimePoint now);
  void Succeeded(const std::string& account);

 private:
  struct Record {
    int failures = 0;
    TimePoint next{};
  };
  std::chrono::seconds cap_;
  std::mutex mutex_;
  std::unordered_map<std::string, Record> records_;
};

}  // namespace backup
