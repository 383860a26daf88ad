/*
 * Joins the purse's two parts into one 128-bit integer and carries it to and from text digit by
 * digit.
 */
#include "sim/wide_gold.h"

#include <algorithm>
#include <cmath>

namespace sim {

WideGold PurseTotal(int64_t low, int64_t high) {
  // Widened before multiplying: a high of 10,000 already gives 10^19, past int64_t.
  return static_cast<WideGold>(high) * 1'000'000'000'000'000 + low;
}

std::string Decimal(WideGold v) {
  // The digit loop below writes nothing for zero.
  if (v == 0) return "0";
  const bool negative = v < 0;
  // Digits of the magnitude, built from the last; the sign cannot overflow for purse values.
  unsigned __int128 m = negative ? static_cast<unsigned __int128>(-(v + 1)) + 1 : static_cast<unsigned __int128>(v);
  std::string s;
  while (m > 0) {
    s.push_back(static_cast<char>('0' + static_cast<int>(m % 10)));
    m /= 10;
  }
  if (negative) s.push_back('-');
  std::reverse(s.begin(), s.end());
  return s;
}

bool ParseDecimal(const std::string& text, WideGold* out) {
  size_t i = text.size() > 0 && text[0] == '-' ? 1 : 0;
  // Refuses "" and a lone "-"; 38 digits stay below 2^127, about 1.7 * 10^38, so v cannot
  // overflow.
  if (i == text.size() || text.size() - i > 38) return false;
  WideGold v = 0;
  for (; i < text.size(); ++i) {
    if (text[i] < '0' || text[i] > '9') return false;
    v = v * 10 + (text[i] - '0');
  }
  *out = text[0] == '-' ? -v : v;
  return true;
}

double Log10(WideGold v) { return v < 1 ? 0.0 : std::log10(static_cast<long double>(v)); }

}  // namespace sim
