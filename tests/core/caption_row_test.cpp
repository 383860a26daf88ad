// Captions of one row share one size: the largest at which each fits its box, on two lines
// where a caption with a space would otherwise shrink the row too far. Checked with a
// stand-in measure, and on the real tab bar in every language with the shipped font.
#include "core/caption_row.h"

#include <gtest/gtest.h>

#include <SDL.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "holdings/holdings_content.h"
#include "main_screen_fixture.h"
#include "platform/backends/front_end.h"
#include "platform/backends/sdl/sdl_canvas.h"
#include "platform/widgets/label.h"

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

// The tab bar with the holdings' buttons, drawn once so that it fits its captions.
class TabCaptions : public imtest::MainScreenFixture, public ::testing::WithParamInterface<const char*> {
 protected:
  static std::string Font() { return std::string(IDLEMINE_ASSET_DIR) + "/fonts/IdleMineSans.ttf"; }
};

TEST_P(TabCaptions, ShareOneSizeAndFitTheirTabs) {
  world().prefs().SetString(keys::kCurrentLanguage, GetParam());
  Open(BuildHoldings);
  const std::string shot = (std::filesystem::path(testing::TempDir()) / "tab_captions.png").string();
  ASSERT_TRUE(eng::SaveScreenshot(world(), Font(), shot));
  std::filesystem::remove(shot);

  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 16, 16, 32, SDL_PIXELFORMAT_RGBA32);
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
  ASSERT_NE(renderer, nullptr);
  {
    eng::SdlCanvas canvas(renderer, Font());
    std::vector<const eng::Label*> captions;
    for (const char* tab : {"Bn_TabUpgrade", "Bn_OpenBuildingPanel", "Bn_OpenKingdomPanel", "Bn_OpenConquestPanel",
                            "Bn_OpenShop"})
      captions.push_back(Obj(std::string(tab) + "Caption")->GetComponent<eng::Label>());
    for (const eng::Label* l : captions) {
      SCOPED_TRACE(l->text);
      EXPECT_FALSE(l->text.empty());
      EXPECT_EQ(l->fontSize, captions[0]->fontSize);
      EXPECT_GE(l->fontSize, 13);
      EXPECT_LE(canvas.MeasureText(l->text, l->fontSize).x, l->gameObject()->size.x);
    }
  }
  SDL_DestroyRenderer(renderer);
  SDL_FreeSurface(surface);
}

INSTANTIATE_TEST_SUITE_P(Languages, TabCaptions,
                         ::testing::Values("English", "Korean", "Japanese", "Spanish", "Italian", "German", "French",
                                           "Portuguese", "ChineseTraditional", "Russian", "Finnish", "Czech"));

}  // namespace
