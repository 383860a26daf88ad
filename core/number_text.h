#pragma once

#include <cstdint>
#include <string>

// The few ways the game writes a number on a label.

// "###,###": digits grouped by three with ",", a leading "-" for negatives.
// Zero gives the empty text, which is how an empty gold purse reads.
std::string GroupedText(int64_t value);

// "000,000,000,000,000": at least fifteen digits, zero-filled on the left and
// grouped by three. Shows the low part of the gold purse after the high part.
std::string PaddedText(int64_t value);

// Ordinary decimal, "0" for zero.
std::string PlainText(int64_t value);

// General form with at most seven significant digits and no trailing zeros,
// the same as printf's "%.7g": 0.11f -> "0.11", 20.0f -> "20". Like "%.7g" it
// switches to an exponent from 1e7 on ("1e+07", "1.234568e+07"); no statistic
// the game shows as a float gets there (fever charge tops out near 50000).
// Negative zero is written "0".
std::string FloatText(float value);

// Ruby count: grouped, but "0" rather than the empty text when there are none.
std::string RubyText(int64_t value);
