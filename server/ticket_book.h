#pragma once
// One-use permissions for one address and one save, each valid for a fixed time:
// a successful id check lets that address fetch the document once, a served document
// lets that address report the restore once. Safe across threads.
#include <chrono>
#include <map>
#include <mutex>
#include <string>
#include <utility>

#include "server/server_clock.h"

namespace backup {

class TicketBook {
 public:
  explicit TicketBook(std::chrono::seconds lifetime) : lifetime_(lifetime) {}

  // Issues (or renews) the ticket of this address for this save.
  void Issue(const std::string& address, const std::string& saveId, TimePoint now);
  // True, and the ticket is gone, when the address holds an unexpired one for the save.
  bool Redeem(const std::string& address, const std::string& saveId, TimePoint now);
  size_t size() const;

 private:
  void DropExpired(TimePoint now);

  std::chrono::seconds lifetime_;
  mutable std::mutex mutex_;
  std::map<std::pair<std::string, std::string>, TimePoint> expiry_;
  size_t pruneAt_ = 1024;
};

}  // namespace backup
