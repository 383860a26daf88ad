#include "platform/text_wrap.h"

#include <vector>

namespace eng {
namespace {

// The code point starting at s[i], and the index after it.
char32_t Decode(std::string_view s, size_t i, size_t* next) {
  const auto b = static_cast<unsigned char>(s[i]);
  const int len = b < 0x80 ? 1 : (b >> 5) == 0x6 ? 2 : (b >> 4) == 0xE ? 3 : (b >> 3) == 0x1E ? 4 : 1;
  char32_t cp = len == 1 ? b : b & (0x3F >> (len - 1));
  size_t j = i + 1;
  for (; j < s.size() && j < i + static_cast<size_t>(len); ++j)
    cp = (cp << 6) | (static_cast<unsigned char>(s[j]) & 0x3F);
  *next = j;
  return cp;
}

// Scripts that put no spaces between words: a line may break before any of their characters.
bool BreaksAnywhere(char32_t c) {
  return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFF00 && c <= 0xFFEF);
}

// Characters that must not begin a line.
bool ClosesLine(char32_t c) {
  static constexpr std::u32string_view kClosing = U"。、，．！？）」』】〕…ー・：；!?.,:;)]}%";
  return kClosing.find(c) != std::u32string_view::npos;
}

// Pieces that stay together: a word with the spaces after it, or one character of a script
// without spaces, each with any closing punctuation that follows it.
std::vector<std::string_view> Pieces(std::string_view line) {
  std::vector<std::string_view> out;
  size_t start = 0, i = 0;
  char32_t prev = 0;
  while (i < line.size()) {
    size_t next;
    const char32_t c = Decode(line, i, &next);
    const bool breakBefore = i > start && !ClosesLine(c) && c != U' ' &&
                             (BreaksAnywhere(c) || BreaksAnywhere(prev) || prev == U' ');
    if (breakBefore) {
      out.push_back(line.substr(start, i - start));
      start = i;
    }
    prev = c;
    i = next;
  }
  if (start < line.size()) out.push_back(line.substr(start));
  return out;
}

std::string_view TrimRight(std::string_view s) {
  while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
  return s;
}

}  // namespace

std::string WrapText(std::string_view text, float maxWidth, const std::function<float(std::string_view)>& width) {
  std::string out;
  size_t lineStart = 0;
  for (;;) {
    const size_t end = text.find('\n', lineStart);
    const std::string_view line = text.substr(lineStart, end == std::string_view::npos ? text.npos : end - lineStart);
    std::string current;
    for (std::string_view piece : Pieces(line)) {
      const std::string candidate = current + std::string(piece);
      if (!current.empty() && width(TrimRight(candidate)) > maxWidth) {
        out += TrimRight(current);
        out += '\n';
        current = std::string(piece);
      } else {
        current = candidate;
      }
    }
    out += current;
    if (end == std::string_view::npos) break;
    out += '\n';
    lineStart = end + 1;
  }
  return out;
}

}  // namespace eng
