/*
 * One thread sleeps until the earliest job in a map sorted by due time; stopping makes every
 * waiting job due at once.
 */
#include "server/delay_timer.h"

namespace backup {

DelayTimer::DelayTimer() : thread_([this] { Loop(); }) {}

DelayTimer::~DelayTimer() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_all();
  thread_.join();
}

bool DelayTimer::After(std::chrono::steady_clock::duration delay, std::function<void()> job) {
  {
    std::lock_guard lock(mutex_);
    if (stopping_) return false;
    jobs_.emplace(std::chrono::steady_clock::now() + delay, std::move(job));
  }
  wake_.notify_all();
  return true;
}

void DelayTimer::Loop() {
  std::unique_lock lock(mutex_);
  while (true) {
    if (jobs_.empty()) {
      if (stopping_) return;
      // Waiting releases the mutex, so After can add a job.
      wake_.wait(lock);
      continue;
    }
    auto first = jobs_.begin();
    if (!stopping_ && std::chrono::steady_clock::now() < first->first) {
      wake_.wait_until(lock, first->first);
      continue;
    }
    std::function<void()> job = std::move(first->second);
    jobs_.erase(first);
    // Jobs run unlocked, so one may itself call After; a slow one delays those behind it.
    lock.unlock();
    job();
    lock.lock();
  }
}

}  // namespace backup
