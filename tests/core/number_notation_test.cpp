#include "core/number_notation.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct Case {
  const char* text;
  const char* full;
  const char* shortForm;
  const char* scientific;
};

// One number in each notation: the edges of each suffix, cutting rather than rounding, the
// purse beyond 64 bits, a sign, and ungrouped digits as the field's income labels have them.
TEST(NumberNotation, WritesOneNumberInEachNotation) {
  for (const Case& c : {
           Case{"0", "0", "0", "0"},
           Case{"999", "999", "999", "999"},
           Case{"1,000", "1,000", "1K", "1e3"},
           Case{"1,999", "1,999", "1.99K", "1.99e3"},
           Case{"12,345", "12,345", "12.3K", "1.23e4"},
           Case{"999,999", "999,999", "999K", "9.99e5"},
           Case{"1,050,000", "1,050,000", "1.05M", "1.05e6"},
           Case{"1,000,000,000", "1,000,000,000", "1B", "1e9"},
           Case{"45,000,003,584", "45,000,003,584", "45B", "4.5e10"},
           Case{"2,500,000,000,000", "2,500,000,000,000", "2.5T", "2.5e12"},
           Case{"1,234,567,890,123,456", "1,234,567,890,123,456", "1.23aa", "1.23e15"},
           Case{"9,223,372,036,854,775,807", "9,223,372,036,854,775,807", "9.22ab", "9.22e18"},
           Case{"98,765,432,123,456,789,012,345", "98,765,432,123,456,789,012,345", "98.7ac", "9.87e22"},
           Case{"-12,345", "-12,345", "-12.3K", "-1.23e4"},
           Case{"900000100", "900000100", "900M", "9e8"},
       }) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(NotationText(c.text, Notation::Full), c.full);
    EXPECT_EQ(NotationText(c.text, Notation::Short), c.shortForm);
    EXPECT_EQ(NotationText(c.text, Notation::Scientific), c.scientific);
  }
  // The last two-letter suffix is "zz" (10^2040); beyond it short writes scientific.
  const std::string zz = "1" + std::string(2040, '0');
  EXPECT_EQ(NotationText(zz, Notation::Short), "1zz");
  EXPECT_EQ(NotationText(zz + "000", Notation::Short), "1e2043");
}

// Only whole numbers change in a text: a decimal, a number inside a word and the words
// around it stay as they are.
TEST(NumberNotation, ShapesTheWholeNumbersOfAText) {
  struct Shaped {
    const char* text;
    const char* shortForm;
  };
  std::string out;
  for (const Shaped& c : {
           Shaped{"9,999,900,000 Gold / sec", "9.99B Gold / sec"},
           Shaped{"+1,500 and 2,000,000", "+1.5K and 2M"},
           Shaped{"1.5 s then 12345", "1.5 s then 12.3K"},
           Shaped{"Lv.12345 x10000 B2000", "Lv.12345 x10000 B2000"},
           Shaped{"12,3456", "12,3456"},
           Shaped{"", ""},
       }) {
    SCOPED_TRACE(c.text);
    ShapeFigures(c.text, Notation::Short, out);
    EXPECT_EQ(out, c.shortForm);
    ShapeFigures(c.text, Notation::Full, out);
    EXPECT_EQ(out, c.text);
  }
}

}  // namespace
