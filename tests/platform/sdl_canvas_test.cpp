#include "platform/backends/sdl/sdl_canvas.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <memory>
#include <string>

#include "platform/log.h"
#include "platform/recording_canvas.h"

namespace eng {
namespace {

std::string TestFont() {
  const std::string shipped = std::string(IDLEMINE_ASSET_DIR) + "/fonts/IdleMineSans.ttf";
  if (std::filesystem::exists(shipped)) return shipped;
  return "/usr/share/fonts/truetype/noto/NotoSans-Bold.ttf";
}

// A small software target, cleared to black; pixels read back as RGBA.
class SdlCanvasTest : public ::testing::Test {
 protected:
  static constexpr int kW = 400, kH = 300;
  void SetUp() override {
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, SDL_PIXELFORMAT_RGBA32);
    ASSERT_NE(surface_, nullptr);
    renderer_ = SDL_CreateSoftwareRenderer(surface_);
    ASSERT_NE(renderer_, nullptr);
    Clear();
  }
  void TearDown() override {
    canvas_.reset();
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (surface_) SDL_FreeSurface(surface_);
  }
  SdlCanvas& Canvas(const std::string& font = TestFont()) {
    if (!canvas_) canvas_ = std::make_unique<SdlCanvas>(renderer_, font);
    return *canvas_;
  }
  void Clear() {
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
  }
  const uint8_t* Px(int x, int y) const {
    return static_cast<const uint8_t*>(surface_->pixels) + y * surface_->pitch + x * 4;
  }
  bool Lit(int x, int y) const { return Px(x, y)[0] > 0 || Px(x, y)[1] > 0 || Px(x, y)[2] > 0; }
  int CountLit(int x0 = 0, int y0 = 0, int x1 = kW, int y1 = kH) const {
    int n = 0;
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x) n += Lit(x, y);
    return n;
  }
  // Horizontal extent of lit pixels.
  std::pair<int, int> LitColumns() const {
    int lo = kW, hi = -1;
    for (int y = 0; y < kH; ++y)
      for (int x = 0; x < kW; ++x)
        if (Lit(x, y)) lo = std::min(lo, x), hi = std::max(hi, x);
    return {lo, hi};
  }

  SDL_Surface* surface_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  std::unique_ptr<SdlCanvas> canvas_;
};

TEST(ColorFTest, ToColorRoundsAndClamps) {
  EXPECT_EQ((ColorF{0, 0.5f, 1, 1}.ToColor().g), 128);
  const Color c = ColorF{-1, 2, 0.2f, 0}.ToColor();
  EXPECT_EQ(c.r, 0);
  EXPECT_EQ(c.g, 255);
  EXPECT_EQ(c.b, 51);
  EXPECT_EQ(c.a, 0);
}

TEST_F(SdlCanvasTest, CirclesAreRoundAtEverySize) {
  for (float r : {6.0f, 40.0f, 120.0f}) {
    Clear();
    Canvas().FillCircle(200, 150, r, Color{255, 255, 255, 255});
    const double area = 3.14159265 * r * r;
    EXPECT_NEAR(CountLit(), area, area * 0.06 + 8) << "radius " << r;
    // Lit right up to the edge along the axes and the diagonals, nothing outside.
    const int d = static_cast<int>(r * 0.7071f) - 1;
    EXPECT_TRUE(Lit(200 + static_cast<int>(r) - 2, 150));
    EXPECT_TRUE(Lit(200 - d, 150 - d));
    EXPECT_FALSE(Lit(200 + static_cast<int>(r) + 2, 150));
    EXPECT_FALSE(Lit(200 + d + 3, 150 + d + 3));
  }
}

TEST_F(SdlCanvasTest, ShapesFillTheirArea) {
  SdlCanvas& c = Canvas();
  c.FillRect(10, 10, 50, 20, Color{255, 0, 0, 255});
  EXPECT_EQ(CountLit(), 1000);
  Clear();
  c.FillRoundRect(10, 10, 100, 60, 20, Color{0, 255, 0, 255});
  EXPECT_TRUE(Lit(60, 40));
  EXPECT_FALSE(Lit(11, 11));  // the corner is cut away
  EXPECT_NEAR(CountLit(), 100 * 60 - (4 - 3.14159) * 400, 80);
  Clear();
  c.FillPolygon({{100, 100}, {200, 100}, {150, 200}}, Color{0, 0, 255, 255});
  EXPECT_NEAR(CountLit(), 5000, 150);
  Clear();
  c.StrokeRect(10, 10, 100, 50, 4, Color{255, 255, 255, 255});
  EXPECT_FALSE(Lit(60, 35));
  EXPECT_EQ(CountLit(), 100 * 50 - 92 * 42);
  Clear();
  c.Line(20, 50, 220, 50, 6, Color{255, 255, 255, 255});
  EXPECT_NEAR(CountLit(), 200 * 6, 30);
}

TEST_F(SdlCanvasTest, TranslucentFillsBlend) {
  SdlCanvas& c = Canvas();
  c.FillRect(0, 0, 20, 20, Color{255, 255, 255, 255});
  c.FillRect(0, 0, 20, 20, Color{0, 0, 0, 128});
  EXPECT_NEAR(Px(5, 5)[0], 127, 2);
}

TEST_F(SdlCanvasTest, ClipLimitsDrawingUntilCleared) {
  SdlCanvas& c = Canvas();
  c.SetClip(50, 50, 40, 30);
  c.FillRect(0, 0, kW, kH, Color{255, 255, 255, 255});
  c.Text("Clipped words", 50, 60, 40, Color{255, 255, 255, 255}, TextAlign::Left);
  EXPECT_EQ(CountLit(), 40 * 30);
  c.SetClip(0, 0, 0, 0);
  c.FillRect(0, 0, 10, 10, Color{255, 255, 255, 255});
  EXPECT_TRUE(Lit(2, 2));
}

TEST_F(SdlCanvasTest, TextIsAnchoredByAlignment) {
  SdlCanvas& c = Canvas();
  if (!c.HasFont()) GTEST_SKIP() << "no font here";
  const Point size = c.MeasureText("Gold", 30);
  ASSERT_GT(size.x, 20);
  c.Text("Gold", 200, 150, 30, Color{255, 255, 255, 255}, TextAlign::Left);
  auto [lo, hi] = LitColumns();
  EXPECT_NEAR(lo, 200, 4);
  Clear();
  c.Text("Gold", 200, 150, 30, Color{255, 255, 255, 255}, TextAlign::Right);
  std::tie(lo, hi) = LitColumns();
  EXPECT_NEAR(hi, 200, 4);
  Clear();
  c.Text("Gold", 200, 150, 30, Color{255, 255, 255, 255}, TextAlign::Center);
  std::tie(lo, hi) = LitColumns();
  EXPECT_NEAR((lo + hi) / 2.0, 200, 4);
  // The first line's middle sits on y: ink above and below it.
  EXPECT_GT(CountLit(0, 135, kW, 150), 0);
  EXPECT_GT(CountLit(0, 150, kW, 162), 0);
  EXPECT_EQ(CountLit(0, 0, kW, 125), 0);
}

TEST_F(SdlCanvasTest, MultiLineTextAndShrinkToWidth) {
  SdlCanvas& c = Canvas();
  if (!c.HasFont()) GTEST_SKIP() << "no font here";
  const Point one = c.MeasureText("Level up", 24), two = c.MeasureText("Level up\nLevel up", 24);
  EXPECT_FLOAT_EQ(one.x, two.x);
  EXPECT_GT(two.y, one.y * 1.6f);
  c.Text("Top\nBottom", 200, 40, 24, Color{255, 255, 255, 255});
  EXPECT_GT(CountLit(0, 60, kW, 90), 0);  // the second line is drawn below the first
  Clear();
  const std::string wide = "A long line of text that cannot fit";
  ASSERT_GT(c.MeasureText(wide, 30).x, 150);
  c.Text(wide, 200, 150, 30, Color{255, 255, 255, 255}, TextAlign::Center, 150);
  const auto [lo, hi] = LitColumns();
  EXPECT_LE(hi - lo, 152);
  EXPECT_GT(hi - lo, 100);
}

TEST_F(SdlCanvasTest, CachedLinesKeepEachColour) {
  SdlCanvas& c = Canvas();
  if (!c.HasFont()) GTEST_SKIP() << "no font here";
  // The same line in two colours: a software renderer tints slowly, so it keeps one texture
  // per colour (a GPU renderer tints one white texture).
  c.Text("IIII", 100, 100, 40, Color{255, 0, 0, 255});
  c.Text("IIII", 300, 100, 40, Color{0, 0, 255, 255});
  c.Text("IIII", 100, 100, 40, Color{255, 0, 0, 255});
  EXPECT_EQ(c.CachedLineCount(), 2u);
  int red = 0, blue = 0;
  for (int y = 70; y < 130; ++y)
    for (int x = 0; x < kW; ++x) {
      if (Px(x, y)[0] > 200 && Px(x, y)[2] == 0) red += x < 200;
      if (Px(x, y)[2] > 200 && Px(x, y)[0] == 0) blue += x >= 200;
    }
  EXPECT_GT(red, 20);
  EXPECT_GT(blue, 20);
}

TEST_F(SdlCanvasTest, LineCacheStaysWithinItsCap) {
  SdlCanvas& c = Canvas();
  if (!c.HasFont()) GTEST_SKIP() << "no font here";
  for (size_t i = 0; i < SdlCanvas::kLineCacheCap + 200; ++i)
    c.Text(std::to_string(i), 50, 50, 16, Color{255, 255, 255, 255});
  EXPECT_EQ(c.CachedLineCount(), SdlCanvas::kLineCacheCap);
  Clear();
  c.Text("0", 50, 50, 16, Color{255, 255, 255, 255});  // evicted long ago, drawn again
  EXPECT_GT(CountLit(), 0);
  // Lines that took over an evicted one's place are found again as themselves.
  for (size_t i : {SdlCanvas::kLineCacheCap + 199, SdlCanvas::kLineCacheCap + 150}) {
    const std::string text = std::to_string(i) + "-" + std::to_string(i % 7);
    c.Text(text, 50, 50, 16, Color{255, 255, 255, 255});
    Clear();
    c.Text(text, 50, 50, 16, Color{255, 255, 255, 255});
    const int cached = CountLit();
    Clear();
    SdlCanvas fresh(renderer_, TestFont());
    fresh.Text(text, 50, 50, 16, Color{255, 255, 255, 255});
    EXPECT_EQ(CountLit(), cached) << text;
    EXPECT_GT(cached, 0) << text;
  }
  EXPECT_EQ(c.CachedLineCount(), SdlCanvas::kLineCacheCap);
  // Dropped (a lost device), the entries are there for the lines made again, up to the cap.
  c.DropTextures();
  EXPECT_EQ(c.CachedLineCount(), 0u);
  for (size_t i = 0; i < SdlCanvas::kLineCacheCap + 10; ++i) c.Text(std::to_string(i), 50, 50, 16, Color{255, 255, 255, 255});
  EXPECT_EQ(c.CachedLineCount(), SdlCanvas::kLineCacheCap);
  Clear();
  c.Text("7", 50, 50, 16, Color{255, 255, 255, 255});
  EXPECT_GT(CountLit(), 0);
}

TEST_F(SdlCanvasTest, BatchedShapesWaitForFlushAndStayUnderLaterText) {
  SdlCanvas batched(renderer_, TestFont(), true);
  batched.FillRect(0, 0, 100, 100, Color{255, 0, 0, 255});
  EXPECT_EQ(CountLit(), 0);
  batched.Flush();
  EXPECT_EQ(CountLit(), 100 * 100);
  Clear();
  batched.FillRect(0, 0, kW, kH, Color{255, 0, 0, 255});
  batched.Text("IIII", 200, 150, 60, Color{0, 0, 255, 255});  // flushes the rectangle first
  batched.FillCircle(10, 10, 5, Color{0, 255, 0, 255});
  batched.Flush();
  int blue = 0;
  for (int y = 0; y < kH; ++y)
    for (int x = 0; x < kW; ++x) blue += Px(x, y)[2] > 200;
  if (batched.HasFont()) {
    EXPECT_GT(blue, 50);
  }
  EXPECT_EQ(Px(10, 10)[1], 255);
  EXPECT_EQ(Px(300, 250)[0], 255);
}

TEST_F(SdlCanvasTest, MissingFontLogsAndDrawsNoText) {
  ClearLogLines();
  SdlCanvas& c = Canvas("/nonexistent/font.ttf");
  EXPECT_FALSE(c.HasFont());
  EXPECT_TRUE(LogContains("font"));
  c.Text("Gold", 100, 100, 30, Color{255, 255, 255, 255});
  EXPECT_EQ(CountLit(), 0);
  EXPECT_GT(c.MeasureText("Gold", 30).x, 0);  // layouts still get a size
  c.FillCircle(100, 100, 10, Color{255, 255, 255, 255});
  EXPECT_GT(CountLit(), 0);
}

// ---- cached pictures ----

// A picture with what caching must get right: translucent shapes over each other, an opaque
// body, a line and text, all placed relative to the anchor (x, y).
void Picture(Canvas& c, float x, float y) {
  c.FillEllipse(x + 40, y + 44, 38, 12, Color{20, 12, 6, 70});
  c.FillRoundRect(x + 10, y, 60, 40, 10, Color{200, 60, 40, 255});
  c.FillCircle(x + 30, y + 15, 14, Color{255, 255, 255, 110});
  c.FillCircle(x + 40, y + 15, 14, Color{255, 255, 160, 110});
  c.Line(x, y + 50, x + 80, y + 56, 3, Color{40, 200, 90, 200});
  c.Text("Go", x + 40, y + 25, 18, Color{255, 240, 200, 230});
}

class SdlCanvasCacheTest : public SdlCanvasTest {
 protected:
  void Ground() {
    SDL_SetRenderDrawColor(renderer_, 90, 120, 150, 255);
    SDL_RenderClear(renderer_);
  }
  std::vector<uint8_t> Pixels(int x0, int y0, int w, int h) const {
    std::vector<uint8_t> out;
    for (int y = y0; y < y0 + h; ++y)
      for (int x = x0; x < x0 + w; ++x) out.insert(out.end(), Px(x, y), Px(x, y) + 3);
    return out;
  }
  static int MaxDiff(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b) {
    int d = 0;
    for (size_t i = 0; i < a.size(); ++i) d = std::max(d, std::abs(a[i] - b[i]));
    return d;
  }
};

TEST_F(SdlCanvasCacheTest, KeptPictureLooksAsPaintedWhereverItIsCopied) {
  SdlCanvas& c = Canvas();
  c.SetBakeAfter(1);  // kept at once: the copy is what is looked at here
  Ground();
  Picture(c, 20, 30);
  Picture(c, 220, 130);
  const auto direct = Pixels(0, 0, kW, kH);
  Ground();
  int painted = 0;
  for (Point at : {Point{20, 30}, Point{220, 130}})
    c.DrawCached(77, at, [&](eng::Canvas& to) {
      ++painted;
      Picture(to, at.x, at.y);
    });
  EXPECT_EQ(painted, 1);  // the second copy comes from the texture
  EXPECT_EQ(c.CachedArtCount(), 1u);
  // Colours and coverage as painted; moved, a shape's edge may fall a pixel differently, as
  // it does when painted at another place.
  const auto cached = Pixels(0, 0, kW, kH);
  int off = 0;
  for (size_t i = 0; i < direct.size(); i += 3) {
    const int d = std::max({std::abs(direct[i] - cached[i]), std::abs(direct[i + 1] - cached[i + 1]),
                            std::abs(direct[i + 2] - cached[i + 2])});
    if (d <= 3) continue;
    ++off;
    EXPECT_GE(static_cast<int>(i / 3 % kW), 200) << "where it was painted";
  }
  EXPECT_LE(off, 8);
}

// A picture asked for once, or changing every time (a gauge filling), is painted from its
// shapes and never kept; one asked for again and again (a walk cycle's frames, coming back
// after others) is kept on its third showing and copied from then on, looking as painted.
TEST_F(SdlCanvasCacheTest, OnlyPicturesShownAgainAreKept) {
  SdlCanvas& c = Canvas();
  Ground();
  Picture(c, 20, 30);
  const auto direct = Pixels(0, 0, 120, 120);
  int painted = 0;
  auto show = [&](uint64_t key) {
    Ground();
    c.DrawCached(key, {20, 30}, [&](eng::Canvas& to) {
      ++painted;
      Picture(to, 20, 30);
    });
  };
  for (uint64_t gauge = 100; gauge < 160; ++gauge) show(gauge);
  EXPECT_EQ(painted, 60);
  EXPECT_EQ(c.CachedArtCount(), 0u);
  EXPECT_EQ(c.BakeCount(), 0);
  painted = 0;
  for (int round = 0; round < 6; ++round)
    for (uint64_t frame : {1, 2, 3}) show(frame);
  EXPECT_EQ(c.CachedArtCount(), 3u);
  EXPECT_EQ(c.BakeCount(), 3);
  EXPECT_EQ(painted, 9);  // twice directly, once into its texture; copied the other 3 rounds
  EXPECT_LE(MaxDiff(direct, Pixels(0, 0, 120, 120)), 3);
}


// Pictures whose keys fall on the same place of the table that counts sightings: two shown
// in turn every frame are both kept, and so is one shown between pictures that never return.
TEST_F(SdlCanvasCacheTest, PicturesSharingASightingPlaceAreStillKept) {
  SdlCanvas& c = Canvas();
  int painted = 0;
  auto show = [&](uint64_t key) {
    c.DrawCached(key, {20, 30}, [&](eng::Canvas& to) {
      ++painted;
      Picture(to, 20, 30);
    });
  };
  constexpr uint64_t kPlaces = SdlCanvas::kSightings;  // a key and key + places share a place
  for (int frame = 0; frame < 6; ++frame) show(7), show(7 + kPlaces);
  EXPECT_EQ(c.CachedArtCount(), 2u);
  EXPECT_EQ(painted, 6);
  painted = 0;
  for (uint64_t frame = 0; frame < 6; ++frame) show(9), show(9 + kPlaces * (frame + 1));
  EXPECT_EQ(c.CachedArtCount(), 3u);
  EXPECT_EQ(painted, 3 + 6);  // the returning one three times, the others once each
}
TEST_F(SdlCanvasCacheTest, FadeAppliesToTheWholeCopy) {
  SdlCanvas& c = Canvas();
  Ground();
  c.FillRect(10, 10, 50, 50, Color{250, 200, 20, 128});
  const auto direct = Pixels(0, 0, 80, 80);
  Ground();
  auto square = [](eng::Canvas& to) { to.FillRect(10, 10, 50, 50, Color{250, 200, 20, 255}); };
  c.DrawCached(5, {0, 0}, square, 128 / 255.0f);
  EXPECT_LE(MaxDiff(direct, Pixels(0, 0, 80, 80)), 2);
  Ground();
  c.DrawCached(5, {0, 0}, square, 0);
  EXPECT_EQ(Px(30, 30)[0], 90);  // fully faded: nothing
}

TEST_F(SdlCanvasCacheTest, CopiesKeepToTheClipAndOffscreenPicturesAreNotKept) {
  SdlCanvas& c = Canvas();
  c.SetBakeAfter(1);
  Clear();
  auto block = [](float x, float y) { return [x, y](eng::Canvas& to) { to.FillRect(x, y, 100, 100, Color{255, 255, 255, 255}); }; };
  c.SetClip(0, 0, 50, 300);
  c.DrawCached(1, {0, 0}, block(0, 0));
  c.SetClip(0, 0, 0, 0);
  EXPECT_EQ(CountLit(), 50 * 100);
  c.DrawCached(2, {0, -500}, block(0, -500));
  c.DrawCached(3, {kW + 10.0f, 0}, block(kW + 10.0f, 0));
  EXPECT_EQ(c.CachedArtCount(), 1u);
  c.DropTextures();
  EXPECT_EQ(c.CachedArtCount(), 0u);
  Clear();
  c.DrawCached(1, {0, 0}, block(0, 0));  // made again after the textures were dropped
  EXPECT_EQ(CountLit(), 100 * 100);
}

// What an opaque board drawn later hides (the cover) is skipped: shapes, text and kept
// pictures wholly inside it, and the part of a kept picture beneath it. Once the board is
// drawn the screen is the same, pixel for pixel, at scale 1 and in a scaled output alike.
TEST_F(SdlCanvasCacheTest, WhatTheCoverHidesIsSkippedAndTheScreenStaysTheSame) {
  for (const int logicalW : {0, 2 * kW}) {
    SCOPED_TRACE(logicalW ? "scale 0.5" : "scale 1");
    canvas_.reset();
    SDL_RenderSetLogicalSize(renderer_, logicalW, logicalW ? 2 * kH : 0);
    SdlCanvas& c = Canvas();
    c.SetBakeAfter(1);
    auto screen = [&](bool cover, bool board) {
      Ground();
      if (cover) c.SetCover(100, 60, 200, 150);
      c.DrawCached(5, {60, 40}, [](eng::Canvas& to) { Picture(to, 60, 40); });  // across its edge
      c.DrawCached(6, {150, 100}, [](eng::Canvas& to) { Picture(to, 150, 100); });
      Picture(c, 160, 110);
      c.SetCover(0, 0, 0, 0);
      if (board) c.FillRect(100, 60, 200, 150, Color{60, 40, 20, 255});
      c.Flush();
      SDL_RenderFlush(renderer_);
      return Pixels(0, 0, kW, kH);
    };
    const auto plain = screen(false, true);
    EXPECT_EQ(MaxDiff(plain, screen(true, true)), 0);
    const auto bare = screen(true, false);
    const int s = logicalW ? 2 : 1;  // logical pixels a pixel
    int under = 0, beside = 0;
    for (int y = 0; y < 130 / s; ++y)
      for (int x = 0; x < kW / s; ++x) {
        const uint8_t* p = &bare[(static_cast<size_t>(y) * kW + x) * 3];
        const bool ground = p[0] == 90 && p[1] == 120 && p[2] == 150;
        const bool inside = x * s >= 100 && x * s < 300 && y * s >= 60 && y * s < 210;
        (inside ? under : beside) += !ground;
      }
    EXPECT_EQ(under, 0);
    EXPECT_GT(beside, 0);  // the first picture's part outside the cover
  }
  SDL_RenderSetLogicalSize(renderer_, 0, 0);
}

TEST_F(SdlCanvasCacheTest, CacheStaysWithinItsBytesDroppingTheLeastRecent) {
  SdlCanvas& c = Canvas();
  c.SetBakeAfter(1);
  auto square = [](eng::Canvas& to) { to.FillRect(0, 0, 37, 37, Color{255, 255, 255, 255}); };
  c.DrawCached(0, {0, 0}, square);
  const size_t one = c.CachedArtBytes();
  c.SetArtCacheCap(10 * one);
  for (uint64_t k = 1; k < 30; ++k) {
    c.DrawCached(k, {0, 0}, square);
    c.DrawCached(0, {0, 0}, square);  // used all along: stays
    EXPECT_LE(c.CachedArtBytes(), 10 * one);
  }
  EXPECT_EQ(c.CachedArtCount(), 10u);
  int painted = 0;
  c.DrawCached(0, {0, 0}, [&](eng::Canvas& to) { ++painted, square(to); });
  c.DrawCached(29, {0, 0}, [&](eng::Canvas& to) { ++painted, square(to); });
  EXPECT_EQ(painted, 0);  // 0 and the newest, kept in the room of dropped ones, are found
  c.DrawCached(1, {0, 0}, [&](eng::Canvas& to) { ++painted, square(to); });
  EXPECT_EQ(painted, 1);  // 1 had to be painted again
}

// Many tiny pictures, far within the bytes: the count bounds the cache, the least recent
// giving way, and the newest are found in the nodes the dropped ones left.
TEST_F(SdlCanvasCacheTest, CacheStaysWithinItsCountDroppingTheLeastRecent) {
  SdlCanvas& c = Canvas();
  c.SetBakeAfter(1);
  auto dot = [](eng::Canvas& to) { to.FillRect(0, 0, 2, 2, Color{255, 255, 255, 255}); };
  constexpr uint64_t kCount = SdlCanvas::kArtCacheCount;
  for (uint64_t k = 1; k <= kCount + 20; ++k) c.DrawCached(k, {0, 0}, dot);
  EXPECT_EQ(c.CachedArtCount(), kCount);
  int painted = 0;
  auto counted = [&](eng::Canvas& to) { ++painted, dot(to); };
  for (uint64_t k : {kCount + 20, uint64_t{21}}) c.DrawCached(k, {0, 0}, counted);
  EXPECT_EQ(painted, 0);  // the newest and the oldest still kept are copied
  c.DrawCached(20, {0, 0}, counted);
  EXPECT_EQ(painted, 1);  // dropped: painted again
  EXPECT_EQ(c.CachedArtCount(), kCount);
}

// A part of the screen (a panel: an opaque body, a kept picture on it, text, translucent
// shapes) is kept as this canvas draws it in place, under a scaled output too: copied where
// it was made, it gives the same pixels, but for a level of rounding where it is translucent.
TEST_F(SdlCanvasCacheTest, KeptPartLooksAsDrawnInPlace) {
  SdlCanvas& c = Canvas();
  c.SetBakeAfter(1);
  SDL_RenderSetScale(renderer_, 0.75f, 0.75f);
  int painted = 0;
  auto part = [&](Point at) {
    return [&painted, at](eng::Canvas& to) {
      ++painted;
      to.FillRoundRect(at.x, at.y, 300, 200, 14, Color{70, 40, 20, 255});
      to.DrawCached(9, {at.x + 30, at.y + 40}, [&](eng::Canvas& on) { Picture(on, at.x + 30, at.y + 40); });
      to.Text("Level Up", at.x + 200, at.y + 30, 21, Color{250, 230, 160, 255});
      to.FillRect(at.x + 150, at.y + 120, 120, 40, Color{0, 0, 0, 90});
    };
  };
  const Point at{21.3f, 17.7f};
  Ground();
  part(at)(c);  // in place
  c.Flush();
  const auto direct = Pixels(0, 0, kW, kH);
  Ground();
  c.DrawLayer(1234, at, part(at));
  c.Flush();
  EXPECT_EQ(c.CachedArtCount(), 2u);  // the part and the picture on it
  const auto kept = Pixels(0, 0, kW, kH);
  EXPECT_LE(MaxDiff(direct, kept), 2);
  int same = 0;
  for (size_t i = 0; i < direct.size(); ++i) same += direct[i] == kept[i];
  EXPECT_GE(same, static_cast<int>(direct.size()) - 2000);
  painted = 0;
  Ground();
  c.DrawLayer(1234, at, part(at));
  EXPECT_EQ(painted, 0);  // copied
  c.DrawLayer(1234, {at.x + 0.5f, at.y}, part({at.x + 0.5f, at.y}));
  EXPECT_GE(painted, 1);  // elsewhere it is made again
}

// Told the surface its software renderer draws on, the canvas copies kept pictures, parts
// and lines of text into it itself: the same screen, pixel for pixel, as the renderer's own
// copies, at scale 1 and in a scaled output, faded or not, under a clip, onto RGB888 (a
// window's surface) and ARGB8888 alike.
TEST(SdlCanvasDirectCopyTest, CopiesGiveTheRenderersPixels) {
  auto scene = [](SdlCanvas& c) {
    const auto picture = [](Point at) { return [at](eng::Canvas& to) { Picture(to, at.x, at.y); }; };
    c.DrawCached(5, {40.3f, 30.6f}, picture({40.3f, 30.6f}));
    c.DrawCached(6, {220, 130}, picture({220, 130}), 0.6f);
    c.SetClip(33.3f, 41.7f, 211, 157);
    c.DrawCached(5, {150.5f, 120.2f}, picture({150.5f, 120.2f}));
    c.Text("Clipped words", 120, 190, 22, Color{255, 240, 200, 255});
    c.SetClip(0, 0, 0, 0);
    c.Text("Fading", 300, 60, 18, Color{250, 250, 250, 120});
    c.DrawLayer(77, {250.4f, 200.2f}, [](eng::Canvas& to) {
      to.FillRoundRect(250.4f, 200.2f, 120, 80, 12, Color{70, 40, 20, 255});
      to.FillRect(260, 250, 90, 20, Color{0, 0, 0, 90});
      to.Text("Part", 300, 225, 20, Color{250, 230, 160, 255});
    });
  };
  constexpr int kW = 400, kH = 300;
  for (const Uint32 format : {SDL_PIXELFORMAT_RGB888, SDL_PIXELFORMAT_ARGB8888})
    for (const float scale : {1.0f, 0.75f}) {
      SCOPED_TRACE(std::string(SDL_GetPixelFormatName(format)) + " at scale " + std::to_string(scale));
      std::vector<Uint32> screens[2];
      for (int direct = 0; direct < 2; ++direct) {
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, format);
        SDL_Renderer* r = SDL_CreateSoftwareRenderer(s);
        ASSERT_NE(r, nullptr);
        SDL_RenderSetScale(r, scale, scale);
        {
          SdlCanvas c(r, TestFont());
          if (direct) c.PaintInto(s);
          c.SetBakeAfter(1);
          // Enough frames for the part to be kept too.
          for (int frame = 0; frame <= SdlCanvas::kPartBakeAfter; ++frame) {
            SDL_SetRenderDrawColor(r, 90, 120, 150, 255);
            SDL_RenderClear(r);
            scene(c);
            c.Flush();
            SDL_RenderFlush(r);
          }
          EXPECT_EQ(c.CachedArtCount(), 3u);
        }
        for (int y = 0; y < kH; ++y) {
          const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch);
          screens[direct].insert(screens[direct].end(), row, row + kW);
        }
        SDL_DestroyRenderer(r);
        SDL_FreeSurface(s);
      }
      int differ = 0;
      for (size_t i = 0; i < screens[0].size(); ++i) differ += screens[0][i] != screens[1][i];
      EXPECT_EQ(differ, 0);
    }
}

// Keeping a part costs two paintings and a read-back: only one that stays the same for a
// while is kept (a purse counting up every few frames never is).
TEST_F(SdlCanvasCacheTest, OnlyPartsThatStayTheSameAreKept) {
  SdlCanvas& c = Canvas();
  auto part = [](eng::Canvas& to) { to.FillRect(10, 10, 100, 60, Color{200, 100, 50, 255}); };
  for (uint64_t figure = 0; figure < 40; ++figure)
    for (int frame = 0; frame < 4; ++frame) c.DrawLayer(figure, {10, 10}, part);
  EXPECT_EQ(c.BakeCount(), 0);
  for (int frame = 1; frame < SdlCanvas::kPartBakeAfter; ++frame) c.DrawLayer(99, {10, 10}, part);
  EXPECT_EQ(c.BakeCount(), 0);
  c.DrawLayer(99, {10, 10}, part);
  EXPECT_EQ(c.BakeCount(), 1);
  EXPECT_EQ(c.CachedArtCount(), 1u);
}

// A canvas that keeps no pictures and notes the colours of its rectangles.
struct Fills : Canvas {
  std::vector<Color> colours;
  void FillRect(float, float, float, float, Color c) override { colours.push_back(c); }
  void FillRoundRect(float, float, float, float, float, Color) override {}
  void FillCircle(float, float, float, Color) override {}
  void FillEllipse(float, float, float, float, Color) override {}
  void FillPolygon(const std::vector<Point>&, Color) override {}
  void Line(float, float, float, float, float, Color) override {}
  void StrokeRect(float, float, float, float, float, Color) override {}
  void Text(std::string_view, float, float, float, Color, TextAlign, float) override {}
  Point MeasureText(std::string_view, float) override { return {}; }
  void SetClip(float, float, float, float) override {}
};

TEST(CanvasDefault, DrawCachedPaintsEveryTimeAndFadesEachCall) {
  Fills c;
  int painted = 0;
  for (float alpha : {0.5f, 1.0f, 0.0f})
    c.DrawCached(9, {0, 0}, [&](Canvas& to) {
      ++painted;
      to.FillRect(0, 0, 10, 10, Color{255, 0, 0, 200});
    }, alpha);
  EXPECT_EQ(painted, 2);  // faded out entirely: not painted
  ASSERT_EQ(c.colours.size(), 2u);
  EXPECT_EQ(c.colours[0].a, 100);
  EXPECT_EQ(c.colours[1].a, 200);
}

}  // namespace
}  // namespace eng
