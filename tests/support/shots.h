#pragma once
// Pictures for looking at, not assertions on pixels: a test writes them only when
// IDLEMINE_SHOT_DIR names a folder, and skips itself otherwise. (A picture compared with a
// checked-in reference is support/picture_check.h.)
//
//   TEST_F(ShopTest, Pictures) {
//     IMTEST_SKIP_UNLESS_SHOTS();
//     ...
//     EXPECT_TRUE(imtest::SaveShot(world(), "shop.png"));
//   }
#include <gtest/gtest.h>

#include <string>

namespace eng {
class World;
}

namespace imtest {

// The folder of the pictures; empty when none is named.
std::string ShotDir();
// Writes what the world draws, with the shipped font, as `file` in that folder; true once
// the file is there.
bool SaveShot(eng::World& w, const std::string& file);

}  // namespace imtest

#define IMTEST_SKIP_UNLESS_SHOTS() \
  if (imtest::ShotDir().empty()) GTEST_SKIP() << "set IDLEMINE_SHOT_DIR to write the pictures"
