/*
 * Checks the text made from a span of minutes and two unit words: minutes alone below sixty, hours
 * with two-digit minutes from there on.
 */
#include "holdings/away_time_text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

struct Case {
  float minutes;
  const char* text;
};

TEST(AwayTimeText, HoursAndTwoDigitMinutesFromOneHourOn) {
  // Fractions are cut, not rounded: 59.99 stays 59 min; negative and NaN give zero.
  const std::vector<Case> cases = {
      {3.0f, "3 min"},          {45.9f, "45 min"},         {59.99f, "59 min"},
      {60.0f, "1 h 00 min"},    {125.0f, "2 h 05 min"},    {125.5f, "2 h 05 min"},
      {719.0f, "11 h 59 min"},  {2880.0f, "48 h 00 min"},  {0.0f, "0 min"},
      {-12.0f, "0 min"},        {std::nanf(""), "0 min"},
  };
  for (const Case& c : cases) EXPECT_EQ(AwayTimeText(c.minutes, "h", "min"), c.text) << c.minutes;
}

TEST(AwayTimeText, UsesTheGivenWords) {
  EXPECT_EQ(AwayTimeText(125, "시간", "분"), "2 시간 05 분");
  EXPECT_EQ(AwayTimeText(30, "ч", "мин"), "30 мин");
}

}  // namespace
