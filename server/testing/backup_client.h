#pragma once
// A client of the backup protocol for tests and benchmarks: the requests the game
// sends, plus raw access for the malformed ones it never sends.
#include <httplib.h>

#include <string>

namespace backup {

struct Reply {
  int status = 0;    // 0: the transfer itself failed
  std::string body;
};

class BackupClient {
 public:
  // sourceAddress: the local address to connect from (another 127.x.y.z stands for
  // another player's machine); empty: the system's choice.
  BackupClient(int port, std::string secret, const std::string& sourceAddress = "");

  Reply Upload(const std::string& id, const std::string& password, const std::string& document);
  Reply IdCheck(const std::string& id, const std::string& password);
  Reply Fetch(const std::string& id);
  Reply DownloadCheck(const std::string& id);

  // The game's hash for this id.
  std::string HashOf(const std::string& id) const;
  Reply Get(const std::string& target);
  Reply PostFile(const std::string& target, const std::string& fileName,
                 const std::string& content);

 private:
  httplib::Client http_;
  std::string secret_;
};

}  // namespace backup
