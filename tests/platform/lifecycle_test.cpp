// Hook order: created, enabled, started before the first update, per frame, per physics step,
// disabled, destroyed; trigger contacts and focus changes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/widgets/box_trigger.h"
#include "platform/world.h"
#include "support/hook_probe.h"
#include "support/scene_fixture.h"

namespace {

using imtest::HookProbe;
using imtest::Journal;

class LifecycleTest : public imtest::SceneFixture {
 protected:
  HookProbe* Probe(eng::GameObject* obj, const char* label = "") {
    auto* p = obj->AddComponent<HookProbe>(&journal, label);
    p->noteFrames = notingFrames;
    return p;
  }
  // Journal entries since the last call.
  Journal Take() {
    Journal out;
    out.swap(journal);
    return out;
  }
  Journal journal;
  bool notingFrames = false;
};

TEST_F(LifecycleTest, SceneObjectsWakeAfterTheWholeSceneIsBuiltThenStartBeforeTheirFirstUpdate) {
  notingFrames = true;
  eng::GameObject* foundInAwake = nullptr;
  RegisterScene("Level", [&](eng::World& w) {
    eng::GameObject* a = eng::CreateObject(w, "A");
    Probe(a, "A1")->react = [&](HookProbe&, std::string_view hook) {
      if (hook == "Awake") foundInAwake = eng::FindObject(w, "B");  // built after A
    };
    Probe(a, "A2");
    Probe(eng::CreateObject(w, "B", a), "B");
    EXPECT_TRUE(journal.empty()) << "no hook while the scene is built";
  });
  LoadSceneNow("Level");
  EXPECT_NE(foundInAwake, nullptr);
  EXPECT_EQ(Take(), (Journal{"A1.Awake", "A1.OnEnable", "A2.Awake", "A2.OnEnable", "B.Awake",
                             "B.OnEnable"}));
  RunFrames(2);
  // No physics step in the first 1/60 s; the second frame has one, before the updates.
  EXPECT_EQ(Take(), (Journal{"A1.Start", "A2.Start", "B.Start", "A1.Update", "A2.Update", "B.Update",
                             "A1.FixedUpdate", "A2.FixedUpdate", "B.FixedUpdate", "A1.Update",
                             "A2.Update", "B.Update"}));
}

TEST_F(LifecycleTest, RuntimeCopyWakesAtOnceAndStartsInTheNextFrame) {
  notingFrames = true;
  eng::GameObject* tmpl = eng::CreateObject(world(), "Template");
  tmpl->SetActive(false);
  Probe(tmpl, "T");
  eng::GameObject* spawner = eng::CreateObject(world(), "Spawner");
  HookProbe* s = Probe(spawner, "S");
  eng::GameObject* copy = nullptr;
  s->react = [&](HookProbe&, std::string_view hook) {
    if (hook != "Update" || copy) return;
    copy = eng::Instantiate(tmpl);
    copy->SetActive(true);
  };
  EXPECT_EQ(Take(), (Journal{"S.Awake", "S.OnEnable"}));  // the inactive template sleeps
  RunFrames(1);
  EXPECT_EQ(Take(), (Journal{"S.Start", "S.Update", "T.Awake", "T.OnEnable"}));
  RunFrames(1);
  // The copy's first frame: no physics step for it before it started.
  EXPECT_EQ(Take(), (Journal{"S.FixedUpdate", "T.Start", "S.Update", "T.Update"}));
}

TEST_F(LifecycleTest, InactiveObjectWakesOnActivationAndStartsOnlyOnce) {
  eng::GameObject* panel = nullptr;
  RegisterScene("Level", [&](eng::World& w) {
    panel = eng::CreateObject(w, "Panel");
    panel->SetActive(false);
    Probe(panel);
    Probe(eng::CreateObject(w, "Row", panel));
  });
  LoadSceneNow("Level");
  RunFrames(3);
  EXPECT_TRUE(Take().empty());

  panel->SetActive(true);
  EXPECT_EQ(Take(), (Journal{"Panel.Awake", "Panel.OnEnable", "Row.Awake", "Row.OnEnable"}));
  RunFrames(1);
  EXPECT_EQ(Take(), (Journal{"Panel.Start", "Row.Start"}));

  panel->SetActive(false);
  EXPECT_EQ(Take(), (Journal{"Panel.OnDisable", "Row.OnDisable"}));
  const int updates = panel->GetComponent<HookProbe>()->updates;
  RunFrames(3);
  EXPECT_EQ(panel->GetComponent<HookProbe>()->updates, updates);

  panel->SetActive(true);
  RunFrames(1);
  EXPECT_EQ(Take(), (Journal{"Panel.OnEnable", "Row.OnEnable"}));
  EXPECT_EQ(panel->GetComponent<HookProbe>()->updates, updates + 1);

  // A row switched off on its own stays off while its parent comes and goes.
  eng::GameObject* row = panel->child(0);
  row->SetActive(false);
  panel->SetActive(false);
  panel->SetActive(true);
  EXPECT_EQ(Take(), (Journal{"Row.OnDisable", "Panel.OnDisable", "Panel.OnEnable"}));
  EXPECT_FALSE(row->activeInHierarchy());
}

TEST_F(LifecycleTest, SwitchedOffComponentWakesButStartsWhenFirstSwitchedOn) {
  HookProbe* probe = nullptr;
  RegisterScene("Level", [&](eng::World& w) {
    probe = Probe(eng::CreateObject(w, "Timer"));
    probe->SetEnabled(false);
  });
  LoadSceneNow("Level");
  RunFrames(3);
  EXPECT_EQ(Take(), (Journal{"Timer.Awake"}));
  EXPECT_EQ(probe->updates, 0);
  EXPECT_EQ(probe->fixedUpdates, 0);

  probe->SetEnabled(true);
  RunFrames(1);
  probe->SetEnabled(false);
  probe->SetEnabled(true);
  RunFrames(1);
  EXPECT_EQ(Take(), (Journal{"Timer.OnEnable", "Timer.Start", "Timer.OnDisable", "Timer.OnEnable"}));
  EXPECT_EQ(probe->updates, 2);
}

TEST_F(LifecycleTest, ComponentAddedToALiveObjectWakesAtOnce) {
  eng::GameObject* obj = eng::CreateObject(world(), "Live");
  Probe(obj);
  EXPECT_EQ(Take(), (Journal{"Live.Awake", "Live.OnEnable"}));
  eng::GameObject* off = eng::CreateObject(world(), "Off");
  off->SetActive(false);
  Probe(off);
  EXPECT_TRUE(Take().empty());
}

TEST_F(LifecycleTest, UpdatesRunInWakeOrderAlsoAfterSomeAreDestroyed) {
  notingFrames = true;
  std::vector<eng::GameObject*> objs;
  for (int i = 0; i < 100; ++i) {
    objs.push_back(eng::CreateObject(world(), "O" + std::to_string(i)));
    Probe(objs.back())->noteFrames = false;
  }
  RunFrames(1);
  // Destroy most of them so that the update list gets compacted.
  for (int i = 0; i < 100; ++i)
    if (i % 10 != 3) eng::DestroyObject(objs[static_cast<size_t>(i)]);
  RunFrames(1);
  for (int i = 3; i < 100; i += 10) objs[static_cast<size_t>(i)]->GetComponent<HookProbe>()->noteFrames = true;
  Probe(eng::CreateObject(world(), "Late"));
  Take();
  RunFrames(2);
  Journal updates;
  for (auto& line : Take())
    if (line.ends_with(".Update")) updates.push_back(line);
  Journal want;
  for (int frame = 0; frame < 2; ++frame) {
    for (int i = 3; i < 100; i += 10) want.push_back("O" + std::to_string(i) + ".Update");
    want.push_back("Late.Update");
  }
  EXPECT_EQ(updates, want);
}

// The frame visits only the updaters that are switched on, and one switched back on takes
// its old place: the order is the order they woke, whatever order they come back in. One
// switched on by an earlier update runs in the same frame.
TEST_F(LifecycleTest, SwitchedOffUpdatersAreNotVisitedAndComeBackInTheirPlace) {
  notingFrames = true;
  const size_t before = world().UpdaterCount();
  HookProbe* a = Probe(eng::CreateObject(world(), "A"), "A");
  HookProbe* b = Probe(eng::CreateObject(world(), "B"), "B");
  eng::GameObject* c = eng::CreateObject(world(), "C");
  Probe(c, "C");
  RunFrames(1);
  b->SetEnabled(false);
  c->SetActive(false);
  for (int i = 0; i < 200; ++i) {
    eng::GameObject* asleep = eng::CreateObject(world(), "Asleep");
    asleep->SetActive(false);
    Probe(asleep)->SetEnabled(i % 2 == 0);
  }
  EXPECT_EQ(world().UpdaterCount(), before + 1);
  auto updates = [&] {
    Journal out;
    for (auto& line : Take())
      if (line.ends_with(".Update")) out.push_back(line);
    return out;
  };
  Take();
  RunFrames(1);
  EXPECT_EQ(updates(), (Journal{"A.Update"}));
  c->SetActive(true);
  b->SetEnabled(true);
  RunFrames(1);
  EXPECT_EQ(updates(), (Journal{"A.Update", "B.Update", "C.Update"}));
  c->SetActive(false);
  a->react = [&](HookProbe&, std::string_view hook) {
    if (hook == "Update") c->SetActive(true);
  };
  RunFrames(1);
  EXPECT_EQ(updates(), (Journal{"A.Update", "B.Update", "C.Update"}));
  EXPECT_EQ(world().UpdaterCount(), before + 3);
}

eng::Routine UpdatingAgainNextFrame(eng::Component* c) {
  co_await eng::WaitFrame{};
  c->SetUpdating(true);
}

// A component can leave the updates and stay enabled (a unit digging): it is not visited,
// its routines run on, being switched off and on does not bring it back, and once back it
// updates in its old place. A copy of it updates.
TEST_F(LifecycleTest, AComponentOutOfTheUpdatesStaysEnabledWithItsRoutinesAndComesBackInItsPlace) {
  notingFrames = true;
  const size_t before = world().UpdaterCount();
  Probe(eng::CreateObject(world(), "A"), "A");
  HookProbe* b = Probe(eng::CreateObject(world(), "B"), "B");
  HookProbe* c = Probe(eng::CreateObject(world(), "C"), "C");
  RunFrames(1);
  auto updates = [&] {
    Journal out;
    for (auto& line : Take())
      if (line.ends_with(".Update")) out.push_back(line);
    return out;
  };
  Take();
  b->react = [](HookProbe& self, std::string_view hook) {
    if (hook == "Update") self.SetUpdating(false);  // in its own update
  };
  c->SetUpdating(false);
  RunFrames(1);
  EXPECT_EQ(updates(), (Journal{"A.Update", "B.Update"}));
  b->react = nullptr;
  c->SetEnabled(false);
  c->SetEnabled(true);
  RunFrames(1);
  EXPECT_EQ(updates(), (Journal{"A.Update"}));
  EXPECT_EQ(world().UpdaterCount(), before + 1);
  EXPECT_TRUE(b->enabled() && c->enabled());
  b->StartRoutine(UpdatingAgainNextFrame(b));
  RunFrames(1);  // the routine runs after this frame's updates
  EXPECT_EQ(updates(), (Journal{"A.Update"}));
  c->SetUpdating(true);
  RunFrames(1);
  EXPECT_EQ(updates(), (Journal{"A.Update", "B.Update", "C.Update"}));
  c->SetUpdating(false);
  eng::GameObject* copy = eng::Instantiate(c->gameObject());
  EXPECT_TRUE(copy->GetComponent<HookProbe>()->updating());
  RunFrames(1);
  EXPECT_EQ(updates(), (Journal{"A.Update", "B.Update", "C.Update"}));  // the last is the copy's
}

TEST_F(LifecycleTest, HookThatAddsChildrenOrComponentsDuringActivation) {
  eng::GameObject* list = eng::CreateObject(world(), "List");
  list->SetActive(false);
  for (int i = 0; i < 3; ++i) Probe(eng::CreateObject(world(), "Row" + std::to_string(i), list));
  HookProbe* filler = Probe(list);
  int added = 0;
  filler->react = [&](HookProbe& p, std::string_view hook) {
    if (hook != "OnEnable" || added) return;
    ++added;
    // Enough new children and components to move both vectors in memory.
    for (int i = 0; i < 20; ++i) Probe(eng::CreateObject(world(), "Extra" + std::to_string(i), p.gameObject()));
    for (int i = 0; i < 20; ++i) p.gameObject()->AddComponent<HookProbe>();
  };
  list->SetActive(true);
  for (auto& ch : list->children()) EXPECT_TRUE(ch->activeInHierarchy()) << ch->name;
  Journal woke;
  for (auto& line : Take())
    if (line.ends_with(".OnEnable")) woke.push_back(line);
  ASSERT_EQ(woke.size(), 1u + 20 + 3);
  EXPECT_EQ(woke.back(), "Row2.OnEnable");
}

TEST_F(LifecycleTest, HookThatDeactivatesItsOwnObjectKeepsTheChildrenAsleep) {
  eng::GameObject* popup = eng::CreateObject(world(), "Popup");
  popup->SetActive(false);
  Probe(popup)->react = [](HookProbe& p, std::string_view hook) {
    if (hook == "OnEnable") p.gameObject()->SetActive(false);  // not allowed to open yet
  };
  eng::GameObject* body = eng::CreateObject(world(), "Body", popup);
  Probe(body);
  popup->SetActive(true);
  EXPECT_FALSE(popup->activeInHierarchy());
  EXPECT_FALSE(body->activeInHierarchy());
  EXPECT_EQ(Take(), (Journal{"Popup.Awake", "Popup.OnEnable", "Popup.OnDisable"}));
}

TEST_F(LifecycleTest, PhysicsStepsEvery20MillisecondsOfGameTime) {
  HookProbe* probe = Probe(eng::CreateObject(world(), "Body"));
  struct Case {
    int frames;
    int steps;
  };
  // From a fresh world: steps = floor(frames / 60 / 0.02).
  const Case cases[] = {{1, 0}, {2, 1}, {3, 2}, {6, 5}, {60, 50}, {600, 500}, {6000, 5000}};
  int done = 0;
  for (const Case& c : cases) {
    RunFrames(c.frames - done);
    done = c.frames;
    EXPECT_EQ(probe->fixedUpdates, c.steps) << c.frames << " frames";
  }
}

TEST_F(LifecycleTest, LongFrameRunsAtMostTenStepsAndKeepsAPartialStep) {
  HookProbe* probe = Probe(eng::CreateObject(world(), "Body"));
  world().Frame(0.06f);  // three whole steps, run before the probe started
  EXPECT_EQ(probe->fixedUpdates, 0);
  world().Frame(0.21f);  // ten and a half steps due: ten run, the half is kept
  EXPECT_EQ(probe->fixedUpdates, 10);
  world().Frame(0.01f);
  EXPECT_EQ(probe->fixedUpdates, 11);
  world().Frame(5.0f);  // a stall: the backlog beyond ten steps is dropped
  EXPECT_EQ(probe->fixedUpdates, 21);
  world().Frame(0.019f);
  EXPECT_EQ(probe->fixedUpdates, 21);
}

class TriggerTest : public LifecycleTest {
 protected:
  eng::GameObject* Box(const char* name, float x) {
    eng::GameObject* o = eng::CreateObject(world(), name);
    o->localPosition = {x, 0, 0};
    o->AddComponent<eng::BoxTrigger2D>()->boxSize = {50, 50};
    Probe(o);
    return o;
  }
  Journal Contacts() {
    Journal out;
    for (auto& line : Take())
      if (line.find(".Enter:") != std::string::npos) out.push_back(line);
    return out;
  }
};

TEST_F(TriggerTest, EnterOncePerOverlapStart) {
  eng::GameObject* a = Box("A", 0);
  eng::GameObject* b = Box("B", 200);
  RunFrames(3);
  EXPECT_TRUE(Contacts().empty());

  b->localPosition.x = 50;  // edges touch
  RunFrames(10);
  EXPECT_EQ(Contacts(), (Journal{"A.Enter:B", "B.Enter:A"}));

  b->localPosition.x = 51;
  RunFrames(2);
  b->localPosition.x = 20;
  RunFrames(2);
  EXPECT_EQ(Contacts(), (Journal{"A.Enter:B", "B.Enter:A"}));

  // Still touching while the two swap places in the tree: no new contact.
  a->SetParent(eng::CreateObject(world(), "Layer"));  // A now comes after B
  RunFrames(3);
  EXPECT_TRUE(Contacts().empty());

  // A switched-off component hears nothing; the other side still does.
  b->localPosition.x = 200;
  RunFrames(2);
  a->GetComponent<HookProbe>()->SetEnabled(false);
  b->localPosition.x = 0;
  RunFrames(2);
  EXPECT_EQ(Contacts(), (Journal{"B.Enter:A"}));
}

TEST_F(TriggerTest, ObjectThatReplacesADestroyedOneGetsItsOwnContact) {
  // What the mini game does: the touching monster goes, a new one spawns on the same spot.
  Box("Goal", 0);
  eng::GameObject* first = Box("Monster", 10);
  RunFrames(3);
  ASSERT_EQ(Contacts().size(), 2u);
  for (int round = 0; round < 5; ++round) {
    eng::DestroyObject(first);
    world().Frame(0.001f);  // too short for a physics step: the contact is still on record
    first = Box("Monster", 10);
    RunFrames(3);
    EXPECT_EQ(Contacts(), (Journal{"Goal.Enter:Monster", "Monster.Enter:Goal"})) << round;
  }
}

TEST_F(LifecycleTest, FocusChangesReachActiveEnabledComponentsInOrder) {
  Probe(eng::CreateObject(world(), "On"));
  eng::GameObject* hidden = eng::CreateObject(world(), "Hidden");
  Probe(hidden);
  hidden->SetActive(false);
  Probe(eng::CreateObject(world(), "Off"))->SetEnabled(false);
  RunFrames(1);
  Take();
  world().QueueFocus(false);
  world().QueueFocus(true);
  EXPECT_TRUE(journal.empty());
  RunFrames(1);
  EXPECT_EQ(Take(), (Journal{"On.Blur", "On.Focus"}));
}

}  // namespace
