// The C library's float text (the browser build's) against the standard library's
// from_chars / to_chars, which the desktop uses: the same values, the same refusals, and
// a text that reads back to the same float.
#include "platform/float_text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <string>

namespace {

std::string Portable(float f) {
  char buf[48];
  auto [end, ec] = eng::portable::FloatToChars(buf, buf + sizeof buf, f);
  EXPECT_EQ(ec, std::errc());
  return std::string(buf, end);
}

}  // namespace

TEST(FloatText, PortableParsesAsFromChars) {
  const char* texts[] = {"0", "-0", "1", "1.5", "-2.25e3", "3.4028235e38", "1e-45", "0.1", "123abc",
                         "7e", ".5", "5.", "inf", "-inf", "nan", "1e40", "-1e40", "1e-50",
                         "", "-", "+1", " 1", "0x10", "abc", "e5"};
  for (const char* t : texts) {
    const char* end = t + std::strlen(t);
    float want = 42, got = 42;
    const auto a = std::from_chars(t, end, want);
    const auto b = eng::portable::FloatFromChars(t, end, got);
    EXPECT_EQ(b.ec, a.ec) << '"' << t << '"';
    EXPECT_EQ(b.ptr - t, a.ptr - t) << '"' << t << '"';
    if (a.ec == std::errc() && !std::isnan(want)) {
      EXPECT_EQ(got, want) << '"' << t << '"';
    } else if (a.ec != std::errc()) {
      EXPECT_EQ(got, 42) << "a refused text leaves the value: \"" << t << '"';
    }
  }
}

TEST(FloatText, PortableTextReadsBackAndIsShort) {
  const float values[] = {0.0f, -0.0f, 1.0f, 0.1f, 1.0f / 3.0f, 123456.789f, 1e-10f, 3.4028235e38f,
                          std::numeric_limits<float>::denorm_min(), -2.5f, 1e20f, 16777217.0f};
  for (float v : values) {
    const std::string text = Portable(v);
    float back = 0;
    ASSERT_TRUE(eng::ParseWholeFloat(text, &back)) << text;
    EXPECT_EQ(back, v) << text;
    EXPECT_EQ(std::signbit(back), std::signbit(v)) << text;
    char std_buf[48];
    const auto r = std::to_chars(std_buf, std_buf + sizeof std_buf, v);
    // The same digits as the shortest text; only the notation (1e+20 or 100000000000000000000) may differ.
    EXPECT_LE(text.size(), std::max<size_t>(static_cast<size_t>(r.ptr - std_buf), 5) + 4) << text;
  }
  EXPECT_EQ(Portable(0.1f), "0.1");
  EXPECT_EQ(Portable(std::numeric_limits<float>::infinity()), "inf");
  EXPECT_EQ(Portable(std::nanf("")), "nan");
}

TEST(FloatText, WholeTextOnly) {
  float f = 0;
  EXPECT_TRUE(eng::ParseWholeFloat("2.5", &f));
  EXPECT_EQ(f, 2.5f);
  EXPECT_FALSE(eng::ParseWholeFloat("2.5x", &f));
  EXPECT_FALSE(eng::ParseWholeFloat("", &f));
  double d = 0;
  EXPECT_TRUE(eng::ParseWholeDouble("-1e300", &d));
  EXPECT_FALSE(eng::ParseWholeDouble("1e999", &d));
}
