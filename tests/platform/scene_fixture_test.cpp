// The shared scene fixture's clock helpers: later scene tests count on them.
#include "support/scene_fixture.h"

#include <gtest/gtest.h>

#include "platform/world.h"

namespace {

class SceneFixtureTest : public imtest::SceneFixture {};

TEST_F(SceneFixtureTest, RunsWholeFramesAndAWallClockThatFollowsGameTime) {
  EXPECT_EQ(eng::WallNow(), imtest::kWallStart);
  RunSeconds(1);
  EXPECT_EQ(eng::FrameCount(), 60u);
  RunSeconds(0.01);  // part of a frame is a whole frame
  EXPECT_EQ(eng::FrameCount(), 61u);
  RunSeconds(10);
  EXPECT_EQ(eng::WallNow(), imtest::kWallStart + 11);
  world().JumpWallClock(3600);
  EXPECT_EQ(eng::WallNow(), imtest::kWallStart + 11 + 3600);

  int frames = 0;
  EXPECT_TRUE(RunUntil([&] { return ++frames == 3; }));
  EXPECT_EQ(eng::FrameCount(), 661u + 3);
  EXPECT_FALSE(RunUntil([] { return false; }, 5));
}

}  // namespace
