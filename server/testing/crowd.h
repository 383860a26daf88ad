#pragma once
// Connections that hold a server's attention without ever finishing a request: silent
// ones, or ones that send a head a byte at a time. Those the server ends are opened again,
// so the crowd stays as large as it can for as long as it lives.
#include <atomic>
#include <chrono>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "server/testing/raw_connection.h"

namespace backup {

struct CrowdShape {
  int connections = 1000;
  bool manyAddresses = false;  // 127.0.x.y, four connections each; else all from 127.0.0.9
  bool trickle = false;        // a head, then one more byte every `every`
  std::chrono::milliseconds every{1000};
};

class Crowd {
 public:
  Crowd(int port, CrowdShape shape);
  ~Crowd();
  Crowd(const Crowd&) = delete;
  Crowd& operator=(const Crowd&) = delete;

  // The address of the i-th connection.
  static std::string AddressOf(int i, bool manyAddresses);
  // Connections opened in all, ends counted by the server.
  int opened() const { return opened_; }
  int ended() const { return ended_; }

 private:
  void Keep();
  RawConnection Open(int i);

  int port_;
  CrowdShape shape_;
  std::vector<RawConnection> conns_;
  std::atomic<int> opened_{0};
  std::atomic<int> ended_{0};
  std::atomic<bool> done_{false};
  std::thread keeper_;
};

}  // namespace backup
