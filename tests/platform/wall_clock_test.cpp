/*
 * Turns stored date-time text into a count of seconds and back, and checks that text in another
 * form or with an impossible date gives no value.
 */
#include <gtest/gtest.h>

#include "platform/wall_clock.h"

namespace {

TEST(WallClock, FormatsAndParsesTheStoredForm) {
  for (const char* text : {"2026-12-22 23:59:59", "2024-02-29 00:00:00", "1999-01-01 12:30:05"}) {
    auto t = eng::ParseLocalTime(text);
    ASSERT_TRUE(t) << text;
    EXPECT_EQ(eng::FormatLocalTime(*t), text);
  }
  const int64_t t = *eng::ParseLocalTime("2026-11-05 08:00:00");
  EXPECT_EQ(eng::LocalDayOfMonth(t), 5);
  // Months count from 1, unlike tm_mon in C.
  EXPECT_EQ(eng::LocalMonth(t), 11);
  // Ten minutes make 600, so the count is in seconds.
  EXPECT_EQ(*eng::ParseLocalTime("2026-11-05 08:10:00") - t, 600);
}

TEST(WallClock, RefusesAnythingElse) {
  for (const char* text : {"", "2026-12-22", "2026-12-22T23:59:59", "2026/12/22 23:59:59", "2026-12-22 23:59:5x",
                           "2026-13-01 00:00:00", "2026-02-31 00:00:00", "2026-12-22 24:00:00",
                           " 2026-12-22 23:59:59", "12/22/2026 11:59:59 PM"})
    EXPECT_FALSE(eng::ParseLocalTime(text)) << text;
}

}  // namespace
