#include "platform/backends/sdl/true_type_font.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace eng {
namespace {

std::vector<unsigned char> ShippedFontBytes() {
  std::ifstream in(std::string(IDLEMINE_ASSET_DIR) + "/fonts/IdleMineSans.ttf", std::ios::binary);
  return std::vector<unsigned char>(std::istreambuf_iterator<char>(in), {});
}

class TrueTypeFontTest : public ::testing::Test {
 protected:
  TrueTypeFont font_{ShippedFontBytes()};
};

// The screens were laid out with these line boxes (ascent, height, line skip rounded up as a
// font engine rounds them): a change would move every text.
TEST_F(TrueTypeFontTest, LineBoxesAtTheSizesTheScreensUse) {
  ASSERT_TRUE(font_.Loaded());
  const struct {
    int px, ascent, height, skip;
  } cases[] = {{12, 13, 17, 17}, {16, 18, 22, 22}, {24, 26, 33, 33}, {48, 52, 66, 66}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.px);
    const TrueTypeFont::Metrics m = font_.SizeMetrics(c.px);
    EXPECT_EQ(m.ascent, c.ascent);
    EXPECT_EQ(m.height, c.height);
    EXPECT_EQ(m.lineSkip, c.skip);
  }
}

TEST_F(TrueTypeFontTest, DrawnLineHasTheMeasuredSizeAndTheInk) {
  for (const char* text : {"Gold 1,234", "ミニゲーム", "Přírůstek", "金礦", "골드"}) {
    SCOPED_TRACE(text);
    const TrueTypeFont::Extent e = font_.Measure(text, 24);
    EXPECT_GT(e.w, 24);
    EXPECT_EQ(e.h, 33);
    SDL_Surface* s = font_.Render(text, 24, SDL_Color{255, 200, 0, 255});
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->w, e.w);
    EXPECT_EQ(s->h, e.h);
    int inked = 0, solid = 0;
    for (int y = 0; y < s->h; ++y)
      for (int x = 0; x < s->w; ++x) {
        const Uint32 p = static_cast<const Uint32*>(s->pixels)[y * s->pitch / 4 + x];
        EXPECT_EQ(p & 0xffffff, 0xffc800u);  // one colour; coverage goes into the alpha
        inked += (p >> 24) > 0;
        solid += (p >> 24) == 255;
      }
    EXPECT_GT(inked, s->w * 2);
    EXPECT_GT(solid, 0);
    SDL_FreeSurface(s);
  }
}

TEST_F(TrueTypeFontTest, KerningAndWidthGrowWithTheText) {
  // A kerned pair sits tighter than its letters apart.
  EXPECT_LT(font_.Measure("AV", 48).w, font_.Measure("A", 48).w + font_.Measure("V", 48).w);
  EXPECT_LT(font_.Measure("Gold", 24).w, font_.Measure("Gold Gold", 24).w);
  EXPECT_LT(font_.Measure("Gold", 16).w, font_.Measure("Gold", 32).w);
  // A space alone still takes room.
  EXPECT_GT(font_.Measure(" ", 24).w, 0);
}

// Lines measured lately are looked up: whatever took their places in between, a line
// measured again has the box it had, at each size its own.
TEST_F(TrueTypeFontTest, ALineMeasuredAgainHasTheSameBox) {
  std::vector<std::string> texts;
  for (int i = 0; i < 3000; ++i) texts.push_back(std::to_string(i * 7919) + (i % 3 ? " Gold" : " Gol"));
  texts.push_back(std::string(80, 'W'));  // longer than a line that is kept
  std::vector<TrueTypeFont::Extent> first;
  for (const std::string& t : texts)
    for (int px : {16, 24}) first.push_back(font_.Measure(t, px));
  for (size_t i = texts.size(); i-- > 0;)
    for (int k = 1; k >= 0; --k) {
      const TrueTypeFont::Extent e = font_.Measure(texts[i], k ? 24 : 16);
      ASSERT_EQ(e.w, first[i * 2 + k].w) << texts[i];
      ASSERT_EQ(e.h, first[i * 2 + k].h) << texts[i];
    }
  EXPECT_LT(font_.Measure("1 Gol", 24).w, font_.Measure("1 Gold", 24).w);
}

TEST_F(TrueTypeFontTest, BrokenTextAndBrokenFontsDrawSafely) {
  EXPECT_EQ(font_.Measure("", 24).w, 0);
  EXPECT_EQ(font_.Render("", 24, SDL_Color{255, 255, 255, 255}), nullptr);
  // Stray and cut-off UTF-8 bytes show the missing-glyph box instead of reading past the end.
  for (const char* text : {"\xff", "ab\xe3\x81", "\xc3", "\xf0\x9f\x98"}) {
    SCOPED_TRACE(text);
    EXPECT_GT(font_.Measure(text, 24).w, 0);
    SDL_Surface* s = font_.Render(text, 24, SDL_Color{255, 255, 255, 255});
    ASSERT_NE(s, nullptr);
    SDL_FreeSurface(s);
  }
  EXPECT_TRUE(font_.HasGlyph(U'ゲ'));
  EXPECT_FALSE(font_.HasGlyph(0x1F600));
  for (const std::vector<unsigned char>& bytes :
       {std::vector<unsigned char>{}, std::vector<unsigned char>{'n', 'o', 't', ' ', 'a', ' ', 'f', 'o', 'n', 't'}}) {
    const TrueTypeFont broken(bytes);
    EXPECT_FALSE(broken.Loaded());
    EXPECT_EQ(broken.Measure("Gold", 24).w, 0);
    EXPECT_EQ(broken.Render("Gold", 24, SDL_Color{255, 255, 255, 255}), nullptr);
  }
}

}  // namespace
}  // namespace eng
