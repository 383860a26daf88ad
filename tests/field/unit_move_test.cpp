#include "field/unit_move.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>

#include "field/field_fixture.h"
#include "platform/random.h"
#include "platform/widgets/animator.h"
#include "platform/widgets/object_link.h"
#include "platform/widgets/text3d.h"

namespace {

using imtest::kFrameStep;

class UnitMoveTest : public imtest::FieldFixture {
 protected:
  // A unit that has run its creation, walking out at the given speed.
  UnitMove* Walker(float speed, float digTime = 1.0f) {
    sys->_unitSpeed = speed;
    sys->_unitDigTime = digTime;
    UnitMove* u = Spawn();
    RunFrames(1);
    EXPECT_EQ(u->_unitState, UnitState::GoMine);
    return u;
  }
  static int WalkFrames(float speed) { return static_cast<int>(std::lround(1.0 / (speed * kFrameStep))); }
};

TEST_F(UnitMoveTest, CreationPlacesTheFirstMonsterAndStartsFromHome) {
  UnitMove* u = Walker(0.1f);
  const eng::Vec3 home = FieldPosition(Obj("Home"));
  EXPECT_EQ(u->_homePos, home);
  ASSERT_EQ(MonsterCopies().size(), 1u);
  eng::GameObject* m = u->_targetObj.get();
  ASSERT_NE(m, nullptr);
  EXPECT_EQ(m->tag, "Hero");
  const eng::Vec3 spot = u->_targetPos;
  EXPECT_EQ(FieldPosition(m), (eng::Vec3{spot.x, -0.5f, spot.z}));
  EXPECT_EQ(spot.y, 0.5f);
  // On the ring between 5 and 8 units out.
  const float out = std::max(std::abs(spot.x), std::abs(spot.z));
  EXPECT_GE(out, 5.0f);
  EXPECT_LE(out, 8.0f);
  EXPECT_EQ(m->localEuler.z, spot.x > 0 ? 180.0f : 0.0f);
  EXPECT_EQ(u->gameObject()->localEuler.z, home.x > spot.x ? 180.0f : 0.0f);
  EXPECT_EQ(u->_speed, 0.1f);
  EXPECT_EQ(sys->_stateChange.size(), 1u);
}

TEST_F(UnitMoveTest, AWalkLastsOneOverSpeedWhateverItsLength) {
  struct Case {
    const char* name;
    eng::Vec3 spot;
  };
  for (const Case& c : {Case{"near", {5, 0.5f, 0}}, Case{"far", {-8, 0.5f, -8}}}) {
    SCOPED_TRACE(c.name);
    UnitMove* u = Walker(0.5f);
    u->_targetPos = c.spot;
    const int frames = 1 + FramesUntil(u, UnitState::DigGold);
    EXPECT_NEAR(frames, WalkFrames(0.5f), 1);
    // It ends exactly on the spot, and digging it moves no further.
    EXPECT_EQ(FieldPosition(u->gameObject()), c.spot);
    RunFrames(10);
    EXPECT_EQ(FieldPosition(u->gameObject()), c.spot);
  }
}

TEST_F(UnitMoveTest, StateChangeMidWalkKeepsProgressButNotAStartedDig) {
  UnitMove* u = Walker(0.25f, 3.0f);
  sys->_unitCriRate = -1;  // no dig is critical
  RunFrames(59);           // one second of a four-second walk
  const float progress = u->_i;
  EXPECT_NEAR(progress, 0.25f, 0.01f);
  sys->_unitSpeed = 0.5f;
  sys->_stateChange.Raise();
  EXPECT_EQ(u->_i, progress);
  EXPECT_EQ(u->_speed, 0.5f);
  // The remaining three quarters at the new speed.
  EXPECT_NEAR(FramesUntil(u, UnitState::DigGold), WalkFrames(0.5f) * 3 / 4, 1);

  // A dig that is already waiting keeps the length it started with.
  RunFrames(15);  // past the swing, into the wait
  sys->_unitDigTime = 0.5f;
  sys->_stateChange.Raise();
  EXPECT_EQ(u->_digTime, 0.5f);
  EXPECT_NEAR((15 + FramesUntil(u, UnitState::GoHome)) * kFrameStep, 3.2f, 2 * kFrameStep);
}

TEST_F(UnitMoveTest, ADestroyedUnitIsNoLongerNotified) {
  UnitMove* a = Walker(0.1f);
  Walker(0.1f);
  ASSERT_EQ(sys->_stateChange.size(), 2u);
  eng::DestroyObject(a->gameObject());
  RunFrames(1);
  EXPECT_EQ(sys->_stateChange.size(), 1u);
  sys->_unitSpeed = 0.3f;
  sys->_stateChange.Raise();  // must not reach the destroyed unit
  EXPECT_EQ(Obj("Unit_1")->GetComponent<UnitMove>()->_speed, 0.3f);
}

// The dig's length against the critical rate, at the exact draw the dig will make.
class CriticalDigTest : public UnitMoveTest {
 protected:
  // Runs one dig from its start; the seconds until the unit turns home.
  double DigSeconds(UnitMove* u, float criRate, float digTime) {
    u->StopAllRoutines();  // keep the floating label from drawing in between
    u->_digTime = digTime;
    sys->_unitCriRate = criRate;
    u->_unitState = UnitState::DigGold;
    u->StartRoutine(u->DigAction());
    const double start = time();
    return FramesUntil(u, UnitState::GoHome) < 0 ? -1 : time() - start;
  }
  float NextDraw() {
    eng::Random peek = eng::Rng();
    return peek.Range(0.0f, 100.0f);
  }
};

TEST_F(CriticalDigTest, CriticalWhenTheDrawIsAtMostTheRate) {
  enum class Rate { AtDraw, JustBelowDraw, Fixed };
  struct Case {
    const char* name;
    Rate rate;
    float fixedRate;
    float digTime;
    double expected;  // the swing's 0.2 s and the dig
  };
  const Case cases[] = {
      {"rate equal to the draw: critical", Rate::AtDraw, 0, 3.0f, 0.7},
      {"rate just below the draw: ordinary", Rate::JustBelowDraw, 0, 3.0f, 3.2},
      {"rate 100: always critical", Rate::Fixed, 100, 3.0f, 0.7},
      {"rate above 100: always critical", Rate::Fixed, 250, 3.0f, 0.7},
      {"rate 0 and a draw above 0: ordinary", Rate::Fixed, 0, 2.0f, 2.2},
      {"short dig, critical lasts longer", Rate::AtDraw, 0, 0.3f, 0.7},
      {"short dig, ordinary", Rate::JustBelowDraw, 0, 0.3f, 0.5},
  };
  UnitMove* u = Walker(0.1f);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const float r = NextDraw();
    ASSERT_GT(r, 0.0f);
    const float rate = c.rate == Rate::AtDraw          ? r
                       : c.rate == Rate::JustBelowDraw ? std::nextafter(r, 0.0f)
                                                       : c.fixedRate;
    EXPECT_NEAR(DigSeconds(u, rate, c.digTime), c.expected, 1.5 * kFrameStep);
    EXPECT_EQ(u->_targetObj.get(), nullptr);
    u->RandomTarget();  // a monster for the next case's dig
  }
}

TEST_F(UnitMoveTest, DiggingSwingsBothAndTheMonsterGoesAtTheEnd) {
  UnitMove* u = Walker(1.0f, 1.0f);
  sys->_unitCriRate = -1;
  eng::GameObject* monster = u->_targetObj.get();
  ASSERT_NE(monster, nullptr);
  auto* monsterAnim = monster->GetComponent<eng::ObjectLink>()->at(0)->GetComponent<eng::Animator>();
  ASSERT_NE(FramesUntil(u, UnitState::DigGold), -1);
  EXPECT_EQ(u->_heroAnimator->state, "Attack");
  EXPECT_EQ(monsterAnim->state, "Walk");  // the monster answers after the swing
  RunFrames(13);
  EXPECT_EQ(monsterAnim->state, "Attack");
  ASSERT_NE(FramesUntil(u, UnitState::GoHome), -1);
  RunFrames(1);
  EXPECT_EQ(u->_heroAnimator->state, "Walk");
  EXPECT_TRUE(MonsterCopies().empty());  // none owned on the way home
  EXPECT_EQ(u->gameObject()->localEuler.z, u->_homePos.x > u->_targetPos.x ? 0.0f : 180.0f);
}

TEST_F(UnitMoveTest, ArrivalPaysThenPlacesTheNextMonsterBeforeTheRest) {
  UnitMove* u = Walker(1.0f, 0.5f);
  const int64_t gold = sys->_myGold;
  const float fever = sys->_feverCount;
  ASSERT_NE(FramesUntil(u, UnitState::StateHome), -1);
  EXPECT_EQ(FieldPosition(u->gameObject()), u->_homePos);
  EXPECT_EQ(sys->_myGold, gold + sys->_unitDigGold);
  EXPECT_EQ(sys->_feverCount, fever + sys->_feverCharge);
  EXPECT_EQ(prefs().GetString(keys::kMyGold), std::to_string(sys->_myGold));
  // The next trip's monster already stands at the new spot.
  ASSERT_EQ(MonsterCopies().size(), 1u);
  eng::GameObject* m = u->_targetObj.get();
  ASSERT_NE(m, nullptr);
  EXPECT_EQ(FieldPosition(m), (eng::Vec3{u->_targetPos.x, -0.5f, u->_targetPos.z}));
  // After a rest of 0.1 to 0.3 s it sets out facing that spot.
  const int rest = FramesUntil(u, UnitState::GoMine);
  EXPECT_GE(rest * kFrameStep, 0.1f - kFrameStep);
  EXPECT_LE(rest * kFrameStep, 0.3f + kFrameStep);
  EXPECT_EQ(u->_i, 0.0f);
  EXPECT_EQ(u->gameObject()->localEuler.z, u->_homePos.x > u->_targetPos.x ? 180.0f : 0.0f);
}

TEST_F(UnitMoveTest, GoldLabelShowsAShareOfTheTapGoldAndAtLeastOne) {
  struct Case {
    int64_t tap;
    int64_t lo, hi;
  };
  for (const Case& c : {Case{0, 1, 1}, Case{1, 1, 1}, Case{100, 40, 66}}) {
    SCOPED_TRACE(c.tap);
    sys->_tapGold = c.tap;
    UnitMove* u = Walker(0.1f);
    eng::GameObject* fx = u->_fxGold.get();
    ASSERT_NE(fx, nullptr);
    const std::string text = fx->GetComponent<eng::Text3D>()->text;
    EXPECT_GE(std::stoll(text), c.lo);
    EXPECT_LE(std::stoll(text), c.hi);
    EXPECT_EQ(text.find(','), std::string::npos);
    EXPECT_FALSE(fx->activeSelf());
    RunFrames(60);  // shown after a second, for 0.7 s
    EXPECT_TRUE(fx->activeSelf());
    EXPECT_EQ(fx->localScale.x, u->gameObject()->localEuler.z != 0 ? -1.0f : 1.0f);
    RunFrames(42);
    EXPECT_FALSE(fx->activeSelf());
  }
}

// The templates as the controller spawns them: its copy comes to life and walks out.
class SpawnedByControllerTest : public imtest::FieldFixture {
 protected:
  SpawnedByControllerTest() { controllerOn = true; }
};

TEST_F(SpawnedByControllerTest, TheControllersCopyWalksOut) {
  ASSERT_GE(sys->_unitCount, 1);
  RunSeconds(1.6);  // a first second, then at most 0.5 s
  eng::GameObject* unit = Obj("Unit_0");
  ASSERT_NE(unit, nullptr);
  auto* u = unit->GetComponent<UnitMove>();
  EXPECT_TRUE(u->enabled());
  EXPECT_EQ(u->_unitState, UnitState::GoMine);
  EXPECT_GT(u->_i, 0.0f);
  EXPECT_EQ(u->_speed, sys->_unitSpeed);
  EXPECT_NE(FieldPosition(unit), u->_homePos);
  EXPECT_EQ(MonsterCopies().size(), 1u);
}

// Ten units for five minutes: each owns at most one monster, and no copy is left behind.
TEST_F(UnitMoveTest, MonsterCopiesDoNotAccumulateOverManyTrips) {
  sys->_unitSpeed = 0.5f;
  sys->_unitDigTime = 1.0f;
  sys->_unitCriRate = 20;
  std::vector<UnitMove*> units = SpawnMany(10);
  const int64_t gold = sys->_myGold;
  for (int second = 0; second < 300; ++second) {
    RunFrames(60);
    std::set<eng::GameObject*> owned;
    for (UnitMove* u : units)
      if (eng::GameObject* m = u->_targetObj.get()) owned.insert(m);
    const auto copies = MonsterCopies();
    ASSERT_EQ(std::set<eng::GameObject*>(copies.begin(), copies.end()), owned) << "at second " << second;
    ASSERT_LE(eng::FindWithTag("Hero").size(), 20u);
  }
  // Trips of about 5.5 s: some fifty each.
  EXPECT_GT(sys->_myGold - gold, 10 * 40 * sys->_unitDigGold);
}

}  // namespace
