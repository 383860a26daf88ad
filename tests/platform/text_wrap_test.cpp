#include "platform/text_wrap.h"

#include <gtest/gtest.h>

namespace {

// Ten pixels a character (code point).
float Width(std::string_view s) {
  float n = 0;
  for (unsigned char c : s) n += (c & 0xC0) != 0x80 ? 10.0f : 0.0f;
  return n;
}

TEST(WrapText, BreaksBetweenWordsOrCharactersOfScriptsWithoutSpaces) {
  struct Case {
    const char* text;
    float width;
    const char* want;
  };
  const Case cases[] = {
      {"", 100, ""},
      {"short", 100, "short"},
      {"one two three four", 100, "one two\nthree four"},
      {"one two three four", 70, "one two\nthree\nfour"},
      // A word wider than the line stands alone; kept line breaks stay.
      {"a extraordinarily b", 80, "a\nextraordinarily\nb"},
      {"Wait a moment! \nWhy should I do that??", 220, "Wait a moment! \nWhy should I do that??"},
      {"Wait a moment! \nWhy should I do that??", 120, "Wait a\nmoment! \nWhy should I\ndo that??"},
      // Japanese breaks anywhere, but never before its closing punctuation.
      {"頭を使えば、誰だって", 50, "頭を使え\nば、誰だっ\nて"},
      {"ハハハ！兵士", 30, "ハハ\nハ！兵\n士"},
      // French keeps "!" with its word across the space before it.
      {"Je suis un brave soldat !", 130, "Je suis un\nbrave\nsoldat !"},
  };
  for (const Case& c : cases) EXPECT_EQ(eng::WrapText(c.text, c.width, Width), c.want) << c.text << " @" << c.width;
}

}  // namespace
