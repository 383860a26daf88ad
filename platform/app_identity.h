#pragma once
// Facts of the build: the application's identifier and its version text.

namespace eng {

inline constexpr const char* kApplicationId = "net.idlemine.game";
inline constexpr const char* kApplicationVersion = IDLEMINE_VERSION;

}  // namespace eng
