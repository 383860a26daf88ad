// Timed routines: waits in game time, start order, and routines ending with their owner.
#include "platform/routine.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "platform/clock.h"
#include "platform/random.h"
#include "platform/timed_queue.h"
#include "platform/world.h"
#include "support/scene_fixture.h"

namespace {

using Journal = std::vector<std::string>;

class Host : public eng::Component {
  IM_COMPONENT(Host)
};

struct Resume {
  std::string tag;
  uint64_t frame;
  double time;
};
using Resumes = std::vector<Resume>;

void Note(Resumes* out, const std::string& tag) {
  out->push_back({tag, eng::FrameCount(), eng::GameTime()});
}

eng::Routine WaitSecondsOnce(Resumes* out, std::string tag, float seconds) {
  Note(out, tag + " begin");
  co_await eng::WaitSeconds{seconds};
  Note(out, tag);
}

eng::Routine WaitFrames(Resumes* out, std::string tag, int frames) {
  for (int i = 0; i < frames; ++i) {
    co_await eng::WaitFrame{};
    Note(out, tag);
  }
}

eng::Routine WaitFlag(Resumes* out, std::string tag, const bool* flag) {
  co_await eng::WaitUntil{[flag] { return *flag; }};
  Note(out, tag);
}

eng::Routine WaitFrameCount(Resumes* out, std::string tag, uint64_t frame) {
  co_await eng::WaitUntil{[frame] { return eng::FrameCount() >= frame; }};
  Note(out, tag);
}

eng::Routine LoopUntilFrame(Resumes* out, std::string tag, uint64_t frame) {
  while (eng::FrameCount() < frame) co_await eng::WaitFrame{};
  Note(out, tag);
}

// Counts frames for as long as it lives; its frame's destruction is seen through alive.
eng::Routine Forever(int* ticks, int* alive) {
  struct Alive {
    int* n;
    ~Alive() { --*n; }
  } guard{alive};
  ++*alive;
  for (;;) {
    co_await eng::WaitFrame{};
    ++*ticks;
  }
}

std::vector<std::string> Tags(const Resumes& r) {
  std::vector<std::string> out;
  for (auto& x : r) out.push_back(x.tag);
  return out;
}

class RoutineTest : public imtest::SceneFixture {
 protected:
  Host* NewHost(const char* name = "Host") { return eng::CreateObject(world(), name)->AddComponent<Host>(); }
};

TEST_F(RoutineTest, WaitSecondsResumesAtFirstFrameWhoseTimeReachesTheDueTime) {
  struct Case {
    float seconds;
    uint64_t frames;  // at 1/60 s per frame
  };
  const Case cases[] = {{1.0f, 60}, {0.5f, 30}, {0.25f, 15}, {0.1f, 6},  {2.0f, 120},
                        {1.0f / 60, 1}, {0.01f, 1}, {0.0f, 1}, {-1.0f, 1}, {0.05f, 3}};
  Host* host = NewHost();
  RunFrames(7);  // not at time zero
  for (const Case& c : cases) {
    Resumes out;
    const uint64_t startFrame = eng::FrameCount();
    const double start = time();
    host->StartRoutine(WaitSecondsOnce(&out, "done", c.seconds));
    RunFrames(static_cast<int>(c.frames) + 2);
    ASSERT_EQ(out.size(), 2u) << c.seconds;
    const Resume& r = out[1];
    EXPECT_EQ(r.frame - startFrame, c.frames) << c.seconds;
    if (c.seconds > 0) {
      EXPECT_GE(r.time, start + c.seconds - 1e-9) << c.seconds;
      EXPECT_LT(r.time - imtest::kFrameStep, start + c.seconds) << c.seconds;
    }
  }
}

TEST_F(RoutineTest, StartRunsAtOnceUpToTheFirstWait) {
  Host* host = NewHost();
  Resumes out;
  host->StartRoutine(WaitSecondsOnce(&out, "done", 1));
  ASSERT_EQ(Tags(out), (std::vector<std::string>{"done begin"}));
  EXPECT_EQ(out[0].frame, 0u);  // before any frame ran
  EXPECT_EQ(host->RoutineCount(), 1u);

  // A routine that never waits is over when StartRoutine returns.
  auto noWait = [](Resumes* o) -> eng::Routine {
    Note(o, "whole");
    co_return;
  };
  host->StartRoutine(noWait(&out));
  EXPECT_EQ(out.back().tag, "whole");
  EXPECT_EQ(host->RoutineCount(), 1u);
  EXPECT_EQ(world().scheduler().Pending(), 1u);
}

TEST_F(RoutineTest, WaitFrameResumesOncePerFrameEvenWhenStartedByARoutine) {
  Host* host = NewHost();
  Resumes out;
  host->StartRoutine(WaitFrames(&out, "a", 3));
  RunFrames(5);
  ASSERT_EQ(out.size(), 3u);
  for (size_t i = 0; i < 3; ++i) EXPECT_EQ(out[i].frame, i + 1);

  // Started from a routine in the routine phase of frame N: first resumed in frame N + 1.
  out.clear();
  auto starter = [](Host* h, Resumes* o) -> eng::Routine {
    co_await eng::WaitFrame{};
    Note(o, "starter");
    h->StartRoutine(WaitFrames(o, "child", 1));
  };
  host->StartRoutine(starter(host, &out));
  RunFrames(3);
  ASSERT_EQ(out.size(), 2u);
  EXPECT_EQ(out[1].tag, "child");
  EXPECT_EQ(out[1].frame, out[0].frame + 1);
}

TEST_F(RoutineTest, WaitUntilResumesInTheFirstFrameTheConditionHolds) {
  Host* host = NewHost();
  Resumes out;
  bool flag = false;
  host->StartRoutine(WaitFlag(&out, "flag", &flag));
  RunFrames(4);
  EXPECT_TRUE(out.empty());
  flag = true;
  RunFrames(1);
  ASSERT_EQ(out.size(), 1u);
  EXPECT_EQ(out[0].frame, 5u);

  // Already true: no wait at all.
  out.clear();
  host->StartRoutine(WaitFlag(&out, "at once", &flag));
  ASSERT_EQ(out.size(), 1u);
  EXPECT_EQ(out[0].frame, 5u);
  EXPECT_EQ(world().scheduler().Pending(), 0u);
}

TEST_F(RoutineTest, RoutinesDueInTheSameFrameResumeInStartOrder) {
  Host* host = NewHost();
  Resumes out;
  // Each kind of wait, started in the opposite of the order the scheduler collects them,
  // and two timed waits whose due times are the reverse of their start order.
  host->StartRoutine(WaitFrameCount(&out, "until", 30));
  host->StartRoutine(LoopUntilFrame(&out, "frame", 30));
  host->StartRoutine(WaitSecondsOnce(&out, "timed 0.50", 0.5f));
  host->StartRoutine(WaitSecondsOnce(&out, "timed 0.49", 0.49f));
  out.clear();
  RunFrames(30);
  EXPECT_EQ(Tags(out), (std::vector<std::string>{"until", "frame", "timed 0.50", "timed 0.49"}));
  for (auto& r : out) EXPECT_EQ(r.frame, 30u) << r.tag;
}

TEST_F(RoutineTest, RoutineEndsWithItsComponent) {
  struct Case {
    const char* what;
    std::function<void(eng::GameObject*, Host*)> act;
    int ticks;  // after the act and three more frames; 2 before it
  };
  const Case cases[] = {
      // Deferred: the routine still runs in the frame of the request.
      {"object destroyed", [this](eng::GameObject* o, Host*) { eng::DestroyObject(o); }, 3},
      {"parent destroyed", [this](eng::GameObject* o, Host*) { eng::DestroyObject(o->parent()); }, 3},
      {"scene unloaded", [this](eng::GameObject*, Host*) { eng::LoadScene("Next"); }, 3},
      {"object deactivated", [](eng::GameObject* o, Host*) { o->SetActive(false); }, 2},
      {"parent deactivated", [](eng::GameObject* o, Host*) { o->parent()->SetActive(false); }, 2},
      // Switching the component off leaves its routines running.
      {"component switched off", [](eng::GameObject*, Host* h) { h->SetEnabled(false); }, 5},
  };
  RegisterScene("Level", [](eng::World&) {});
  RegisterScene("Next", [](eng::World&) {});
  for (const Case& c : cases) {
    LoadSceneNow("Level");
    eng::GameObject* parent = eng::CreateObject(world(), "Parent");
    eng::GameObject* obj = eng::CreateObject(world(), "Owner", parent);
    Host* host = obj->AddComponent<Host>();
    int ticks = 0, alive = 0;
    host->StartRoutine(Forever(&ticks, &alive));
    RunFrames(2);
    ASSERT_EQ(ticks, 2);
    c.act(obj, host);
    RunFrames(3);
    EXPECT_EQ(ticks, c.ticks) << c.what;
    const bool ends = c.ticks < 5;
    EXPECT_EQ(alive, ends ? 0 : 1) << c.what << ": the routine's frame";
    EXPECT_EQ(world().scheduler().Pending(), ends ? 0u : 1u) << c.what;
    LoadSceneNow("Level");
    EXPECT_EQ(alive, 0) << c.what;
  }
}

TEST_F(RoutineTest, RoutineThatDeactivatesItsOwnObjectStopsAtItsNextWait) {
  eng::GameObject* obj = eng::CreateObject(world(), "Owner");
  Host* host = obj->AddComponent<Host>();
  Journal out;
  auto selfStop = [](eng::GameObject* o, Journal* j) -> eng::Routine {
    co_await eng::WaitFrame{};
    o->SetActive(false);
    j->push_back("after SetActive");  // runs: the routine goes on to its next wait
    co_await eng::WaitFrame{};
    j->push_back("never");
  };
  host->StartRoutine(selfStop(obj, &out));
  RunFrames(4);
  EXPECT_EQ(out, (Journal{"after SetActive"}));
  EXPECT_EQ(host->RoutineCount(), 0u);
  EXPECT_EQ(world().scheduler().Pending(), 0u);
  obj->SetActive(true);
  RunFrames(2);
  EXPECT_EQ(out.size(), 1u);
}

// The waiting routines' queue: pops come out earliest first through pushes and pops
// interleaved as the scheduler makes them (equal times, sizes past several levels).
TEST(TimedQueue, PopsInDueOrderThroughInterleavedPushes) {
  eng::TimedQueue q;
  std::vector<double> reference;
  eng::Random rng(7);
  double now = 0;
  auto push = [&](double due) {
    q.push({due, nullptr});
    reference.push_back(due);
  };
  for (int i = 0; i < 300; ++i) push(std::floor(rng.Range(0.0f, 20.0f)) * 0.25);
  for (int round = 0; round < 600; ++round) {
    ASSERT_FALSE(q.empty());
    const auto earliest = std::min_element(reference.begin(), reference.end());
    ASSERT_EQ(q.top().due, *earliest) << "round " << round;
    now = *earliest;
    reference.erase(earliest);
    q.pop();
    if (round % 3 != 2) push(now + std::floor(rng.Range(0.0f, 8.0f)) * 0.25);
  }
  ASSERT_EQ(q.size(), reference.size());
}

}  // namespace
