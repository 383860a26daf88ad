#include "platform/routine.h"

#include <algorithm>
#include <exception>
#include <string>

#include "platform/component.h"
#include "platform/log.h"
#include "platform/world.h"

namespace eng {

void Routine::promise_type::unhandled_exception() {
  try {
    throw;
  } catch (const std::exception& e) {
    Log(std::string("routine ended by an error: ") + e.what());
  } catch (...) {
    Log("routine ended by an unknown error");
  }
}

Routine& Routine::operator=(Routine&& o) noexcept {
  if (this != &o) {
    if (h_) h_.destroy();
    h_ = o.h_;
    o.h_ = nullptr;
  }
  return *this;
}

Routine::~Routine() {
  if (h_) h_.destroy();
}

void WaitSeconds::await_suspend(Routine::Handle h) const {
  auto& p = h.promise();
  if (seconds <= 0) {
    p.wait = WaitKind::Frame;
    return;
  }
  p.wait = WaitKind::Seconds;
  p.due = World::Current().RoutineNow() + static_cast<double>(seconds);
}

Scheduler::~Scheduler() {
  auto drop = [](RoutineEntry* e) {
    if (e->handle) e->handle.destroy();
    delete e;
  };
  while (!timed_.empty()) {
    drop(timed_.top().e);
    timed_.pop();
  }
  for (auto* e : frame_) drop(e);
  for (auto* e : until_) drop(e);
}

void Scheduler::Start(Component* owner, Routine r) {
  auto h = r.Release();
  if (!h) return;
  auto* e = new RoutineEntry{h, owner, nextSeq_++};
  h.promise().entry = e;
  owner->routines_.push_back(e);
  ++live_;
  Run(e);
}

void Scheduler::Stop(RoutineEntry* e) {
  if (e->dead) return;
  e->dead = true;
  e->owner = nullptr;
  --live_;
  // A routine that stops itself is torn down once it suspends (in Run).
  if (!e->running && e->handle) {
    e->handle.destroy();
    e->handle = nullptr;
  }
}

void Scheduler::Run(RoutineEntry* e) {
  e->running = true;
  e->handle.promise().wait = WaitKind::None;
  e->handle.resume();
  e->running = false;
  if (e->dead) {
    e->handle.destroy();
    delete e;
    return;
  }
  if (e->handle.done()) {
    if (e->owner) {
      auto& list = e->owner->routines_;
      list.erase(std::remove(list.begin(), list.end(), e), list.end());
    }
    e->handle.destroy();
    --live_;
    delete e;
    return;
  }
  Park(e);
}

void Scheduler::Park(RoutineEntry* e) {
  auto& p = e->handle.promise();
  switch (p.wait) {
    case WaitKind::Seconds: timed_.push({p.due, e->seq, e}); break;
    case WaitKind::Until: until_.push_back(e); break;
    default: frame_.push_back(e); break;
  }
}

void Scheduler::ResumeDue(double now) {
  constexpr double kEps = 1e-9;  // frame steps add up with rounding; a due time is met within it
  ready_.clear();
  while (!timed_.empty() && timed_.top().due <= now + kEps) {
    ready_.push_back(timed_.top().e);
    timed_.pop();
  }
  for (auto* e : frame_) ready_.push_back(e);
  frame_.clear();
  if (!until_.empty()) {
    std::vector<RoutineEntry*> keep;
    for (auto* e : until_) {
      if (e->dead || e->handle.promise().until()) ready_.push_back(e);
      else keep.push_back(e);
    }
    until_.swap(keep);
  }
  if (ready_.size() > 1)
    std::sort(ready_.begin(), ready_.end(),
              [](RoutineEntry* a, RoutineEntry* b) { return a->seq < b->seq; });
  auto batch = std::move(ready_);
  ready_.clear();
  for (auto* e : batch) {
    if (e->dead) {
      delete e;
      continue;
    }
    Run(e);
  }
  ready_ = std::move(batch);  // keep the capacity
  ready_.clear();
}

}  // namespace eng
