#pragma once
// The current world's clock, for code that needs the time and nothing else of the world.
#include <cstdint>

namespace eng {

inline constexpr float kFixedStep = 0.02f;  // seconds of one fixed step (FixedUpdate)

namespace detail {
// The current world's frame step, where an inline read finds it: dozens of updates a frame
// ask for it. Set with the current world (null without one).
inline constinit const float* currentDeltaTime = nullptr;
}  // namespace detail

double GameTime();     // game seconds: the sum of the frame steps so far (World::time)
inline float DeltaTime() { return *detail::currentDeltaTime; }  // seconds of this frame's step
uint64_t FrameCount();  // frames run so far
int64_t WallNow();     // seconds since the epoch: the platform's clock, moved by clock jumps

}  // namespace eng
