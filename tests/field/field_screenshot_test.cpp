// A busy mine field, checked against its picture (tests/pictures/).
#include <gtest/gtest.h>

#include <string>

#include "field/field_fixture.h"
#include "platform/random.h"
#include "support/picture_check.h"

namespace {

class FieldScreenshotTest : public imtest::FieldFixture {};

TEST_F(FieldScreenshotTest, ThirtyUnitsAfterTwentySeconds) {
  sys->_unitSpeed = 0.2f;
  sys->_unitDigTime = 2.5f;
  sys->_tapGold = 12;
  // Spawned as the controller does: one every 0.3 to 0.5 s after a first second.
  RunSeconds(1);
  for (int i = 0; i < 30; ++i) {
    RunSeconds(eng::Rng().Range(0.3f, 0.5f));
    Spawn(i % 9);
  }
  RunSeconds(20 - time());
  EXPECT_TRUE(imtest::PictureMatches(world(), "field_30_units"));
}

}  // namespace
