// The art drawn by code: every hero, monster and icon draws, they differ from each other, and
// their animation states differ. With IDLEMINE_ART_PNG set, a contact sheet of everything is
// written there for looking at.
#include "field/field_art.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <set>
#include <string>

#include <SDL_image.h>

#include "holdings/holding_art.h"
#include "platform/backends/sdl/sdl_canvas.h"
#include "ui/hud_art.h"

namespace {

// Draws each picture into memory with a software renderer and judges it by its pixels, without
// comparing it to stored images. Target clears to one background colour, runs a paint function and
// returns a hash; the pixels stay in its surface until the next Draw(), so DrawnCount() and
// MirrorMatch() describe the latest picture. The tests build lists of paint functions and require
// each picture to cover enough pixels and to hash differently from those before it. The font that
// comes with the assets is preferred, with a system font as the fallback.
std::string ArtFont() {
  const std::string shipped = std::string(IDLEMINE_ASSET_DIR) + "/fonts/IdleMineSans.ttf";
  if (std::filesystem::exists(shipped)) return shipped;
  return "/usr/share/fonts/truetype/noto/NotoSans-Bold.ttf";
}

// A software target that the art draws into; cleared to one flat colour per picture.
class Target {
 public:
  Target(int w, int h) : w_(w), h_(h) {
    // RGBA32 puts red, green, blue and alpha in that byte order in memory on every platform, which
    // Drawn() relies on when it reads single bytes.
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    renderer_ = surface_ ? SDL_CreateSoftwareRenderer(surface_) : nullptr;
    // The canvas exists only if surface and renderer were both made, so ok() needs to test nothing
    // else. Draw() and canvas() must not be used when it is false.
    if (renderer_) canvas_ = std::make_unique<eng::SdlCanvas>(renderer_, ArtFont());
  }
  ~Target() {
    // The order matters: the canvas draws through the renderer, and the renderer writes into the
    // surface, so each goes before what it uses.
    canvas_.reset();
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (surface_) SDL_FreeSurface(surface_);
  }
  bool ok() const { return canvas_ != nullptr; }
  eng::Canvas& canvas() { return *canvas_; }
  SDL_Surface* surface() { return surface_; }

  // Clears, draws, and returns a hash of the picture.
  uint64_t Draw(const std::function<void(eng::Canvas&)>& paint) {
    // This colour has to match the one in Drawn(); if only one is changed, the whole background
    // counts as drawn.
    SDL_SetRenderDrawColor(renderer_, 10, 20, 30, 255);
    SDL_RenderClear(renderer_);
    paint(*canvas_);
    // SDL may hold drawing back in a queue, so the picture is presented before its pixels are
    // read.
    SDL_RenderPresent(renderer_);
    uint64_t h = 1469598103934665603ull;
    const auto* p = static_cast<const uint8_t*>(surface_->pixels);
    // Rows are addressed through the pitch, which can be wider than w_ * 4; padding bytes stay out
    // of the hash. The unsigned multiplication simply wraps at 64 bits.
    for (int y = 0; y < h_; ++y)
      for (int i = 0; i < w_ * 4; ++i) h = (h ^ p[y * surface_->pitch + i]) * 1099511628211ull;
    return h;
  }
  // True where the pixel differs from the background in red, green or blue. Paint in exactly the
  // background colour counts as not drawn, and the caller must keep x and y inside the surface.
  bool Drawn(int x, int y) const {
    const uint8_t* q = static_cast<const uint8_t*>(surface_->pixels) + y * surface_->pitch + x * 4;
    return q[0] != 10 || q[1] != 20 || q[2] != 30;
  }
  int DrawnCount() const {
    int n = 0;
    for (int y = 0; y < h_; ++y)
      for (int x = 0; x < w_; ++x) n += Drawn(x, y);
    return n;
  }
  // Share of drawn pixels whose mirror image about the vertical centre line is drawn in
  // `other`, give or take a pixel (the rasterizer snaps edges one way).
  double MirrorMatch(const Target& other) const {
    // Looks one pixel to either side in the same row and skips columns outside the picture, so
    // figures touching the edge can be compared.
    auto near = [](const Target& t, int x, int y) {
      for (int dx = -1; dx <= 1; ++dx)
        if (x + dx >= 0 && x + dx < t.w_ && t.Drawn(x + dx, y)) return true;
      return false;
    };
    int same = 0, total = 0;
    for (int y = 0; y < h_; ++y)
      for (int x = 0; x < w_; ++x) {
        // Column x pairs with w_ - 1 - x: at width 200, 60 pairs with 139. Both pictures' pixels
        // are counted, so extra paint in either lowers the share. If 100 pixels all match but the
        // other picture has 300, of which 100 match, the result is 200 / 400 = 0.5.
        if (Drawn(x, y)) total++, same += near(other, w_ - 1 - x, y);
        if (other.Drawn(w_ - 1 - x, y)) total++, same += near(*this, x, y);
      }
    // Two blank pictures give 0 and not a perfect match, so a figure that is not drawn fails the
    // mirror test.
    return total ? static_cast<double>(same) / total : 0;
  }

 private:
  int w_, h_;
  SDL_Surface* surface_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  std::unique_ptr<eng::SdlCanvas> canvas_;
};

constexpr int kBox = 200;
constexpr float kUnit = 40;  // pixels per field unit: heroes about 80 px tall

// Lays all the art out for a target of 720 by 1280. The positions are fixed numbers, so a new hero
// or icon may need a narrower step: the ninth hero already stands at 50 + 8 × 78 = 674.
void DrawContactSheet(eng::Canvas& c) {
  DrawMineField(c, 0, 0, 720, 1280, 0.4f);
  hud::WoodPanel(c, 8, 8, 704, 250, 22);
  for (int v = 0; v < kHeroArtCount; ++v) {
    const float x = 50 + static_cast<float>(v) * 78;
    DrawHero(c, v, false, 0.2f, x, 125, kUnit, false);
    // Each attacking hero is drawn at a slightly later time than the one before, so the row shows
    // several moments of the swing.
    DrawHero(c, v, true, 0.33f + 0.05f * static_cast<float>(v), x, 235, kUnit, false);
  }
  for (int v = 0; v < kMonsterArtCount; ++v) {
    const float x = 70 + static_cast<float>(v) * 115;
    DrawMonster(c, v, false, 0.2f, x, 370, kUnit, false);
    // The attacking row faces left and the idle row right, so both directions can be looked at.
    DrawMonster(c, v, true, 0.45f, x, 490, kUnit, true);
  }
  DrawHome(c, 200, 690, kUnit, 0.4f);
  DrawGoldPile(c, 400, 690, kUnit);
  for (int i = 0; i < 4; ++i) {
    // The four copies show one burst at times 0.15, 0.35, 0.55 and 0.75.
    DrawGoldBurst(c, 480 + i * 60, 650, kUnit, 0.15f + 0.2f * i);
    DrawLevelupBurst(c, 480 + i * 60, 720, kUnit * 0.6f, 0.15f + 0.2f * i);
  }
  for (int i = 0; i < kBuildingArtCount; ++i) DrawBuildingIcon(c, i, 55 + i * 100, 800, 88);
  for (int i = 0; i < kKingdomArtCount; ++i) DrawKingdomIcon(c, i, 55 + i * 100, 900, 88);
  for (int i = 0; i < kCountryArtCount; ++i) DrawCountryIcon(c, i, 55 + i * 100, 1000, 88);
  for (int i = 0; i < 9; ++i) DrawHeroFigure(c, i, 530 + (i % 3) * 60, 960 + (i / 3) * 60, 56, 0.1f * i);
  const uint32_t faces[] = {0xf0a224, 0xa8683a, 0x44a83a, 0xd8402e, 0x2f7ade, 0x9a958e};
  for (int i = 0; i < 6; ++i) hud::BevelButton(c, 20 + i * 117, 1080, 105, 56, 14, hud::C(faces[i]), i == 5);
  float x = 40;
  // The drawing functions take different arguments, so each is wrapped to need just its x. The
  // badge is placed by its corner: px - 30 and 1180 centre its 60 by 40 on the row.
  for (const auto& icon : std::vector<std::function<void(float)>>{
           [&](float px) { hud::Coin(c, px, 1200, 25); }, [&](float px) { hud::Ruby(c, px, 1200, 25); },
           [&](float px) { hud::Medal(c, px, 1200, 25); }, [&](float px) { hud::Speaker(c, px, 1200, 25, true); },
           [&](float px) { hud::Speaker(c, px, 1200, 25, false); }, [&](float px) { hud::CheckMark(c, px, 1200, 25); },
           [&](float px) { hud::CloseCross(c, px, 1200, 25); }, [&](float px) { hud::Lightning(c, px, 1200, 25); },
           [&](float px) { hud::X10Badge(c, px - 30, 1180, 60, 40); }}) {
    icon(x);
    x += 78;
  }
}

class FieldArtTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A skip in SetUp() also keeps the test body from running, so the tests can use target_
    // without checking it.
    if (!target_.ok()) GTEST_SKIP() << "no software renderer";
  }
  // Hashes of each picture; all must differ, and each must draw a fair amount.
  void ExpectDistinct(const std::vector<std::function<void(eng::Canvas&)>>& pictures, int minPixels,
                      const std::string& what) {
    std::set<uint64_t> seen;
    for (size_t i = 0; i < pictures.size(); ++i) {
      // The pixel count below reads the picture this call leaves behind, so it has to come before
      // the next Draw().
      const uint64_t h = target_.Draw(pictures[i]);
      // The hash alone would accept one blank picture as distinct; the minimum catches it.
      EXPECT_GT(target_.DrawnCount(), minPixels) << what << " " << i;
      EXPECT_TRUE(seen.insert(h).second) << what << " " << i << " looks like an earlier one";
    }
  }
  Target target_{kBox, kBox};
};

TEST_F(FieldArtTest, NineHeroesEachWithDistinctWalkAndAttack) {
  std::vector<std::function<void(eng::Canvas&)>> pics;
  // Walk and attack are drawn at the same time value, so a difference between them comes from the
  // state and not from the clock.
  for (int v = 0; v < kHeroArtCount; ++v)
    for (bool attack : {false, true})
      pics.push_back([=](eng::Canvas& c) { DrawHero(c, v, attack, 0.3f, 100, 160, kUnit, false); });
  ExpectDistinct(pics, 1500, "hero picture");
  // Both states move over time.
  for (bool attack : {false, true})
    EXPECT_NE(target_.Draw([=](eng::Canvas& c) { DrawHero(c, 0, attack, 0.1f, 100, 160, kUnit, false); }),
              target_.Draw([=](eng::Canvas& c) { DrawHero(c, 0, attack, 0.4f, 100, 160, kUnit, false); }));
}

TEST_F(FieldArtTest, SixMonstersEachWithDistinctIdleAndAttack) {
  std::vector<std::function<void(eng::Canvas&)>> pics;
  for (int v = 0; v < kMonsterArtCount; ++v)
    for (bool attack : {false, true})
      pics.push_back([=](eng::Canvas& c) { DrawMonster(c, v, attack, 0.3f, 100, 170, kUnit, false); });
  ExpectDistinct(pics, 1200, "monster picture");
}

TEST_F(FieldArtTest, FacingLeftMirrorsTheFigure) {
  // A second target is needed because MirrorMatch() reads both pictures at once, and another
  // Draw() on target_ would overwrite the first.
  Target left(kBox, kBox);
  ASSERT_TRUE(left.ok());
  for (int v : {0, 4, 8}) {
    target_.Draw([=](eng::Canvas& c) { DrawHero(c, v, true, 0.3f, 100, 160, kUnit, false); });
    left.Draw([=](eng::Canvas& c) { DrawHero(c, v, true, 0.3f, 100, 160, kUnit, true); });
    EXPECT_GT(target_.MirrorMatch(left), 0.99) << "hero " << v;
    // Compares the figure with itself: one that was its own mirror image would pass the check
    // above even if the facing flag did nothing.
    EXPECT_LT(target_.MirrorMatch(target_), 0.8) << "hero " << v << " is symmetric: the mirror test proves nothing";
  }
}

TEST_F(FieldArtTest, EveryIconDrawsAndDiffers) {
  std::vector<std::function<void(eng::Canvas&)>> pics;
  for (int n = 0; n < kBuildingArtCount; ++n) pics.push_back([=](eng::Canvas& c) { DrawBuildingIcon(c, n, 100, 100, 120); });
  for (int n = 0; n < kKingdomArtCount; ++n) pics.push_back([=](eng::Canvas& c) { DrawKingdomIcon(c, n, 100, 100, 120); });
  for (int n = 0; n < kCountryArtCount; ++n) pics.push_back([=](eng::Canvas& c) { DrawCountryIcon(c, n, 100, 100, 120); });
  for (int n = 0; n < 9; ++n) pics.push_back([=](eng::Canvas& c) { DrawHeroFigure(c, n, 100, 100, 120, 0.2f); });
  ExpectDistinct(pics, 2500, "holding icon");
  // The holding icons were already compared, so the interface art is checked only against itself,
  // with a lower minimum for its smaller shapes.
  pics.clear();
  // The interface kit's shared icons and faces, the one source of the coin and ruby.
  using Icon = void (*)(eng::Canvas&, float, float, float, float);
  // The sheet calls these with four arguments, but a function pointer carries no default
  // arguments, so the fifth is passed here as 1.
  for (Icon icon : {Icon{hud::Coin}, Icon{hud::Ruby}, Icon{hud::Lightning}, Icon{hud::Flame}, Icon{hud::Medal},
                    Icon{hud::CheckMark}, Icon{hud::CloseCross}, Icon{hud::Chest}, Icon{hud::Cart}})
    pics.push_back([=](eng::Canvas& c) { icon(c, 100, 100, 36, 1); });
  pics.push_back([](eng::Canvas& c) { hud::Speaker(c, 100, 100, 36, true); });
  pics.push_back([](eng::Canvas& c) { hud::Speaker(c, 100, 100, 36, false); });
  pics.push_back([](eng::Canvas& c) { hud::X10Badge(c, 40, 80, 120, 40); });
  pics.push_back([](eng::Canvas& c) { hud::BevelButton(c, 20, 70, 160, 60, 14, hud::C(0xf0a224), false); });
  pics.push_back([](eng::Canvas& c) { hud::BevelButton(c, 20, 70, 160, 60, 14, hud::C(0xf0a224), true); });
  pics.push_back([](eng::Canvas& c) { hud::BevelButton(c, 20, 70, 160, 60, 14, hud::C(0x9a958e), false); });
  pics.push_back([](eng::Canvas& c) { hud::WoodPanel(c, 10, 10, 180, 180, 22); });
  pics.push_back([](eng::Canvas& c) { hud::Plank(c, 10, 70, 180, 60, 12, false); });
  ExpectDistinct(pics, 600, "interface art");
}

TEST_F(FieldArtTest, MineFieldCoversItsRectangleOnly) {
  target_.Draw([](eng::Canvas& c) {
    DrawMineField(c, 20, 30, 160, 120, 0.0f);
    // The square lies outside the field, so its 5 × 5 = 25 pixels appear only if DrawMineField()
    // has lifted its clip.
    c.FillRect(0, 0, 5, 5, eng::Color{255, 255, 255, 255});  // the clip is released afterwards
  });
  int inside = 0, outside = 0;
  for (int y = 0; y < kBox; ++y)
    for (int x = 0; x < kBox; ++x) {
      const bool in = x >= 20 && x < 180 && y >= 30 && y < 150;
      (in ? inside : outside) += target_.Drawn(x, y);
    }
  // All 19,200 pixels must differ from the background, so a single gap in the field fails the
  // test.
  EXPECT_EQ(inside, 160 * 120);
  EXPECT_EQ(outside, 25);
}

TEST_F(FieldArtTest, BurstsFadeOutCompletely) {
  using Burst = void (*)(eng::Canvas&, float, float, float, float);
  for (Burst burst : {Burst{DrawGoldBurst}, Burst{DrawLevelupBurst}}) {
    target_.Draw([=](eng::Canvas& c) { burst(c, 100, 150, kUnit, 0.3f); });
    // The burst must be visible partway through, or the empty picture at 1.0 would prove nothing
    // about fading.
    EXPECT_GT(target_.DrawnCount(), 400);
    target_.Draw([=](eng::Canvas& c) { burst(c, 100, 150, kUnit, 1.0f); });
    EXPECT_EQ(target_.DrawnCount(), 0);  // no pop when the effect object goes away
  }
}

TEST(FieldArtSheet, WritesTheContactSheetWhenAsked) {
  const char* path = std::getenv("IDLEMINE_ART_PNG");
  if (!path) GTEST_SKIP() << "set IDLEMINE_ART_PNG to write the sheet";
  Target sheet(720, 1280);
  // The sheet was asked for by now, so a missing renderer is a failure here and not a skip.
  ASSERT_TRUE(sheet.ok());
  sheet.Draw(DrawContactSheet);
  ASSERT_EQ(IMG_SavePNG(sheet.surface(), path), 0) << IMG_GetError();
}

}  // namespace
