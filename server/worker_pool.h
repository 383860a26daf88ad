#pragma once
// A fixed set of threads running jobs in the order given. With a capacity, at most that
// many jobs wait; TrySubmit then refuses at once instead of letting the queue grow.
#include <algorithm>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace backup {

class WorkerPool {
 public:
  // capacity 0: no bound on waiting jobs.
  WorkerPool(size_t threads, size_t capacity = 0);
  ~WorkerPool();  // runs the jobs already queued, then joins
  WorkerPool(const WorkerPool&) = delete;
  WorkerPool& operator=(const WorkerPool&) = delete;

  // False, and the job is dropped, when the queue is at its capacity.
  bool TrySubmit(std::function<void()> job);
  // Jobs queued or running.
  size_t busy() const;

 private:
  void Work();

  size_t capacity_;
  mutable std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<std::function<void()>> queue_;
  size_t running_ = 0;
  bool stopping_ = false;
  std::vector<std::thread> threads_;
};

}  // namespace backup
