#pragma once
// A list for the length of a scope (the points of a shape being drawn), borrowed from a
// pool of this thread and handed back, emptied but with its room, when the scope ends: art
// that builds its shapes anew every frame needs the heap only until the frame has been
// drawn once. Scopes nest (a shape built from shapes); each borrows its own list.
#include <utility>
#include <vector>

namespace eng {

template <class T>
class ScratchVector {
 public:
  ScratchVector() {
    auto& pool = Pool();
    if (!pool.empty()) {
      v_ = std::move(pool.back());
      pool.pop_back();
    }
  }
  ~ScratchVector() {
    v_.clear();
    Pool().push_back(std::move(v_));
  }
  ScratchVector(const ScratchVector&) = delete;
  ScratchVector& operator=(const ScratchVector&) = delete;

  std::vector<T>& get() { return v_; }
  std::vector<T>& operator*() { return v_; }
  std::vector<T>* operator->() { return &v_; }

 private:
  static std::vector<std::vector<T>>& Pool() {
    thread_local std::vector<std::vector<T>> pool;
    return pool;
  }
  std::vector<T> v_;
};

}  // namespace eng
