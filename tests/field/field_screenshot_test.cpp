// A picture of a busy mine field for looking at, not an assertion on pixels: written only
// when IDLEMINE_SHOT_DIR names a folder.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "field/field_fixture.h"
#include "platform/backends/front_end.h"

namespace {

class FieldScreenshotTest : public imtest::FieldFixture {};

TEST_F(FieldScreenshotTest, ThirtyUnitsAfterTwentySeconds) {
  const char* dir = std::getenv("IDLEMINE_SHOT_DIR");
  if (!dir) GTEST_SKIP() << "set IDLEMINE_SHOT_DIR to write the picture";
  std::string font = std::string(IDLEMINE_ASSET_DIR) + "/fonts/IdleMineSans.ttf";
  if (!std::filesystem::exists(font)) font = "/usr/share/fonts/truetype/noto/NotoSans-Bold.ttf";
  sys->_unitSpeed = 0.2f;
  sys->_unitDigTime = 2.5f;
  sys->_tapGold = 12;
  // Spawned as the controller does: one every 0.3 to 0.5 s after a first second.
  RunSeconds(1);
  for (int i = 0; i < 30; ++i) {
    RunSeconds(world().random().Range(0.3f, 0.5f));
    Spawn(i % 9);
  }
  RunSeconds(20 - world().time());
  const std::string path = std::string(dir) + "/field_30_units.png";
  ASSERT_TRUE(eng::SaveScreenshot(world(), font, path));
  EXPECT_TRUE(std::filesystem::exists(path));
}

}  // namespace
