#pragma once
// Which installation may restore a save. The first id check that passes reserves the save
// for its address for the download window; while it is reserved every other id check,
// from that address too, is told the save is used. Only the reserving address may fetch
// the document, once. The address that was served may then report the restore for the
// report window, which marks the save used and ends the reservation. A reservation that
// runs out unreported (the player cancelled, say) frees the save again. Safe across threads.
#include <chrono>
#include <map>
#include <mutex>
#include <string>
#include <utility>

#include "server/server_clock.h"

namespace backup {

class SaveReservations {
 public:
  SaveReservations(std::chrono::seconds downloadWindow, std::chrono::seconds reportWindow)
      : downloadWindow_(downloadWindow), reportWindow_(reportWindow) {}

  // At an id check whose password was right: true when the save was free and is now
  // reserved for this address.
  bool Reserve(const std::string& saveId, const std::string& address, TimePoint now);
  // At a document fetch: true, once, for the address holding the reservation.
  bool Serve(const std::string& saveId, const std::string& address, TimePoint now);
  // At a restore report: true when this address was served the save and may report it.
  bool MayReport(const std::string& saveId, const std::string& address, TimePoint now);
  // The report is recorded: the reservation and every report right for the save end.
  void End(const std::string& saveId);
  size_t size() const;

 private:
  struct Hold {
    std::string address;
    TimePoint until;
    bool served = false;
  };
  void DropExpired(TimePoint now);

  std::chrono::seconds downloadWindow_;
  std::chrono::seconds reportWindow_;
  mutable std::mutex mutex_;
  std::map<std::string, Hold> holds_;
  std::map<std::pair<std::string, std::string>, TimePoint> reports_;  // (save, address) -> until
  size_t pruneAt_ = 1024;
};

}  // namespace backup
