/*
 * Runs submitted jobs on threads that share one queue under one mutex: TrySubmit appends and wakes
 * a sleeper, Work takes from the front.
 */
#include "server/worker_pool.h"

namespace backup {

WorkerPool::WorkerPool(size_t threads, size_t capacity) : capacity_(capacity) {
  for (size_t i = 0; i < std::max<size_t>(1, threads); ++i) threads_.emplace_back([this] { Work(); });
}

WorkerPool::~WorkerPool() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_all();
  for (auto& thread : threads_) thread.join();
}

bool WorkerPool::TrySubmit(std::function<void()> job) {
  {
    std::lock_guard lock(mutex_);
    // Only waiting jobs count: with one thread, busy, and capacity 2, two jobs wait and a third is
    // refused.
    if (stopping_ || (capacity_ > 0 && queue_.size() >= capacity_)) return false;
    queue_.push_back(std::move(job));
  }
  wake_.notify_one();
  return true;
}

size_t WorkerPool::busy() const {
  std::lock_guard lock(mutex_);
  return queue_.size() + running_;
}

void WorkerPool::Work() {
  std::unique_lock lock(mutex_);
  while (true) {
    wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
    if (queue_.empty()) return;  // stopping, and nothing left to run
    std::function<void()> job = std::move(queue_.front());
    queue_.pop_front();
    ++running_;
    // Unlocked while the job runs, so a job may itself call TrySubmit without deadlock.
    lock.unlock();
    job();
    lock.lock();
    --running_;
  }
}

}  // namespace backup
