/*
 * Holds the integer and float writers to exact text. Tables of hand-written strings cover zero,
 * signs, digit-group edges and both ends of int64_t. For floats a small table is followed by a
 * sweep that takes the C library's own formatting as the reference. The tests share no state
 * beyond the two limits below.
 */
#include "core/number_text.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdio>
#include <cstdint>
#include <limits>
#include <vector>

namespace {

constexpr int64_t kMax = std::numeric_limits<int64_t>::max();
// Its magnitude is one more than kMax, so a writer that negates the value to get its digits would
// overflow here.
constexpr int64_t kMin = std::numeric_limits<int64_t>::min();

// The three forms part at zero: grouped gives an empty text, padded fifteen zeros, ruby "0".
// Padding fills up to fifteen digits, not counting the sign, and a sixteenth digit simply widens
// the text.
struct IntCase {
  int64_t value;
  const char* grouped;
  const char* padded;
  const char* ruby;
};

TEST(NumberText, IntegerForms) {
  const std::vector<IntCase> cases = {
      {0, "", "000,000,000,000,000", "0"},
      {7, "7", "000,000,000,000,007", "7"},
      {999, "999", "000,000,000,000,999", "999"},
      {1000, "1,000", "000,000,000,001,000", "1,000"},
      {1234, "1,234", "000,000,000,001,234", "1,234"},
      {99999, "99,999", "000,000,000,099,999", "99,999"},
      {123456, "123,456", "000,000,000,123,456", "123,456"},
      {1234567, "1,234,567", "000,000,001,234,567", "1,234,567"},
      {999'999'999'999'999, "999,999,999,999,999", "999,999,999,999,999", "999,999,999,999,999"},
      {1'000'000'000'000'000, "1,000,000,000,000,000", "1,000,000,000,000,000", "1,000,000,000,000,000"},
      {kMax, "9,223,372,036,854,775,807", "9,223,372,036,854,775,807", "9,223,372,036,854,775,807"},
      {-1, "-1", "-000,000,000,000,001", "-1"},
      {-1234, "-1,234", "-000,000,000,001,234", "-1,234"},
      {-123456, "-123,456", "-000,000,000,123,456", "-123,456"},
      {kMin, "-9,223,372,036,854,775,808", "-9,223,372,036,854,775,808", "-9,223,372,036,854,775,808"},
  };
  for (const IntCase& c : cases) {
    EXPECT_EQ(GroupedText(c.value), c.grouped) << c.value;
    EXPECT_EQ(PaddedText(c.value), c.padded) << c.value;
    EXPECT_EQ(RubyText(c.value), c.ruby) << c.value;
  }
}

TEST(NumberText, PlainDecimal) {
  EXPECT_EQ(PlainText(0), "0");
  EXPECT_EQ(PlainText(1234567), "1234567");
  EXPECT_EQ(PlainText(-40), "-40");
  EXPECT_EQ(PlainText(kMin), "-9223372036854775808");
}

struct FloatCase {
  float value;
  const char* want;
};

TEST(NumberText, FloatGeneralForm) {
  const std::vector<FloatCase> cases = {
      {0.11f, "0.11"},
      {2.985f, "2.985"},
      {20.0f, "20"},
      {0.31599998f, "0.316"},
      {2.835f, "2.835"},
      {5.2f, "5.2"},
      {0.015f, "0.015"},
      {49999.5f, "49999.5"},
      {100.2f, "100.2"},
      {19.999998f, "20"},  // seven digits round up
      {1234567.0f, "1234567"},
      {0.0f, "0"},
      {-0.0f, "0"},
      {-1.5f, "-1.5"},
      {0.0001f, "0.0001"},
      {0.00001f, "1e-05"},
      {1e7f, "1e+07"},
      {12345678.0f, "1.234568e+07"},
  };
  for (const FloatCase& c : cases) EXPECT_EQ(FloatText(c.value), c.want) << c.want;
  // printf's "%.7g" is what it writes, whatever the float: a sweep over the bit patterns.
  for (uint32_t bits = 1; bits < 0x7f800000u; bits += 0x12345u) {
    // The sweep starts at bit pattern 1 and stops short of infinity. Zero stays out because printf
    // writes negative zero as "-0", where the table above wants "0".
    for (float v : {std::bit_cast<float>(bits), -std::bit_cast<float>(bits)}) {
      char want[32];
      std::snprintf(want, sizeof want, "%.7g", static_cast<double>(v));
      // An assert ends the sweep at the first mismatch, which keeps thousands of patterns from
      // flooding the log.
      ASSERT_EQ(FloatText(v), want) << bits;
    }
  }
}

}  // namespace
