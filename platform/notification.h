#pragma once
// An ordered list of parameterless handlers. Handlers run in the order they were added;
// one removed (or whose owner is gone) is not called.
#include <cstdint>
#include <functional>
#include <vector>

namespace eng {

class Notification {
 public:
  using Token = uint64_t;
  Token Add(std::function<void()> handler) {
    handlers_.push_back({++next_, std::move(handler)});
    return next_;
  }
  void Remove(Token t) {
    for (auto it = handlers_.begin(); it != handlers_.end(); ++it)
      if (it->token == t) {
        handlers_.erase(it);
        return;
      }
  }
  void Raise() {
    // Copy the tokens so a handler may add or remove handlers while we run. The copies of
    // nested raises share one list, each its own stretch at the end, which keeps its room:
    // the purse raises this several times a frame.
    const size_t first = raising_.size();
    for (auto& h : handlers_) raising_.push_back(h.token);
    const size_t last = raising_.size();
    for (size_t i = first; i < last; ++i)
      for (auto& h : handlers_)
        if (h.token == raising_[i]) {
          auto fn = h.fn;
          fn();
          break;
        }
    raising_.resize(first);
  }
  size_t size() const { return handlers_.size(); }
  void Clear() { handlers_.clear(); }

 private:
  struct Entry {
    Token token;
    std::function<void()> fn;
  };
  std::vector<Entry> handlers_;
  std::vector<Token> raising_;
  Token next_ = 0;
};

}  // namespace eng
