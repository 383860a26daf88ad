/*
 * Opens its connections in the constructor and then leaves them to one background thread, which
 * wakes every 100 ms, feeds the trickling ones and reopens those that ended. After the constructor
 * only that thread touches the connection list, so the list needs no lock; the counters and the
 * stop flag, which other threads use, are atomic.
 */
#include "server/testing/crowd.h"

#include <algorithm>

namespace backup {

std::string Crowd::AddressOf(int i, bool manyAddresses) {
  if (!manyAddresses) return "127.0.0.9";
  // Four neighbouring indexes share a host: i = 1003 gives host 250, hence 127.0.11.1.
  int host = i / 4;
  return "127.0." + std::to_string(10 + host / 250) + "." + std::to_string(1 + host % 250);
}

Crowd::Crowd(int port, CrowdShape shape) : port_(port), shape_(shape) {
  for (int i = 0; i < shape_.connections; ++i) conns_.push_back(Open(i));
  keeper_ = std::thread([this] { Keep(); });
}

Crowd::~Crowd() {
  // Must come before the join, or Keep would never leave its loop.
  done_ = true;
  keeper_.join();
}

RawConnection Crowd::Open(int i) {
  RawConnection conn(port_, AddressOf(i, shape_.manyAddresses));
  ++opened_;
  // The blank line that would end the head is left out, so the request stays unfinished.
  if (shape_.trickle) conn.Send("GET /post.xml HTTP/1.1\r\nHost: x\r\n");
  return conn;
}

void Crowd::Keep() {
  constexpr auto kTick = std::chrono::milliseconds(100);
  // An interval of 1000 ms gives one byte every 10 ticks; one below 100 ms divides to 0 and is
  // raised to 1, which also keeps the modulo below valid.
  const long long ticksPerByte = std::max<long long>(1, shape_.every / kTick);
  auto next = std::chrono::steady_clock::now();
  for (long long tick = 1; !done_; ++tick) {
    next += kTick;
    std::this_thread::sleep_until(next);
    bool sendByte = shape_.trickle && tick % ticksPerByte == 0;
    for (size_t i = 0; i < conns_.size() && !done_; ++i) {
      // An ended connection shows as a closed socket, or fails its next byte.
      bool gone = conns_[i].ClosedByServer(std::chrono::milliseconds(0)) || (sendByte && !conns_[i].Send("X"));
      if (!gone) continue;
      ++ended_;
      conns_[i] = Open(static_cast<int>(i));
    }
  }
}

}  // namespace backup
