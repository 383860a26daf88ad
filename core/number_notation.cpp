#include "core/number_notation.h"

#include <charconv>

#include "core/save_keys.h"
#include "platform/pref_store.h"
#include "platform/world.h"

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

// The suffix of 10^(3 * tier): K, M, B, T, then two letters from "aa" for 10^15 on; none
// past "zz".
bool AppendSuffix(size_t tier, std::string& out) {
  static constexpr const char* kNamed[] = {"", "K", "M", "B", "T"};
  if (tier < 5) {
    out += kNamed[tier];
    return true;
  }
  const size_t k = tier - 5;
  if (k >= 26 * 26) return false;
  out += static_cast<char>('a' + k / 26);
  out += static_cast<char>('a' + k % 26);
  return true;
}

// The first three significant digits ("d.dd", "dd.d" or "ddd": lead digits before the
// point), trailing zeros dropped.
void AppendMantissa(const char* first, size_t lead, std::string& out) {
  out.append(first, lead);
  size_t rest = lead < 3 ? 3 - lead : 0;
  while (rest > 0 && first[lead + rest - 1] == '0') --rest;
  if (rest == 0) return;
  out += '.';
  out.append(first + lead, rest);
}

// Written without a heap allocation once out has room: figures are drawn every frame.
void AppendNumber(std::string_view number, Notation n, std::string& out) {
  std::string_view sign;
  if (!number.empty() && number.front() == '-') {
    sign = number.substr(0, 1);
    number.remove_prefix(1);
  }
  char first[3] = {'0', '0', '0'};  // the leading significant digits
  size_t count = 0;                 // significant digits
  for (char c : number) {
    if (!IsDigit(c) || (count == 0 && c == '0')) continue;
    if (count < 3) first[count] = c;
    ++count;
  }
  out.append(sign);
  if (n == Notation::Full || count <= 3) {
    out.append(number);
    return;
  }
  const size_t tier = (count - 1) / 3;
  if (n == Notation::Short) {
    const size_t mark = out.size();
    AppendMantissa(first, count - 3 * tier, out);
    if (AppendSuffix(tier, out)) return;
    out.resize(mark);  // past the last suffix: scientific
  }
  AppendMantissa(first, 1, out);
  out += 'e';
  char exponent[24];
  const auto written = std::to_chars(exponent, exponent + sizeof exponent, count - 1);
  out.append(exponent, written.ptr);
}

}  // namespace

std::string NotationText(std::string_view digits, Notation n) {
  std::string out;
  AppendNumber(digits, n, out);
  return out;
}

void ShapeFigures(std::string_view text, Notation n, std::string& out) {
  out.clear();
  if (n == Notation::Full) {
    out.append(text);
    return;
  }
  size_t i = 0;
  while (i < text.size()) {
    const char before = i == 0 ? ' ' : text[i - 1];
    if (!IsDigit(text[i]) || IsDigit(before) || before == '.' || before == ',' || IsLetter(before)) {
      out += text[i++];
      continue;
    }
    size_t end = i;
    while (end < text.size() && IsDigit(text[end])) ++end;
    // Further groups: a "," and exactly three digits.
    while (end + 3 < text.size() && text[end] == ',' && IsDigit(text[end + 1]) && IsDigit(text[end + 2]) &&
           IsDigit(text[end + 3]) && (end + 4 == text.size() || !IsDigit(text[end + 4])))
      end += 4;
    // A decimal ("1.5") or a number inside a word stays as it is.
    const bool decimal = end + 1 < text.size() && text[end] == '.' && IsDigit(text[end + 1]);
    const bool word = end < text.size() && IsLetter(text[end]);
    const std::string_view number = text.substr(i, end - i);
    if (decimal || word) out.append(number);
    else AppendNumber(number, n, out);
    i = end;
  }
}

FigureNotation& FigureNotation::Of(eng::World& w) { return w.Part<FigureNotation>(); }

void FigureNotation::Load(eng::World& w) {
  eng::PrefStore& p = w.prefs();
  current_ = p.HasKey(keys::kNotation) ? static_cast<Notation>(keys::ReadInt(p, keys::kNotation, 0)) : Notation::Full;
  FigureNotation* self = this;
  w.figureShaper = [self](std::string_view text, std::string& out) { ShapeFigures(text, self->current_, out); };
}

void FigureNotation::Cycle(eng::PrefStore& p) {
  current_ = static_cast<Notation>((static_cast<int32_t>(current_) + 1) % kNotationCount);
  p.SetInt(keys::kNotation, static_cast<int32_t>(current_));
}
