// Captions of one row share one size: the largest at which each fits its box, on two lines
// where a caption with a space would otherwise shrink the row too far.
#include "ui/caption_row.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

// Half the size per byte, the widest line counted; lines 1.2 sizes high.
eng::Point Measure(std::string_view text, float size) {
  size_t widest = 0, line = 0, lines = 1;
  for (char ch : text) {
    if (ch == '\n') ++lines;
    line = ch == '\n' ? 0 : line + 1;
    widest = std::max(widest, line);
  }
  return {static_cast<float>(widest) * size * 0.5f, static_cast<float>(lines) * size * 1.2f};
}

TEST(FitCaptions, OneSizeForTheRowAndTwoLinesOnlyWhereOneWouldBeTooSmall) {
  struct Case {
    const char* what;
    std::vector<std::string> texts;
    float width, height;
    float size;
    std::vector<std::string> shown;
  };
  const std::vector<Case> cases = {
      {"all fit at the base size", {"Shop", "Upgrade"}, 100, 0, 17, {"Shop", "Upgrade"}},
      // 13 letters fit 100 px up to 15 px: every caption of the row takes that size.
      {"one long word shrinks the whole row", {"Shop", "Koenigreichex"}, 100, 0, 15, {"Shop", "Koenigreichex"}},
      {"a caption still readable on one line stays there", {"Shop", "Gold while away"}, 100, 0, 13, {"Shop", "Gold while away"}},
      // On one line 8 px; broken at its best space (12 and 11 letters) 16 px.
      {"two lines when one would fall below the floor", {"Shop", "Gold mine of the dwarves"}, 100, 0, 16,
       {"Shop", "Gold mine of\nthe dwarves"}},
      // Two lines of 16 px stand 38.4 high: in 31 px they take the size that fits, 12.
      {"two lines no higher than the box", {"Shop", "Gold mine of the dwarves"}, 100, 31, 12,
       {"Shop", "Gold mine of\nthe dwarves"}},
      {"a word without a space still shrinks", {"Abcdefghijklmnopqrstu", "Gold while away"}, 100, 0, 9,
       {"Abcdefghijklmnopqrstu", "Gold while away"}},
      {"never below the smallest size", {"Abcdefghijklmnopqrstuvwxyzabcdef"}, 100, 0, 8,
       {"Abcdefghijklmnopqrstuvwxyzabcdef"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const CaptionFit fit = FitCaptions(c.texts, c.width, c.height, 17, 13, Measure);
    EXPECT_EQ(fit.size, c.size);
    EXPECT_EQ(fit.texts, c.shown);
  }
}

}  // namespace
