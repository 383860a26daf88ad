#pragma once
// How long the player was away, as the away-gold popup writes it: "2 h 05 min", "45 min".
#include <string>

// Whole minutes (the fraction is dropped); from one hour on the minutes take two digits.
// The unit words come from the language table: hoursWord "h", minutesWord "min" in English.
std::string AwayTimeText(float minutes, const std::string& hoursWord, const std::string& minutesWord);
