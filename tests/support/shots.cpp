/*
 * Draws a world into a picture file, in a folder taken from the environment.
 */
#include "support/shots.h"

#include <cstdlib>
#include <filesystem>

#include "platform/backends/front_end.h"

namespace imtest {

std::string ShotDir() {
  const char* dir = std::getenv("IDLEMINE_SHOT_DIR");
  return dir ? dir : "";
}

bool SaveShot(eng::World& w, const std::string& file) {
  std::string font = std::string(IDLEMINE_ASSET_DIR) + "/fonts/IdleMineSans.ttf";
  // Without the shipped font the picture is drawn with a system one, so its text can look
  // different.
  if (!std::filesystem::exists(font)) font = "/usr/share/fonts/truetype/noto/NotoSans-Bold.ttf";
  const std::string path = ShotDir() + "/" + file;
  return eng::SaveScreenshot(w, font, path) && std::filesystem::exists(path);
}

}  // namespace imtest
