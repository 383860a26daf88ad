#pragma once
// Checked pictures: a screen drawn as the headless screenshot draws it, shrunk to a thumbnail
// of 72 x 128 grey cells (10 x 10 px each) and compared with a reference checked in as text
// under tests/pictures/. A cell is off when its square of the picture, placed anywhere within
// kShiftSearch px of its place, differs from the reference's grey by more than
// kCellTolerance; the picture fails when more than kCellsAllowed cells are off. That lets
// another renderer's anti-aliasing and a text moved by a pixel or two pass, and catches a
// missing panel or button, a moved button, another language or a blank screen
// (PictureCheckTest shows both).
//
//   TEST_F(ShopTest, Pictures) {
//     ...
//     EXPECT_TRUE(imtest::PictureMatches(world(), "shop_open"));
//   }
//
// On a failure the picture, the reference (drawn back as a picture) and a difference image
// go to build/picture-check/, and the message names them. IDLEMINE_UPDATE_PICTURES=1 (which
// scripts/update-pictures sets) rewrites the references instead of comparing.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace eng {
class World;
}

namespace imtest {

inline constexpr int kPictureW = 720, kPictureH = 1280;
inline constexpr int kThumbCols = 72, kThumbRows = 128, kThumbCell = 10;
inline constexpr int kGreySteps = 64;      // a cell's grey is kept in steps of 4
inline constexpr int kShiftSearch = 2;     // px
inline constexpr int kCellTolerance = 16;  // of 255
inline constexpr int kCellsAllowed = 4;    // of 9216

struct Thumbnail {
  std::vector<uint8_t> step;  // kThumbCols x kThumbRows, row by row, 0 (black) .. 63 (white)
  int At(int col, int row) const { return step[static_cast<size_t>(row) * kThumbCols + col]; }
  int Grey(int col, int row) const { return At(col, row) * 4 + 2; }
};

// The thumbnail of a 720 x 1280 RGBA picture (rows of pitch bytes).
Thumbnail MakeThumbnail(const uint8_t* rgba, int pitch);

struct PictureDiff {
  int cellsOff = 0;  // cells whose grey differs by more than kCellTolerance
  int worst = 0;     // the largest difference of grey, 0 .. 255
  int worstCol = 0, worstRow = 0;
  std::vector<int> cell;  // each cell's difference, row by row
  bool Passes() const { return cellsOff <= kCellsAllowed; }
};
// The reference against a 720 x 1280 RGBA picture, each cell's square placed where it fits
// the reference best within kShiftSearch px.
PictureDiff Compare(const Thumbnail& reference, const uint8_t* rgba, int pitch);

// The reference's text: a header line, then a line of characters per row of cells, from
// dark to light, so that the file itself shows the screen's shape.
std::string ThumbnailText(const Thumbnail& t, const std::string& name);
// False when the text is not a whole thumbnail.
bool ParseThumbnail(const std::string& text, Thumbnail* out);

// Draws the world and checks it against tests/pictures/<name>.txt (see above).
::testing::AssertionResult PictureMatches(eng::World& w, const std::string& name);

// The picture the world draws now, as 720 x 1280 RGBA rows; empty when it cannot be drawn.
std::vector<uint8_t> DrawPicture(eng::World& w);

}  // namespace imtest
