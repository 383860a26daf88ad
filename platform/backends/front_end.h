#pragma once
// What both front ends (window and headless) are given to run the world.
#include <string>

namespace eng {

class World;

inline constexpr int kScriptFailed = 1;

struct FrontEndOptions {
  std::string fontPath;
  std::string startScene;
  double seconds = 10;       // headless: game seconds to run
  std::string scriptText;    // headless: the script
  std::string scriptName = "script";  // headless: how diagnostics name it (its file)
  std::string finalScreenshot;  // headless: a screenshot after the last frame
  std::string quitOnScene;      // window: quit once a frame of this scene has been shown
  bool verbose = false;
};

// Window: runs until the player quits. Returns the process exit code.
int RunWindow(World& world, const FrontEndOptions& opt);
// Headless: fixed 1/60 s frames, the script's actions, a summary line at the end.
// Returns 0, or kScriptFailed when a line of the script or a screenshot failed (each is
// logged with its line; the run goes on).
int RunHeadless(World& world, const FrontEndOptions& opt);
// Draws the world into a 720 x 1280 offscreen picture and saves it as PNG.
bool SaveScreenshot(World& world, const std::string& fontPath, const std::string& path);
// Whether a window can be opened here (a display is there).
bool DisplayAvailable();

}  // namespace eng
