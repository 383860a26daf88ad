#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// Exit code of a run that refused to start.
inline constexpr int kRefused = 2;

struct AppOptions {
  bool headless = false;
  bool help = false;
  double seconds = 10;
  std::string scriptPath;
  std::string prefsPath;  // empty: the per-user default
  std::string fromPath;
  std::string settingsPath;
  std::vector<std::string> sets;
  uint64_t seed = 0;
  bool seedGiven = false;
  std::string now;
  std::string language;
  std::string screenshot;
  std::string logFile;
  std::string clipboardPath;  // headless: empty: clipboard.txt beside the store
  bool cheats = false;
  std::string quitOnScene;  // window: quit once the first frame of this scene is shown
};

// Parses argv; on a bad option returns nullopt and sets *error.
std::optional<AppOptions> ParseOptions(int argc, char** argv, std::string* error);
const char* UsageText();
