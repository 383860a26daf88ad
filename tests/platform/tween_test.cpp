// A panel's tween: forward rewinds and slides in, backward slides out from where it is.
#include "platform/widgets/tween.h"

#include <gtest/gtest.h>

#include "support/scene_fixture.h"

namespace {

class TweenTest : public imtest::SceneFixture {
 protected:
  TweenTest() {
    RegisterScene("Menu", [this](eng::World& w) {
      panel = eng::CreateObject(w, "Panel");
      panel->localPosition = {0, 123, 0};
      tween = panel->AddComponent<eng::Tween>();
      tween->from = {0, -800, 0};
      tween->to = {0, 0, 0};
      tween->duration = 0.25f;  // 15 frames
    });
    LoadSceneNow("Menu");
  }
  float Y() const { return panel->localPosition.y; }
  // Within a hundredth of a pixel: the progress is summed frame by frame in floats.
  void ExpectAt(const eng::Vec3& p) const {
    EXPECT_NEAR(panel->localPosition.x, p.x, 0.01f);
    EXPECT_NEAR(panel->localPosition.y, p.y, 0.01f);
  }
  eng::GameObject* panel = nullptr;
  eng::Tween* tween = nullptr;
};

TEST_F(TweenTest, WakesAtItsStart) {
  EXPECT_EQ(panel->localPosition, tween->from);
  EXPECT_FALSE(tween->shown());
}

TEST_F(TweenTest, ForwardEasesOutAndArrivesAfterItsDuration) {
  tween->PlayForward();
  EXPECT_TRUE(tween->shown());
  float last = Y();
  for (int f = 1; f <= 14; ++f) {
    RunFrames(1);
    EXPECT_GT(Y(), last) << f;
    EXPECT_LT(Y(), 0.0f) << f;
    if (f == 7) {
      EXPECT_GT(Y(), -400.0f) << "past half way in less than half the time";
    }
    last = Y();
  }
  RunFrames(1);
  EXPECT_EQ(panel->localPosition, tween->to);
  RunFrames(5);
  EXPECT_EQ(panel->localPosition, tween->to);
  EXPECT_TRUE(tween->shown());
}

TEST_F(TweenTest, BackwardReturnsToTheStartAndForwardRewinds) {
  tween->PlayForward();
  RunFrames(15);
  tween->PlayBackward();
  EXPECT_FALSE(tween->shown());
  RunFrames(14);
  EXPECT_GT(Y(), -800.0f);
  RunFrames(1);
  ExpectAt(tween->from);

  // Reversing half way: back from where it is, no jump.
  tween->PlayForward();
  RunFrames(6);
  const float mid = Y();
  tween->PlayBackward();
  RunFrames(1);
  EXPECT_LT(Y(), mid);
  EXPECT_GT(Y(), mid - 200);
  RunFrames(6);
  EXPECT_EQ(panel->localPosition, tween->from);  // overshoots zero, clamped

  // Forward while shown starts over from the hidden end at once.
  tween->PlayForward();
  RunFrames(15);
  tween->PlayForward();
  EXPECT_EQ(panel->localPosition, tween->from);
}

}  // namespace
