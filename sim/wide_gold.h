#pragma once
// Gold beyond 64 bits: the purse's two parts as one 128-bit count, written as plain decimal
// digits (a CSV cell or a chart value), never rounded.
#include <cstdint>
#include <string>

namespace sim {

using WideGold = __int128;

// high * 10^15 + low, as the purse counts it.
WideGold PurseTotal(int64_t low, int64_t high);
std::string Decimal(WideGold v);
// Strict parse of what Decimal writes; false on anything else.
bool ParseDecimal(const std::string& text, WideGold* out);
// log10 for a chart; 0 for values below 1.
double Log10(WideGold v);

}  // namespace sim
