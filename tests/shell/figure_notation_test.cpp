// The number notation on the real main scene: the purse, a price and a reward are drawn in
// the notation chosen on the options panel while their texts keep the full digits, and the
// button names the notation and moves on to the next.
#include "core/number_notation.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/canvas.h"
#include "platform/draw_context.h"
#include "platform/world.h"
#include "shell/shell_scene_fixture.h"
#include "support/null_canvas.h"

namespace {

// Keeps the texts drawn on it; draws nothing.
class TextCatcher : public imtest::NullCanvas {
 public:
  std::vector<std::string> texts;
  eng::Point MeasureText(std::string_view utf8, float size) override {
    return {static_cast<float>(utf8.size()) * size * 0.5f, size};
  }
  void Text(std::string_view utf8, float, float, float, eng::Color, eng::TextAlign, float) override {
    texts.emplace_back(utf8);
  }
};

class FigureNotationTest : public imtest::ShellSceneFixture {
 protected:
  // The label's text as the screen draws it (its last text call: the shadow comes first),
  // its lines joined: a long figure may come on two.
  std::string Drawn(std::string_view name) {
    auto* label = Obj(name)->GetComponent<eng::Label>();
    TextCatcher canvas;
    eng::DrawContext ctx(canvas);
    ctx.figures = &world().figureShaper;
    label->Draw(ctx);
    std::string text = canvas.texts.empty() ? std::string() : canvas.texts.back();
    text.erase(std::remove(text.begin(), text.end(), '\n'), text.end());
    return text;
  }
};

TEST_F(FigureNotationTest, TheGoldAPriceAndARewardAreDrawnInTheNotationTheirTextsStayFull) {
  struct Case {
    Notation notation;
    const char* gold;
    const char* price;
    const char* reward;
  };
  // The purse of 23 digits, a statistic's price of 16 and the first trophy's reward.
  for (const Case& c : {Case{Notation::Full, "98,765,432,123,456,789,0", "1,160,999,990,198,272", "5,000"},
                        Case{Notation::Short, "98.7ac", "1.16aa", "5K"},
                        Case{Notation::Scientific, "9.87e22", "1.16e15", "5e3"}}) {
    SCOPED_TRACE(static_cast<int>(c.notation));
    prefs().SetInt(keys::kNotation, static_cast<int>(c.notation));
    prefs().SetString(keys::kMyGold, "123456789012345");
    prefs().SetString(keys::kMyGoldB, "98765432");
    prefs().SetInt(keys::kUnitCount, 30'000);
    OpenMain();
    // The purse has grown a little while the scene ran.
    EXPECT_EQ(Text("Label_MyGold").rfind("98,765,432,123,456,789,0", 0), 0u) << Text("Label_MyGold");
    EXPECT_EQ(Drawn("Label_MyGold").rfind(c.gold, 0), 0u) << Drawn("Label_MyGold");
    EXPECT_EQ(Text("Label_UnitCountGold"), "1,160,999,990,198,272");
    EXPECT_EQ(Drawn("Label_UnitCountGold"), c.price);
    EXPECT_EQ(Text("Label_Reward"), "5,000");
    EXPECT_EQ(Drawn("Label_Reward"), c.reward);
  }
}

}  // namespace

namespace {

TEST_F(FigureNotationTest, TheButtonNamesTheNotationAndMovesOnToTheNextKeptInTheStore) {
  OpenMain();
  Press("Bn_OpenOptionPanel");
  EXPECT_EQ(Text("Label_Notation"), "Full");
  EXPECT_EQ(Drawn("Label_NotationSample"), "1,234,567");
  const char* names[] = {"Short", "Scientific", "Full"};
  const char* samples[] = {"1.23M", "1.23e6", "1,234,567"};
  for (int i = 0; i < 3; ++i) {
    Click("Bn_Notation");
    EXPECT_EQ(prefs().GetInt(keys::kNotation), (i + 1) % 3);
    EXPECT_EQ(Text("Label_Notation"), names[i]);
    EXPECT_EQ(Drawn("Label_NotationSample"), samples[i]);
  }
  // Kept: the next session draws short figures from its first frame.
  Click("Bn_Notation");
  OpenMain();
  EXPECT_EQ(Drawn("Label_NotationSample"), "1.23M");
  // A damaged value is the full digits.
  prefs().SetInt(keys::kNotation, 7);
  OpenMain();
  EXPECT_EQ(Drawn("Label_NotationSample"), "1,234,567");
}

}  // namespace
