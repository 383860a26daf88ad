#pragma once
// Local date and time texts in the one form the game stores: "yyyy-MM-dd HH:mm:ss".
#include <cstdint>
#include <optional>
#include <string>

namespace eng {

// The device's own clock, in seconds since the epoch (the game reads its clock through
// World::WallNow, which a headless run or a test may set).
int64_t SystemWallClock();
std::string FormatLocalTime(int64_t epochSeconds);
// The same into text, in the room it has (a time written every minute asks nothing more).
void FormatLocalTime(int64_t epochSeconds, std::string& text);
// Strict parse of "yyyy-MM-dd HH:mm:ss" as local time; nullopt for anything else.
std::optional<int64_t> ParseLocalTime(const std::string& text);
int LocalDayOfMonth(int64_t epochSeconds);
int LocalMonth(int64_t epochSeconds);  // 1..12

}  // namespace eng
