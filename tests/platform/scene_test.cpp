// Scene switches: deferred to the frame's end, everything goes but the surviving objects,
// whose routines keep running.
#include <gtest/gtest.h>

#include <string>

#include "platform/log.h"
#include "platform/object_ref.h"
#include "platform/world.h"
#include "support/hook_probe.h"
#include "support/scene_fixture.h"

namespace {

using imtest::HookProbe;
using imtest::Journal;

// Marks its object as surviving when it wakes, and counts frames in a routine.
class Keeper : public eng::Component {
  IM_COMPONENT(Keeper)
 public:
  // Must be set before Awake runs, because Awake hands the pointer's value to the routine; the
  // scene's builder sets it right after adding the component.
  int* ticks = nullptr;
  void Awake() override {
    eng::DontDestroyOnLoad(gameObject());
    StartRoutine(Count(ticks));
  }

 private:
  // Static, with the counter passed in, so the routine touches nothing of the component. It never
  // returns: it ends only with its owner.
  static eng::Routine Count(int* n) {
    for (;;) {
      co_await eng::WaitFrame{};
      ++*n;
    }
  }
};

class Counter : public eng::Component {
  IM_COMPONENT(Counter)
 public:
  int* ticks = nullptr;
  // Start comes in the first frame after the scene is built, so the pointer set by the builder is
  // in place by then.
  void Start() override { StartRoutine(Count(ticks)); }

 private:
  static eng::Routine Count(int* n) {
    for (;;) {
      co_await eng::WaitFrame{};
      ++*n;
    }
  }
};

class SceneTest : public imtest::SceneFixture {
 protected:
  SceneTest() {
    RegisterScene("Title", [this](eng::World& w) {
      eng::CreateObject(w, "Keeper")->AddComponent<Keeper>()->ticks = &keeperTicks;
      eng::GameObject* local = eng::CreateObject(w, "Local");
      // Of this scene's objects only Local carries a probe, so the journal says nothing of Keeper
      // or Child.
      local->AddComponent<HookProbe>(&journal);
      local->AddComponent<Counter>()->ticks = &localTicks;
      eng::CreateObject(w, "Child", local);
    });
    RegisterScene("Main", [this](eng::World& w) {
      eng::CreateObject(w, "Fresh")->AddComponent<HookProbe>(&journal);
    });
  }
  Journal journal;
  int keeperTicks = 0, localTicks = 0;
};

TEST_F(SceneTest, SwitchAtFrameEndKeepsOnlySurvivingObjects) {
  LoadSceneNow("Title");
  EXPECT_EQ(activeScene(), "Title");
  RunFrames(3);
  // References rather than raw pointers: they turn false once their object is destroyed, so they
  // can still be asked after the switch.
  const eng::ObjRef keeper = Obj("Keeper"), local = Obj("Local"), child = Obj("Child");
  EXPECT_EQ(keeper->parent(), eng::PersistentRoot());
  // Drops the hooks of the load and the first three frames, leaving only those of the switch.
  journal.clear();

  eng::LoadScene("Main");
  EXPECT_EQ(activeScene(), "Title");  // not before the frame ends
  EXPECT_TRUE(local);
  RunFrames(1);

  EXPECT_EQ(activeScene(), "Main");
  EXPECT_FALSE(local);
  EXPECT_FALSE(child);
  EXPECT_TRUE(keeper);
  EXPECT_NE(eng::FindObject(world(), "Fresh"), nullptr);
  // The old scene is taken down before the new one is built. Fresh.Start is absent, as it waits
  // for the next frame.
  EXPECT_EQ(journal, (Journal{"Local.OnDisable", "Local.OnDestroy", "Fresh.Awake", "Fresh.OnEnable"}));
  EXPECT_TRUE(Logged("Scene loaded: Main"));
  // Keeper and Fresh; the persistent root is not counted.
  EXPECT_EQ(world().ObjectCount(), 2u);

  // The surviving routine goes on; the scene's stopped with its object.
  const int keeperBefore = keeperTicks, localBefore = localTicks;
  RunFrames(5);
  EXPECT_EQ(keeperTicks, keeperBefore + 5);
  EXPECT_EQ(localTicks, localBefore);
  // Only the surviving Keeper's routine still waits.
  EXPECT_EQ(world().scheduler().Pending(), 1u);
}

TEST_F(SceneTest, UnknownSceneLogsAndKeepsTheCurrentOne) {
  LoadSceneNow("Title");
  RunFrames(1);
  const eng::ObjRef local = Obj("Local");
  eng::LoadScene("Nowhere");
  // The request is handled at the frame's end, so the failure shows only after a frame has run.
  RunFrames(1);
  EXPECT_TRUE(Logged("Nowhere"));
  EXPECT_EQ(activeScene(), "Title");
  EXPECT_TRUE(local);
}

TEST_F(SceneTest, ReloadingASceneBuildsItAfresh) {
  LoadSceneNow("Title");
  RunFrames(2);
  // The rebuilt object has the same name, so only a reference to the old one can tell them apart:
  // a search finds Local while this turns false.
  const eng::ObjRef first = Obj("Local");
  eng::LoadScene("Title");
  RunFrames(1);
  ASSERT_NE(eng::FindObject(world(), "Local"), nullptr);
  EXPECT_FALSE(first);
  journal.clear();
  RunFrames(1);
  // Awake and OnEnable came in the frame of the switch, before the journal was cleared, which
  // leaves Start alone for this frame.
  EXPECT_EQ(journal, (Journal{"Local.Start"}));
}

}  // namespace
