#pragma once
// The routines waiting for a time, earliest first: a heap of four children a node, ordered
// by the due time alone. Whatever is due in a frame is resumed in the order the routines
// were started (the scheduler sorts them so), so ties need no second key; a level of the
// heap is a short run of adjacent numbers compared without branches, and the heap is half
// as deep as a binary one.
#include <algorithm>
#include <cstddef>
#include <vector>

namespace eng {

struct RoutineEntry;

class TimedQueue {
 public:
  struct Item {
    double due;
    RoutineEntry* e;
  };
  bool empty() const { return items_.empty(); }
  size_t size() const { return items_.size(); }
  const Item& top() const { return items_.front(); }

  void push(Item it) {
    size_t i = items_.size();
    items_.push_back(it);
    while (i > 0) {
      const size_t parent = (i - 1) / kArity;
      if (items_[parent].due <= it.due) break;
      items_[i] = items_[parent];
      i = parent;
    }
    items_[i] = it;
  }

  void pop() {
    const Item last = items_.back();
    items_.pop_back();
    const size_t n = items_.size();
    if (n == 0) return;
    size_t i = 0;
    for (;;) {
      const size_t first = kArity * i + 1;
      if (first >= n) break;
      const size_t end = std::min(first + kArity, n);
      size_t best = first;
      double bestDue = items_[first].due;
      for (size_t k = first + 1; k < end; ++k) {
        const bool earlier = items_[k].due < bestDue;
        best = earlier ? k : best;
        bestDue = earlier ? items_[k].due : bestDue;
      }
      if (last.due <= bestDue) break;
      items_[i] = items_[best];
      i = best;
    }
    items_[i] = last;
  }

 private:
  static constexpr size_t kArity = 4;
  std::vector<Item> items_;
};

}  // namespace eng
