#include "platform/routine.h"

#include <algorithm>
#include <exception>
#include <new>
#include <string>
#include <vector>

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

namespace {
// Spare routine frames in classes of 64 bytes up to 4 KiB; larger ones go to the heap.
constexpr std::size_t kFrameStep = 64;
constexpr std::size_t kFrameClasses = 64;
// Never destroyed: a routine may still end during static destruction, and the frames kept
// here stay reachable to the end (no false leak reports).
std::vector<void*>& SpareFrames(std::size_t cls) {
  static auto* spare = new std::vector<void*>[kFrameClasses];
  return spare[cls];
}
std::size_t FrameClass(std::size_t size) { return (size + kFrameStep - 1) / kFrameStep; }
// Out of spares, at a new peak: as many again as were made (at least `least`), so that a
// steady scene's swings stay within the room; the spare list has room for all of them.
template <class T, class Make>
void GrowSpares(std::vector<T*>& spare, std::size_t& made, std::size_t least, Make make) {
  const std::size_t more = std::max(least, made);
  made += more;
  spare.reserve(made);
  for (std::size_t i = 0; i < more; ++i) spare.push_back(make());
}
// More routines of a size at once than ever.
void MakeSpareFrames(std::size_t cls) {
  static std::size_t made[kFrameClasses] = {};
  GrowSpares(SpareFrames(cls), made[cls], 8, [cls] { return ::operator new(cls * kFrameStep); });
}
}  // namespace

void* Routine::promise_type::operator new(std::size_t size) {
  const std::size_t cls = FrameClass(size);
  if (cls >= kFrameClasses) return ::operator new(size);
  auto& spare = SpareFrames(cls);
  if (spare.empty()) MakeSpareFrames(cls);
  void* frame = spare.back();
  spare.pop_back();
  return frame;
}

void Routine::promise_type::operator delete(void* frame, std::size_t size) noexcept {
  const std::size_t cls = FrameClass(size);
  if (cls >= kFrameClasses) {
    ::operator delete(frame);
    return;
  }
  SpareFrames(cls).push_back(frame);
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
  for (auto* e : spareEntries_) delete e;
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
  RoutineEntry* e = NewEntry();
  *e = RoutineEntry{h, owner, nextSeq_++};
  h.promise().entry = e;
  owner->routines_.push_back(e);
  ++live_;
  Run(e);
}

RoutineEntry* Scheduler::NewEntry() {
  if (spareEntries_.empty()) GrowSpares(spareEntries_, made_, 16, [] { return new RoutineEntry; });
  RoutineEntry* e = spareEntries_.back();
  spareEntries_.pop_back();
  return e;
}

void Scheduler::FreeEntry(RoutineEntry* e) {
  *e = RoutineEntry{};
  spareEntries_.push_back(e);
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
    FreeEntry(e);
    return;
  }
  if (e->handle.done()) {
    if (e->owner) {
      auto& list = e->owner->routines_;
      list.erase(std::remove(list.begin(), list.end(), e), list.end());
    }
    e->handle.destroy();
    --live_;
    FreeEntry(e);
    return;
  }
  Park(e);
}

void Scheduler::Park(RoutineEntry* e) {
  auto& p = e->handle.promise();
  switch (p.wait) {
    case WaitKind::Seconds: timed_.push({p.due, e}); break;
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
    untilKept_.clear();
    for (auto* e : until_) {
      if (e->dead || e->handle.promise().until()) ready_.push_back(e);
      else untilKept_.push_back(e);
    }
    until_.swap(untilKept_);
  }
  if (ready_.size() > 1)
    std::sort(ready_.begin(), ready_.end(),
              [](RoutineEntry* a, RoutineEntry* b) { return a->seq < b->seq; });
  auto batch = std::move(ready_);
  ready_.clear();
  for (auto* e : batch) {
    if (e->dead) {
      FreeEntry(e);
      continue;
    }
    Run(e);
  }
  ready_ = std::move(batch);  // keep the capacity
  ready_.clear();
}

}  // namespace eng
