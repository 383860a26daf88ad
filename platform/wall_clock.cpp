/*
 * Converts between epoch seconds and local date texts, using the time zone of the device.
 * Formatting and the day and month getters share Local; parsing checks the shape, then the digits,
 * then the ranges, and lets mktime find the instant.
 */
#include "platform/wall_clock.h"

#include <cstdio>
#include <ctime>

namespace eng {
namespace {
std::tm Local(int64_t t) {
  std::time_t tt = static_cast<std::time_t>(t);
  std::tm tm{};
  localtime_r(&tt, &tm);
  return tm;
}
// The caller must make sure that from + n lies within the text; Num further relies on digits
// having been checked.
bool Digits(const std::string& s, size_t from, size_t n) {
  for (size_t i = from; i < from + n; ++i)
    if (s[i] < '0' || s[i] > '9') return false;
  return true;
}
int Num(const std::string& s, size_t from, size_t n) {
  int v = 0;
  for (size_t i = from; i < from + n; ++i) v = v * 10 + (s[i] - '0');
  return v;
}
}  // namespace

int64_t SystemWallClock() { return static_cast<int64_t>(std::time(nullptr)); }

void FormatLocalTime(int64_t t, std::string& text) {
  const std::tm tm = Local(t);
  char buf[80];  // room for any int in every field, so the compiler can prove no truncation
  // tm counts years from 1900 and months from 0, so 124 and 0 print as 2024-01.
  std::snprintf(buf, sizeof buf, "%04d-%02d-%02d %02d:%02d:%02d", tm.tm_year + 1900, tm.tm_mon + 1,
                tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec);
  text.assign(buf);
}

std::string FormatLocalTime(int64_t t) {
  std::string text;
  FormatLocalTime(t, text);
  return text;
}

std::optional<int64_t> ParseLocalTime(const std::string& s) {
  // The length is tested first, which keeps every fixed index below in bounds.
  if (s.size() != 19 || s[4] != '-' || s[7] != '-' || s[10] != ' ' || s[13] != ':' || s[16] != ':')
    return std::nullopt;
  if (!Digits(s, 0, 4) || !Digits(s, 5, 2) || !Digits(s, 8, 2) || !Digits(s, 11, 2) ||
      !Digits(s, 14, 2) || !Digits(s, 17, 2))
    return std::nullopt;
  std::tm tm{};
  tm.tm_year = Num(s, 0, 4) - 1900;
  tm.tm_mon = Num(s, 5, 2) - 1;
  tm.tm_mday = Num(s, 8, 2);
  tm.tm_hour = Num(s, 11, 2);
  tm.tm_min = Num(s, 14, 2);
  tm.tm_sec = Num(s, 17, 2);
  // A negative value lets mktime work out whether daylight saving time applies.
  tm.tm_isdst = -1;
  if (tm.tm_mon < 0 || tm.tm_mon > 11 || tm.tm_mday < 1 || tm.tm_mday > 31 || tm.tm_hour > 23 ||
      tm.tm_min > 59 || tm.tm_sec > 60)
    return std::nullopt;
  // mktime rewrites tm into a real date, turning 31 February into 2 or 3 March, so the wanted day
  // and month are kept for comparison.
  const int wantDay = tm.tm_mday, wantMon = tm.tm_mon;
  const std::time_t t = std::mktime(&tm);
  if (t == static_cast<std::time_t>(-1)) return std::nullopt;
  if (tm.tm_mday != wantDay || tm.tm_mon != wantMon) return std::nullopt;  // 31 February
  return static_cast<int64_t>(t);
}

int LocalDayOfMonth(int64_t t) { return Local(t).tm_mday; }
int LocalMonth(int64_t t) { return Local(t).tm_mon + 1; }

}  // namespace eng
