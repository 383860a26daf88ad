/*
 * Runs small movement, trigger and lifetime components in an empty scene and checks where objects
 * are, when they vanish and which messages they send. The fixture creates one Recorder that the
 * movers and the sensor name as their target, so its counters show what was sent. Each test builds
 * objects, sets their fields, lets time run and compares. An ObjRef kept on the side turns false
 * once its object is gone, so removal can be checked without touching a dead pointer.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/widgets/auto_destroy.h"
#include "platform/widgets/auto_move.h"
#include "field/auto_rotate_obj.h"
#include "platform/widgets/float_fx.h"
#include "field/move_loop.h"
#include "platform/widgets/trigger_send_message.h"
#include "platform/message.h"
#include "platform/widgets/box_trigger.h"
#include "platform/widgets/image.h"
#include "platform/widgets/label.h"
#include "support/scene_fixture.h"

namespace {

// Counts the messages an object receives.
class Recorder : public eng::Component {
  IM_COMPONENT(Recorder)
 public:
  int hits = 0, arrivals = 0, stops = 0;
  bool moverAliveAtArrival = false;
  eng::ObjRef mover;
  void Hit() { ++hits; }
  void Arrived() {
    ++arrivals;
    // Sampled while the message is being handled, because a mover that removes itself may be gone
    // by the time the test looks.
    moverAliveAtArrival = mover && !mover->destroyPending();
  }
  void StopMove() { ++stops; }
  const eng::MessageTable* Messages() const override {
    static const eng::MessageTable t{eng::Msg("Hit", &Recorder::Hit), eng::Msg("Arrived", &Recorder::Arrived),
                                     eng::Msg("StopMove", &Recorder::StopMove)};
    return &t;
  }
};

class FieldActorsTest : public imtest::SceneFixture {
 protected:
  FieldActorsTest() {
    RegisterScene("Empty", [](eng::World&) {});
    LoadSceneNow("Empty");
    recorder = eng::CreateObject(world(), "Recorder")->AddComponent<Recorder>();
  }
  Recorder* recorder;
};

TEST_F(FieldActorsTest, AutoMoveArrivesAfterOneOverSpeedUnlessStopped) {
  struct Case {
    const char* name;
    bool stopAtOneSecond;
    bool destroyAtEnd;
  };
  for (const Case& c : {Case{"reports", false, false}, Case{"reports, then goes", false, true},
                        Case{"stopped", true, true}}) {
    SCOPED_TRACE(c.name);
    recorder->arrivals = 0;
    eng::GameObject* o = eng::CreateObject(world(), "Mover");
    auto* m = o->AddComponent<AutoMove>();
    m->_endPos = {100, 0, 0};
    // Speed is the share of the way covered per second, so 0.5 takes 1 / 0.5 = 2 s. The checks
    // below fall at 1.9 s, before arrival, and at 2.05 s, just after it.
    m->_speed = 0.5f;
    m->_isEndSendMessage = true;
    m->_sendTarget = recorder->gameObject();
    m->_sendMessage = "Arrived";
    m->_isEndDestory = c.destroyAtEnd;
    recorder->mover = o;
    const eng::ObjRef ref = o;
    RunSeconds(1.0);
    if (c.stopAtOneSecond) eng::SendMessage(o, "StopMove");
    const float stoppedAt = o->localPosition.x;
    RunSeconds(0.9);
    EXPECT_EQ(recorder->arrivals, 0);
    RunSeconds(0.15);
    // A stop also cancels what belongs to the arrival: five seconds later there is still no
    // message, and the object remains although _isEndDestory is set.
    if (c.stopAtOneSecond) {
      RunSeconds(5);
      EXPECT_EQ(recorder->arrivals, 0);
      ASSERT_TRUE(ref);
      EXPECT_EQ(o->localPosition.x, stoppedAt);
      eng::DestroyObject(o);
      RunFrames(1);
      continue;
    }
    EXPECT_EQ(recorder->arrivals, 1);
    EXPECT_TRUE(recorder->moverAliveAtArrival);  // the message goes out before the removal
    EXPECT_EQ(static_cast<bool>(ref), !c.destroyAtEnd);
    if (ref) {
      EXPECT_EQ(o->localPosition, m->_endPos);
      eng::DestroyObject(o);
      RunFrames(1);
    }
  }
}

TEST_F(FieldActorsTest, AutoMoveCopiedInactiveStartsWherePlaced) {
  eng::GameObject* tpl = eng::CreateObject(world(), "MoverTemplate");
  tpl->SetActive(false);
  auto* m = tpl->AddComponent<AutoMove>();
  m->_isStartPosSpawnPos = true;
  m->_endPos = {0, 100, 0};
  m->_speed = 0.5f;
  eng::GameObject* copy = eng::Instantiate(tpl);
  // Placed while still inactive, so the move starts from here on activation: halfway, at 1 s, x =
  // (40 + 0) / 2 = 20 and y = 50. A start taken at copying would leave x near 0.
  copy->localPosition = {40, 0, 0};
  copy->SetActive(true);
  RunSeconds(1.0);
  EXPECT_NEAR(copy->localPosition.x, 20, 0.5);
  EXPECT_NEAR(copy->localPosition.y, 50, 1.0);
}

TEST_F(FieldActorsTest, MoveLoopPausesAtTheBoundsOnlyWhenTold) {
  struct Case {
    float pause;
    int stillFramesPerBound;
  };
  for (const Case& c : {Case{0, 0}, Case{0.5f, 30}}) {
    SCOPED_TRACE(c.pause);
    eng::GameObject* o = eng::CreateObject(world(), "Walker");
    auto* loop = o->AddComponent<MoveLoop>();
    loop->_minX = -10;
    loop->_maxX = 10;
    loop->_speed = 120;  // two units a frame
    loop->_pauseTime = c.pause;
    RunFrames(1);
    // Frames standing still at each bound, and the turns.
    std::vector<int> pauses;
    int still = 0, turns = 0;
    float last = o->localPosition.x, lastStep = 1;
    for (int f = 0; f < 400; ++f) {
      RunFrames(1);
      const float step = o->localPosition.x - last;
      last = o->localPosition.x;
      // The bound of 10 plus one step of 2: the walker may overshoot by a single frame before it
      // turns.
      EXPECT_LE(std::abs(last), 12.0f);
      if (step == 0) {
        ++still;
        continue;
      }
      // A pause is recorded when movement resumes, so one cut short by the end of the loop is not
      // measured.
      if (still > 0) pauses.push_back(still);
      still = 0;
      if ((step > 0) != (lastStep > 0)) ++turns;
      lastStep = step;
    }
    EXPECT_GE(turns, 8);
    // lastStep starts positive, so a walker that sets out to the left counts one turn with no
    // pause before it; turns - 1 leaves room for that.
    if (c.stillFramesPerBound == 0) EXPECT_TRUE(pauses.empty());
    else EXPECT_GE(pauses.size(), static_cast<size_t>(turns - 1));
    for (int p : pauses) EXPECT_NEAR(p, c.stillFramesPerBound, 1);
    eng::DestroyObject(o);
    RunFrames(1);
  }
}

TEST_F(FieldActorsTest, TriggerReportsEveryContactWhileARemovalIsPending) {
  eng::GameObject* sensor = eng::CreateObject(world(), "Sensor");
  sensor->AddComponent<eng::BoxTrigger2D>();
  auto* t = sensor->AddComponent<TriggerSendMessage>();
  t->_messageTarget = recorder->gameObject();
  t->_message = "Hit";
  t->_isDestroy = true;
  t->_delayDestroyTime = 0.5f;
  // The box sits on a child; the object removed is its parent.
  eng::GameObject* body = eng::CreateObject(world(), "Body");
  // This second Recorder shows that StopMove reaches the body, although the contact was with its
  // child.
  body->AddComponent<Recorder>();
  eng::GameObject* box = eng::CreateObject(world(), "Box", body);
  box->AddComponent<eng::BoxTrigger2D>();
  const eng::ObjRef ref = body;
  auto touch = [&](bool on) {
    box->localPosition = on ? eng::Vec3{0, 0, 0} : eng::Vec3{300, 0, 0};
    RunFrames(2);
  };
  touch(true);
  EXPECT_EQ(recorder->hits, 1);
  EXPECT_EQ(body->GetComponent<Recorder>()->stops, 1);
  touch(false);
  touch(true);  // a second contact while the first removal waits
  EXPECT_EQ(recorder->hits, 2);
  RunSeconds(0.5);
  // Removal has two stages: once the 0.5 s delay is over the body is moved away to (0, 1000, 1000)
  // but still exists, and it is gone by the check 1.1 s later.
  EXPECT_EQ(body->localPosition, (eng::Vec3{0, 1000, 1000}));
  RunSeconds(1.1);
  EXPECT_FALSE(ref);
}

TEST_F(FieldActorsTest, AutoDestroyAndRotation) {
  eng::GameObject* o = eng::CreateObject(world(), "Spinner");
  o->AddComponent<AutoDestroy>()->_delayTime = 1.5f;
  o->AddComponent<AutoRotateObj>();
  const eng::ObjRef ref = o;
  RunSeconds(0.5);
  // 400 degrees a second towards negative angles, kept within one turn.
  EXPECT_NEAR(o->localEuler.z, -200.0f, 8.0f);
  RunSeconds(0.9);
  EXPECT_TRUE(ref);
  // By 1.4 s the object has turned 400 x 1.4 = 560 degrees; less one full turn that is about -200.
  // The removal is due at 1.5 s, between the last two checks of the reference.
  EXPECT_GT(o->localEuler.z, -360.0f);
  RunSeconds(0.2);
  EXPECT_FALSE(ref);
}

TEST_F(FieldActorsTest, FloatFxRisesAndIsGoneFromSightAtTheEndOfItsLife) {
  eng::GameObject* o = eng::CreateObject(world(), "GoldFx");
  auto* label = o->AddComponent<eng::Label>("+5");
  label->color.a = 0.8f;
  eng::GameObject* coin = eng::CreateObject(world(), "Coin", o);
  auto* image = coin->AddComponent<eng::Image>();
  auto* fx = o->AddComponent<FloatFx>();
  fx->_riseSpeed = 60;
  fx->_lifeTime = 1;
  // Outlasts the fade by 0.1 s, so the object can still be examined at 1.0 s, when it has risen 60
  // x 1 = 60 units and both label and child image are transparent.
  o->AddComponent<AutoDestroy>()->_delayTime = 1.1f;
  const eng::ObjRef ref = o;
  RunSeconds(0.3);
  EXPECT_EQ(label->color.a, 0.8f);  // fully shown early on
  RunSeconds(0.7);
  EXPECT_NEAR(o->localPosition.y, 60, 2);
  EXPECT_LT(label->color.a, 0.01f);
  EXPECT_LT(image->color.a, 0.01f);
  RunSeconds(0.2);
  EXPECT_FALSE(ref);
}

}  // namespace
