#include "holdings/away_time_text.h"

#include <cmath>
#include <cstdint>
#include <cstdio>

std::string AwayTimeText(float minutes, const std::string& hoursWord, const std::string& minutesWord) {
  // NaN and negatives read as no time at all; the bound only keeps the conversion defined.
  const int64_t whole = minutes > 0 ? static_cast<int64_t>(std::floor(std::fmin(minutes, 1e9f))) : 0;
  const int64_t h = whole / 60, m = whole % 60;
  if (h == 0) return std::to_string(m) + " " + minutesWord;
  char mm[8];
  std::snprintf(mm, sizeof mm, "%02d", static_cast<int>(m));
  return std::to_string(h) + " " + hoursWord + " " + mm + " " + minutesWord;
}
