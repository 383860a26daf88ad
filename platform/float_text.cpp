/*
 * Reads and writes floating-point text through the standard library's charconv or, where that has
 * no floating-point versions, through strtof, strtod and snprintf held to the same rules. The
 * portable reader classifies the start of the text, parses a terminated copy, and maps the end it
 * reached back onto the caller's range. The library's feature macro picks the path at compile
 * time, and the whole-text parsers and ShortFloatText are built on the chosen one.
 */
#include "platform/float_text.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace eng {

namespace {
// strtod's grammar is wider than from_chars': blanks and '+' are refused, and "0x..." is
// the number 0 followed by other text.
enum class Start { kNumber, kRefused, kZeroThenText };

// One leading '-' is stepped over before the checks, so "-+5" is refused just as "+5" is, and
// "-0x1F" is seen as zero followed by text.
Start Classify(const char* first, const char* last) {
  if (first == last) return Start::kRefused;
  const char* p = first;
  if (*p == '-') ++p;
  if (p == last || *p == '+' || std::isspace(static_cast<unsigned char>(*p))) return Start::kRefused;
  if (p + 1 < last && p[0] == '0' && (p[1] == 'x' || p[1] == 'X')) return Start::kZeroThenText;
  return Start::kNumber;
}

// Writes value only when it returns no error, so the caller's default survives a refused or
// out-of-range text.
template <class T, class Parse>
std::from_chars_result ParseWith(const char* first, const char* last, T& value, Parse parse) {
  switch (Classify(first, last)) {
    case Start::kRefused: return {first, std::errc::invalid_argument};
    case Start::kZeroThenText:
      value = *first == '-' ? -T(0) : T(0);
      // The end lies just after the zero: one character into "0x1F", two into "-0x1F", which also
      // keeps its sign as -0.
      return {first + (*first == '-' ? 2 : 1), std::errc()};
    case Start::kNumber: break;
  }
  // The C parsers need a terminating zero, which the caller's range need not have. The copy holds
  // at most 127 characters of the text.
  char buf[128];
  const size_t n = std::min<size_t>(static_cast<size_t>(last - first), sizeof buf - 1);
  std::memcpy(buf, first, n);
  buf[n] = '\0';
  char* end = nullptr;
  errno = 0;
  const T v = parse(buf, &end);
  if (end == buf) return {first, std::errc::invalid_argument};
  const char* ptr = first + (end - buf);
  // The C library may report ERANGE for a tiny but usable denormal too, so only a result of
  // infinity or zero counts as out of range.
  if (errno == ERANGE && (std::isinf(v) || v == 0)) return {ptr, std::errc::result_out_of_range};
  value = v;
  return {ptr, std::errc()};
}

}  // namespace

namespace portable {

std::from_chars_result FloatFromChars(const char* first, const char* last, float& value) {
  return ParseWith(first, last, value, [](const char* s, char** e) { return std::strtof(s, e); });
}
std::from_chars_result FloatFromChars(const char* first, const char* last, double& value) {
  return ParseWith(first, last, value, [](const char* s, char** e) { return std::strtod(s, e); });
}

std::to_chars_result FloatToChars(char* first, char* last, float value) {
  char buf[48];
  int n = 0;
  if (std::isnan(value)) n = std::snprintf(buf, sizeof buf, "%snan", std::signbit(value) ? "-" : "");
  else if (std::isinf(value)) n = std::snprintf(buf, sizeof buf, "%sinf", value < 0 ? "-" : "");
  else {
    // The fewest digits that read back to the same float.
    for (int digits = 1; digits <= 9; ++digits) {
      // 0.1f is done after one digit, while 16777216 needs eight, since seven read back as
      // 16777220. Nine digits are enough for any float.
      n = std::snprintf(buf, sizeof buf, "%.*g", digits, static_cast<double>(value));
      if (std::strtof(buf, nullptr) == value) break;
    }
  }
  // n leaves out the terminating zero, and none is written to the caller's range: the returned
  // pointer marks the end.
  if (n < 0 || n > last - first) return {last, std::errc::value_too_large};
  std::memcpy(first, buf, static_cast<size_t>(n));
  return {first + n, std::errc()};
}

}  // namespace portable

#if defined(__cpp_lib_to_chars) && __cpp_lib_to_chars >= 201611L
std::from_chars_result FloatFromChars(const char* first, const char* last, float& value) {
  return std::from_chars(first, last, value);
}
std::from_chars_result FloatFromChars(const char* first, const char* last, double& value) {
  return std::from_chars(first, last, value);
}
std::to_chars_result FloatToChars(char* first, char* last, float value) {
  return std::to_chars(first, last, value);
}
#else
std::from_chars_result FloatFromChars(const char* first, const char* last, float& value) {
  return portable::FloatFromChars(first, last, value);
}
std::from_chars_result FloatFromChars(const char* first, const char* last, double& value) {
  return portable::FloatFromChars(first, last, value);
}
std::to_chars_result FloatToChars(char* first, char* last, float value) {
  return portable::FloatToChars(first, last, value);
}
#endif

// False does not mean that out is untouched: "12ab" stores 12 and then fails because characters
// remain.
bool ParseWholeFloat(std::string_view text, float* out) {
  const auto [end, ec] = FloatFromChars(text.data(), text.data() + text.size(), *out);
  return !text.empty() && ec == std::errc() && end == text.data() + text.size();
}

bool ParseWholeDouble(std::string_view text, double* out) {
  const auto [end, ec] = FloatFromChars(text.data(), text.data() + text.size(), *out);
  return !text.empty() && ec == std::errc() && end == text.data() + text.size();
}

std::string ShortFloatText(float f) {
  char buf[48];
  const auto [end, ec] = FloatToChars(buf, buf + sizeof buf, f);
  // 48 characters hold the shortest text of any float, so "0" is only a fallback.
  return ec == std::errc() ? std::string(buf, end) : std::string("0");
}

}  // namespace eng
