#include "server/ticket_book.h"

namespace backup {

void TicketBook::Issue(const std::string& address, const std::string& saveId, TimePoint now) {
  std::lock_guard lock(mutex_);
  expiry_[{address, saveId}] = now + lifetime_;
  // Forgotten tickets are swept now and then so the book cannot grow without end.
  if (expiry_.size() >= pruneAt_) {
    DropExpired(now);
    pruneAt_ = std::max<size_t>(1024, expiry_.size() * 2);
  }
}

bool TicketBook::Redeem(const std::string& address, const std::string& saveId, TimePoint now) {
  std::lock_guard lock(mutex_);
  auto it = expiry_.find({address, saveId});
  if (it == expiry_.end()) return false;
  bool valid = now <= it->second;
  expiry_.erase(it);
  return valid;
}

size_t TicketBook::size() const {
  std::lock_guard lock(mutex_);
  return expiry_.size();
}

void TicketBook::DropExpired(TimePoint now) {
  for (auto it = expiry_.begin(); it != expiry_.end();) {
    it = now > it->second ? expiry_.erase(it) : std::next(it);
  }
}

}  // namespace backup
