#pragma once
// Timed routines: C++20 coroutines resumed by the frame loop.
//   Routine Blink() { for (;;) { Show(); co_await WaitSeconds(0.5f); Hide(); co_await WaitFrame(); } }
#include <coroutine>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <utility>

namespace eng {

class Component;
struct RoutineEntry;

enum class WaitKind { None, Seconds, Frame, Until };

class Routine {
 public:
  struct promise_type {
    WaitKind wait = WaitKind::None;
    double due = 0;
    std::function<bool()> until;
    RoutineEntry* entry = nullptr;

    Routine get_return_object() {
      return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
    }
    // Frames come back to a free list by size: units start a routine on every trip, and
    // the frame loop must not need the heap for it.
    static void* operator new(std::size_t size);
    static void operator delete(void* frame, std::size_t size) noexcept;
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception();
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(Handle h) : h_(h) {}
  Routine(Routine&& o) noexcept : h_(o.h_) { o.h_ = nullptr; }
  Routine& operator=(Routine&& o) noexcept;
  Routine(const Routine&) = delete;
  ~Routine();
  Handle Release() {
    Handle h = h_;
    h_ = nullptr;
    return h;
  }

 private:
  Handle h_ = nullptr;
};

// Game-time seconds (the engine clock); 0 or less waits one frame.
// (The constructors let WaitSeconds(0.5f) build where a compiler lacks C++20's
// parenthesized aggregate initialization: the browser build's clang 14.)
struct WaitSeconds {
  explicit WaitSeconds(float s) : seconds(s) {}
  float seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const;
  void await_resume() const noexcept {}
};

struct WaitFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const noexcept { h.promise().wait = WaitKind::Frame; }
  void await_resume() const noexcept {}
};

// Checked every frame in the routine phase; resumes in the first frame it holds.
struct WaitUntil {
  explicit WaitUntil(std::function<bool()> c) : condition(std::move(c)) {}
  std::function<bool()> condition;
  bool await_ready() const { return condition(); }
  void await_suspend(Routine::Handle h) const {
    h.promise().wait = WaitKind::Until;
    h.promise().until = condition;
  }
  void await_resume() const noexcept {}
};

struct RoutineEntry {
  Routine::Handle handle;
  Component* owner = nullptr;
  uint64_t seq = 0;
  bool dead = false;
  bool running = false;
};

}  // namespace eng
