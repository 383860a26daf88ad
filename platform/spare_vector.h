#pragma once
// A list a component fills when it starts (the parts an effect fades): when the component
// goes, its room is kept for the next one of its kind, so that effects which come and go
// all the time need the heap only until the busiest moment has been seen. A copy starts
// empty, as the list is filled again at start.
#include <utility>
#include <vector>

namespace eng {

template <class T>
class SpareVector {
 public:
  SpareVector() = default;
  SpareVector(const SpareVector&) {}
  SpareVector& operator=(const SpareVector&) = delete;
  ~SpareVector() {
    if (v_.capacity() == 0) return;
    v_.clear();
    Spares().push_back(std::move(v_));
  }
  // The list, with room from a gone one when it has none of its own.
  std::vector<T>& get() {
    if (v_.capacity() == 0 && !Spares().empty()) {
      v_ = std::move(Spares().back());
      Spares().pop_back();
    }
    return v_;
  }
  const std::vector<T>& get() const { return v_; }

 private:
  // Never freed: components may outlive the end of main in a test's static world.
  static std::vector<std::vector<T>>& Spares() {
    static auto* spares = new std::vector<std::vector<T>>;
    return *spares;
  }
  std::vector<T> v_;
};

}  // namespace eng
