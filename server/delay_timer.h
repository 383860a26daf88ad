#pragma once
// Runs jobs after a delay on one thread of its own; jobs still waiting when it goes run
// at once, so every held reply is still sent.
#include <chrono>
#include <condition_variable>
#include <functional>
#include <map>
#include <mutex>
#include <thread>

namespace backup {

class DelayTimer {
 public:
  DelayTimer();
  ~DelayTimer();
  DelayTimer(const DelayTimer&) = delete;
  DelayTimer& operator=(const DelayTimer&) = delete;

  // False, and the job is dropped, once the timer is going.
  bool After(std::chrono::steady_clock::duration delay, std::function<void()> job);

 private:
  void Loop();

  std::mutex mutex_;
  std::condition_variable wake_;
  std::multimap<std::chrono::steady_clock::time_point, std::function<void()>> jobs_;
  bool stopping_ = false;
  std::thread thread_;
};

}  // namespace backup
