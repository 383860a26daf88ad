#pragma once
// Slows password guessing on one save without ever locking its owner out. After a few
// failed checks of a save, its next check waits: 1 s, then twice as long after every
// further failure, never longer than the cap. A check that comes early is held until the
// gate opens, not refused, so the owner's right password is answered within the cap
// however many strangers guess; every check held for that moment is let through together,
// but at most one per address, so one address cannot queue guesses. A right password
// clears the save's count; a quiet quarter of an hour forgets it. Safe across threads.
#include <chrono>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <utility>

#include "server/server_clock.h"

namespace backup {

struct PasswordGateLimits {
  int freeFailures = 3;
  std::chrono::milliseconds firstDelay{1000};
  std::chrono::milliseconds maxDelay{10000};
  std::chrono::seconds forgetAfter{900};
};

class PasswordGate {
 public:
  enum class Verdict { kNow, kWait, kRefuse };

  explicit PasswordGate(PasswordGateLimits limits = {}) : limits_(limits) {}

  // May this address check this save's password now? kWait sets *until; the check is
  // then counted as held until Done. kRefuse: this address has a check held already.
  Verdict Admit(const std::string& saveId, const std::string& address, TimePoint now, TimePoint* until);
  // The outcome of a check that Admit let through (at once or after its wait).
  void Done(const std::string& saveId, const std::string& address, bool passwordRight, TimePoint now);
  // A held check that never ran (the hashing pool refused it): not counted either way.
  void Withdraw(const std::string& saveId, const std::string& address);
  // The wait after this many failures in a row.
  std::chrono::milliseconds DelayAfter(int failures) const;

 private:
  struct Entry {
    int failures = 0;
    TimePoint openAt{};
    TimePoint lastFailure{};
    std::set<std::string> held;  // addresses with a check waiting
  };
  void DropForgotten(TimePoint now);

  PasswordGateLimits limits_;
  std::mutex mutex_;
  std::map<std::string, Entry> saves_;
  size_t pruneAt_ = 1024;
};

}  // namespace backup
