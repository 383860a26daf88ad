#pragma once
#include <string>

namespace eng {
class World;
}

namespace shell {
inline constexpr const char* kStartupScene = "Startup";
inline constexpr const char* kIntroScene = "Intro";
inline constexpr const char* kMainScene = "Main";
inline constexpr const char* kRebirthScene = "Rebirth";
inline constexpr const char* kGameDataSaveScene = "GameDataSave";
// Registers every scene of the game with the world; each gets the camera rig.
void RegisterGameScenes(eng::World& world);
// The shipped font.
std::string FontPath();
}  // namespace shell
