#pragma once
// Floating-point numbers to and from text, with std::from_chars / std::to_chars rules (no
// locale, no leading blanks or '+', the shortest text that reads back to the same value).
// Every float the game reads or writes as text goes through here: some standard libraries
// (the WebAssembly one among them) have these only for integers.
#include <charconv>
#include <string>
#include <string_view>

namespace eng {

std::from_chars_result FloatFromChars(const char* first, const char* last, float& value);
std::from_chars_result FloatFromChars(const char* first, const char* last, double& value);
std::to_chars_result FloatToChars(char* first, char* last, float value);

// The whole text is one number (no trailing characters), in range.
bool ParseWholeFloat(std::string_view text, float* out);
bool ParseWholeDouble(std::string_view text, double* out);
// The shortest round-trip text of f.
std::string ShortFloatText(float f);

// The C library's version of the three above, used where the standard library lacks them;
// built everywhere, so that the desktop tests hold it against the standard library's.
namespace portable {
std::from_chars_result FloatFromChars(const char* first, const char* last, float& value);
std::from_chars_result FloatFromChars(const char* first, const char* last, double& value);
std::to_chars_result FloatToChars(char* first, char* last, float value);
}  // namespace portable

}  // namespace eng
