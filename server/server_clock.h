#pragma once
// Time for the server's windows and limits. Tests hand in a clock they move themselves.
#include <chrono>
#include <functional>

namespace backup {

using TimePoint = std::chrono::steady_clock::time_point;
using ServerClock = std::function<TimePoint()>;

inline TimePoint SteadyNow() { return std::chrono::steady_clock::now(); }

}  // namespace backup
