#pragma once
// The current world's clock, for code that needs the time and nothing else of the world.
#include <cstdint>

namespace eng {

inline constexpr float kFixedStep = 0.02f;  // seconds of one fixed step (FixedUpdate)

double GameTime();     // game seconds: the sum of the frame steps so far (World::time)
float DeltaTime();     // seconds of this frame's step
uint64_t FrameCount();  // frames run so far
int64_t WallNow();     // seconds since the epoch: the platform's clock, moved by clock jumps

}  // namespace eng
