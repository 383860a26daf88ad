#include "core/number_text.h"

#include <charconv>
#include <cstdio>

namespace {

// Magnitude as unsigned so INT64_MIN has a value to print.
uint64_t Magnitude(int64_t value) {
  uint64_t bits = static_cast<uint64_t>(value);
  return value < 0 ? ~bits + 1 : bits;
}

// Decimal digits of magnitude, zero-filled to at least min_digits, with ","
// between groups of three counted from the right.
std::string GroupDigits(uint64_t magnitude, size_t min_digits) {
  std::string digits = magnitude == 0 ? std::string() : std::to_string(magnitude);
  if (digits.size() < min_digits) digits.insert(0, min_digits - digits.size(), '0');
  std::string out;
  out.reserve(digits.size() + digits.size() / 3);
  for (size_t i = 0; i < digits.size(); ++i) {
    if (i != 0 && (digits.size() - i) % 3 == 0) out += ',';
    out += digits[i];
  }
  return out;
}

std::string Signed(int64_t value, size_t min_digits) {
  std::string body = GroupDigits(Magnitude(value), min_digits);
  return value < 0 ? "-" + body : body;
}

}  // namespace

std::string GroupedText(int64_t value) { return Signed(value, 0); }

std::string PaddedText(int64_t value) { return Signed(value, 15); }

std::string PlainText(int64_t value) { return std::to_string(value); }

std::string FloatText(float value) {
  if (value == 0.0f) return "0";  // also catches -0.0f
  char buf[32];
#if defined(__cpp_lib_to_chars)
  // The same text as printf's "%.7g" (the standard says so), without the format parsing
  // and locale of printf: the fever count is written each time a unit comes home.
  const auto written = std::to_chars(buf, buf + sizeof buf, static_cast<double>(value), std::chars_format::general, 7);
  return std::string(buf, written.ptr);
#else
  std::snprintf(buf, sizeof buf, "%.7g", static_cast<double>(value));
  return buf;
#endif
}

std::string RubyText(int64_t value) { return value == 0 ? "0" : GroupedText(value); }
