// The tab bar's captions, the holdings' buttons included, share one size per bar and fit
// their tabs in every language, measured with the shipped font.
#include <gtest/gtest.h>

#include <SDL.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/main_screen_fixture.h"
#include "holdings/holdings_content.h"
#include "platform/backends/front_end.h"
#include "platform/backends/sdl/sdl_canvas.h"
#include "platform/widgets/label.h"

namespace {

// The tab bar with the holdings' buttons, drawn once so that it fits its captions.
class TabCaptions : public imtest::MainScreenFixture, public ::testing::WithParamInterface<const char*> {
 protected:
  static std::string Font() { return std::string(IDLEMINE_ASSET_DIR) + "/fonts/IdleMineSans.ttf"; }
};

TEST_P(TabCaptions, ShareOneSizeAndFitTheirTabs) {
  prefs().SetString(keys::kCurrentLanguage, GetParam());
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
