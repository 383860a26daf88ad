#pragma once
// A bare TCP connection to the server for the requests no real client sends: a head that
// never ends, one byte at a time, a body that never comes.
#include <chrono>
#include <string>

namespace backup {

class RawConnection {
 public:
  // Connects from sourceAddress (any 127.x.y.z stands for another machine); check ok().
  RawConnection(int port, const std::string& sourceAddress = "127.0.0.1");
  ~RawConnection();
  RawConnection(RawConnection&& other) noexcept;
  RawConnection& operator=(RawConnection&& other) noexcept;
  RawConnection(const RawConnection&) = delete;

  bool ok() const { return fd_ >= 0; }
  // False when the server has closed or reset the connection.
  bool Send(const std::string& bytes);
  // What arrives within the time: until the server closes, or until `enough` bytes.
  std::string Receive(std::chrono::milliseconds within, size_t enough = 1 << 20);
  // True when the server has closed the connection (waits at most `within`).
  bool ClosedByServer(std::chrono::milliseconds within);

 private:
  int fd_ = -1;
};

}  // namespace backup
