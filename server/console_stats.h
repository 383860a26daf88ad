#pragma once
// The server's health as the operator console shows it: requests a minute by outcome over
// the last hour, and refusals by reason since the start.
#include <array>
#include <chrono>
#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <vector>

namespace backup {

class ConsoleStats {
 public:
  static constexpr int kMinutes = 60;
  enum Outcome { kAnswered, kRefused, kMissing, kFailed, kOutcomes };  // 2xx/3xx, 4xx but 404, 404, 5xx

  void Record(int status, std::chrono::steady_clock::time_point now = std::chrono::steady_clock::now());

  struct Minute {
    int64_t ago = 0;  // minutes before now
    std::array<int64_t, kOutcomes> counts{};
  };
  // The last hour's minutes that saw requests, newest first.
  std::vector<Minute> LastHour(std::chrono::steady_clock::time_point now = std::chrono::steady_clock::now()) const;
  std::map<std::string, int64_t> Refusals() const;
  static const char* OutcomeName(int outcome);
  static std::string RefusalReason(int status);

 private:
  mutable std::mutex mutex_;
  struct Bucket {
    int64_t minute = -1;
    std::array<int64_t, kOutcomes> counts{};
  };
  std::array<Bucket, kMinutes> buckets_{};
  std::map<std::string, int64_t> refusals_;
};

}  // namespace backup
