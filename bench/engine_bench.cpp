// Engine costs the game leans on every frame, each against a baseline measured in the same
// run, alternating which side goes first:
//   BM_MessageVsVirtual    a message by name against a direct virtual call: ratio = message / virtual
//   BM_WaitingRoutines     a frame with 1,000 routines waiting seconds (not due) against the
//                          same scene with none: ratio should stay near 1
//   BM_ResumedRoutines     a frame resuming 1,000 WaitFrame loops against 1,000 Update hooks
//                          doing the same work: ratio = routines / updates; also the baseline
//                          ratio against an idle frame of the same scene
//   BM_InstantiateTree     copying a 10-object tree against building it by hand
#include <benchmark/benchmark.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "bench/map_store.h"
#include "platform/game_object.h"
#include "platform/log.h"
#include "platform/message.h"
#include "platform/scene_objects.h"
#include "platform/world.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr float kFrame = 1.0f / 60;
constexpr int kCount = 1000;
constexpr int kFramesPerSide = 100;

double NsSince(Clock::time_point t0) {
  return std::chrono::duration<double, std::nano>(Clock::now() - t0).count();
}

std::unique_ptr<eng::World> NewWorld() {
  eng::SetLogToStderr(false);
  return std::make_unique<eng::World>(std::make_unique<MapStore>(), 1);
}

// ---- messages ----

class Pinged : public eng::Component {
 public:
  virtual void Ping() = 0;
  long long hits = 0;
};

// A manager-sized table: the game's largest has a few dozen names.
class Manager : public Pinged {
  IM_COMPONENT(Manager)
 public:
  void Ping() override { ++hits; }
  void Other() { --hits; }
  const eng::MessageTable* Messages() const override {
    static const eng::MessageTable t{
        eng::Msg("UnitCountAdd", &Manager::Other),      eng::Msg("UnitSpeedUp", &Manager::Other),
        eng::Msg("UnitDigGoldUp", &Manager::Other),     eng::Msg("UnitDigTimeUp", &Manager::Other),
        eng::Msg("UnitCriRateUp", &Manager::Other),     eng::Msg("SkillCooltimeDown", &Manager::Other),
        eng::Msg("HomeLevelUp", &Manager::Other),       eng::Msg("FeverChargeUp", &Manager::Other),
        eng::Msg("BuffUpEarnGoldUp", &Manager::Other),  eng::Msg("BuyGoldA", &Manager::Other),
        eng::Msg("ShowMessage", &Manager::Other),       eng::Msg("LevelupFxEvent", &Manager::Other),
        eng::Msg("EffectSoundPlay", &Manager::Other),   eng::Msg("Ping", &Manager::Ping)};
    return &t;
  }
};

void BM_MessageVsVirtual(benchmark::State& state) {
  auto w = NewWorld();
  eng::GameObject* obj = w->CreateObject("SystemMgr");
  obj->AddComponent<Manager>();
  Pinged* target = obj->GetComponent<Pinged>();
  constexpr int kCalls = 1000;
  double msgNs = 0, virtNs = 0;
  bool messageFirst = false;
  for (auto _ : state) {
    messageFirst = !messageFirst;
    for (int side = 0; side < 2; ++side) {
      const bool message = (side == 0) == messageFirst;
      benchmark::DoNotOptimize(target);
      const auto t0 = Clock::now();
      if (message) {
        for (int i = 0; i < kCalls; ++i) eng::SendMessage(obj, "Ping");
      } else {
        for (int i = 0; i < kCalls; ++i) {
          benchmark::DoNotOptimize(target);
          target->Ping();
        }
      }
      (message ? msgNs : virtNs) += NsSince(t0);
    }
  }
  benchmark::DoNotOptimize(target->hits);
  const double calls = static_cast<double>(state.iterations()) * kCalls;
  state.counters["message_ns"] = msgNs / calls;
  state.counters["virtual_ns"] = virtNs / calls;
  state.counters["ratio"] = virtNs > 0 ? msgNs / virtNs : 0;
  if (target->hits != 2LL * static_cast<long long>(calls)) state.SkipWithError("calls went missing");
}

// ---- routines ----

class Host : public eng::Component {
  IM_COMPONENT(Host)
 public:
  long long ticks = 0;
};

class Ticker : public eng::Component {
  IM_COMPONENT(Ticker)
 public:
  long long ticks = 0;
  void Update() override { ++ticks; }
};

eng::Routine WaitLong() { co_await eng::WaitSeconds{1e6f}; }

eng::Routine TickEveryFrame(long long* ticks) {
  for (;;) {
    ++*ticks;
    co_await eng::WaitFrame{};
  }
}

// A scene of kCount objects; fill decides what each object runs.
using Fill = std::function<void(eng::GameObject*)>;

// One world at a time: builds it, settles it, times kFramesPerSide frames, tears it down.
double FrameNs(const Fill& fill) {
  auto w = NewWorld();
  for (int i = 0; i < kCount; ++i) fill(w->CreateObject("Unit" + std::to_string(i)));
  for (int i = 0; i < 3; ++i) w->Frame(kFrame);  // starts done, buffers grown
  const auto t0 = Clock::now();
  for (int i = 0; i < kFramesPerSide; ++i) w->Frame(kFrame);
  return NsSince(t0) / kFramesPerSide;
}

// Runs the sides in turn (rotating which goes first) and reports ns per frame for each.
std::vector<double> CompareFrames(benchmark::State& state, const std::vector<Fill>& sides) {
  std::vector<double> total(sides.size(), 0);
  size_t first = 0;
  for (auto _ : state) {
    double iter = 0;
    for (size_t k = 0; k < sides.size(); ++k) {
      const size_t s = (first + k) % sides.size();
      const double ns = FrameNs(sides[s]);
      total[s] += ns;
      iter += ns * kFramesPerSide;
    }
    first = (first + 1) % sides.size();
    state.SetIterationTime(iter / 1e9);
  }
  for (auto& t : total) t /= static_cast<double>(state.iterations());
  return total;
}

void BM_WaitingRoutines(benchmark::State& state) {
  const auto ns = CompareFrames(state, {
      [](eng::GameObject* o) { o->AddComponent<Host>(); },
      [](eng::GameObject* o) { o->AddComponent<Host>()->StartRoutine(WaitLong()); },
  });
  state.counters["idle_frame_us"] = ns[0] / 1e3;
  state.counters["waiting_frame_us"] = ns[1] / 1e3;
  state.counters["ratio"] = ns[0] > 0 ? ns[1] / ns[0] : 0;
}

void BM_ResumedRoutines(benchmark::State& state) {
  const auto ns = CompareFrames(state, {
      [](eng::GameObject* o) { o->AddComponent<Host>(); },
      [](eng::GameObject* o) { o->AddComponent<Ticker>(); },
      [](eng::GameObject* o) {
        auto* h = o->AddComponent<Host>();
        h->StartRoutine(TickEveryFrame(&h->ticks));
      },
  });
  state.counters["idle_frame_us"] = ns[0] / 1e3;
  state.counters["updates_frame_us"] = ns[1] / 1e3;
  state.counters["routines_frame_us"] = ns[2] / 1e3;
  state.counters["ns_per_resume"] = (ns[2] - ns[0]) / kCount;
  state.counters["ns_per_update"] = (ns[1] - ns[0]) / kCount;
  state.counters["ratio_vs_updates"] = ns[1] - ns[0] > 0 ? (ns[2] - ns[0]) / (ns[1] - ns[0]) : 0;
  state.counters["ratio_vs_idle"] = ns[0] > 0 ? ns[2] / ns[0] : 0;
}

// ---- copying ----

// What a list row carries: labels and icons it points at, and a link to its manager.
class RowParts : public eng::Component {
  IM_COMPONENT(RowParts)
 public:
  eng::ObjRef self, manager;
  std::vector<eng::ObjRef> parts;
  std::string text = "Building 1";
  int level = 0;
};

// Root, three children, two grandchildren each: 10 objects, one RowParts on each.
eng::GameObject* BuildRow(eng::World& w, eng::GameObject* manager) {
  eng::GameObject* root = eng::CreateObject(w, "Row");
  root->size = {600, 120};
  std::vector<eng::ObjRef> parts;
  for (int c = 0; c < 3; ++c) {
    eng::GameObject* child = eng::CreateObject(w, "Part" + std::to_string(c), root);
    parts.emplace_back(child);
    for (int g = 0; g < 2; ++g) parts.emplace_back(eng::CreateObject(w, "Label" + std::to_string(g), child));
  }
  std::vector<eng::GameObject*> all{root};
  for (auto& p : parts) all.push_back(p.get());
  for (eng::GameObject* o : all) {
    auto* r = o->AddComponent<RowParts>();
    r->self = o;
    r->manager = manager;
  }
  root->GetComponent<RowParts>()->parts = parts;
  return root;
}

void BM_InstantiateTree(benchmark::State& state) {
  auto w = NewWorld();
  eng::GameObject* manager = w->CreateObject("BuildingMgr");
  eng::GameObject* tmpl = BuildRow(*w, manager);
  double copyNs = 0, buildNs = 0;
  bool copyFirst = false;
  int pending = 0;
  for (auto _ : state) {
    copyFirst = !copyFirst;
    for (int side = 0; side < 2; ++side) {
      const bool copy = (side == 0) == copyFirst;
      const auto t0 = Clock::now();
      eng::GameObject* row = copy ? w->Instantiate(tmpl) : BuildRow(*w, manager);
      (copy ? copyNs : buildNs) += NsSince(t0);
      w->Destroy(row);
    }
    if (++pending == 64) {
      state.PauseTiming();
      w->Frame(kFrame);
      pending = 0;
      state.ResumeTiming();
    }
  }
  const double n = static_cast<double>(state.iterations());
  state.counters["instantiate_us"] = copyNs / n / 1e3;
  state.counters["build_us"] = buildNs / n / 1e3;
  state.counters["ratio"] = buildNs > 0 ? copyNs / buildNs : 0;
}

BENCHMARK(BM_MessageVsVirtual);
BENCHMARK(BM_WaitingRoutines)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ResumedRoutines)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_InstantiateTree)->Unit(benchmark::kMicrosecond);

}  // namespace
