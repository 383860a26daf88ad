/*
 * Checks how the game looks by drawing the world into a PNG and comparing it with a small text
 * reference of grey cells. PictureMatches leads the way: DrawInto yields packed RGBA pixels,
 * ParseThumbnail reads the reference, and Compare measures the two cell by cell using the sums in
 * GreySums. A mismatch leaves the shot, the reference and a marked difference picture in the check
 * folder. When IDLEMINE_UPDATE_PICTURES is on, the drawing is turned into a new reference by
 * MakeThumbnail and ThumbnailText, and nothing is compared.
 */
#include "support/picture_check.h"

#include <SDL.h>
#include <SDL_image.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>

#include "platform/backends/front_end.h"
#include "platform/backends/sdl/png_file.h"
#include "support/shots.h"

namespace imtest {
namespace {

namespace fs = std::filesystem;

// Dark to light, one character per step of grey; no space (editors trim it) and no '#'
// (the header's mark).
constexpr char kRamp[] = "$@B%8&WM*oahkbdpqwmZO0QLCJUYXzcvunxrjft/|()1{}[]?-_+~<>i!lI;:,^.";
// A character's index is its grey step, and sizeof also counts the closing zero byte.
// ParseThumbnail looks the index up again, so the characters must stay distinct, and reordering
// them would change the meaning of stored references.
static_assert(sizeof(kRamp) - 1 == kGreySteps);

constexpr const char* kRegenerate =
    "If the change of the look is deliberate, run scripts/update-pictures, look at the pictures it "
    "names, and commit tests/pictures/ with the change.";

fs::path ReferenceDir() { return IDLEMINE_PICTURE_DIR; }
fs::path CheckDir() { return IDLEMINE_PICTURE_CHECK_DIR; }
// Unset, empty and exactly "0" mean off; any other value turns updating on, even "false".
bool Updating() {
  const char* v = std::getenv("IDLEMINE_UPDATE_PICTURES");
  return v && *v && std::string(v) != "0";
}

std::string Font() {
  std::string font = std::string(IDLEMINE_ASSET_DIR) + "/fonts/IdleMineSans.ttf";
  // Without the shipped font the text is drawn in other letter shapes, which can make a picture
  // differ from its reference.
  if (!fs::exists(font)) font = "/usr/share/fonts/truetype/noto/NotoSans-Bold.ttf";
  return font;
}

using SurfacePtr = std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)>;

// Draws the world as the headless screenshot does, into the PNG at path, and reads it back.
std::vector<uint8_t> DrawInto(eng::World& w, const fs::path& path) {
  // An empty vector stands for failure at any step here; callers test for it before they use the
  // pixels.
  if (!eng::SaveScreenshot(w, Font(), path.string())) return {};
  SurfacePtr loaded(IMG_Load(path.string().c_str()), SDL_FreeSurface);
  if (!loaded) return {};
  // RGBA32 fixes the byte order in memory as red, green, blue, alpha, whatever format the PNG was
  // loaded in.
  SurfacePtr rgba(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_RGBA32, 0), SDL_FreeSurface);
  // The code that later walks the pixels relies on this exact size and does not check it again.
  if (!rgba || rgba->w != kPictureW || rgba->h != kPictureH) return {};
  std::vector<uint8_t> out(static_cast<size_t>(kPictureW) * kPictureH * 4);
  for (int y = 0; y < kPictureH; ++y) {
    // A surface's rows may be padded, so they are copied one by one. The result has no padding,
    // which is why callers pass kPictureW * 4 as its pitch.
    const auto* row = static_cast<const uint8_t*>(rgba->pixels) + static_cast<size_t>(y) * rgba->pitch;
    std::copy(row, row + kPictureW * 4, out.begin() + static_cast<ptrdiff_t>(y) * kPictureW * 4);
  }
  return out;
}

bool WriteRgba(const std::vector<uint8_t>& rgba, const fs::path& path) {
  // The surface borrows the vector's memory and does not copy or free it, so rgba must outlive s.
  // The cast is there only because SDL takes a pointer to non-const data.
  SurfacePtr s(SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(rgba.data()), kPictureW, kPictureH, 32,
                                                  kPictureW * 4, SDL_PIXELFORMAT_RGBA32),
               SDL_FreeSurface);
  std::string error;
  return s && eng::WritePng(s.get(), path.string(), &error);
}

// Takes cell coordinates, not pixels, and does not check them: the cell must lie wholly inside the
// picture.
void Fill(std::vector<uint8_t>& rgba, int col, int row, uint8_t r, uint8_t g, uint8_t b) {
  for (int y = row * kThumbCell; y < (row + 1) * kThumbCell; ++y)
    for (int x = col * kThumbCell; x < (col + 1) * kThumbCell; ++x) {
      uint8_t* p = &rgba[(static_cast<size_t>(y) * kPictureW + x) * 4];
      p[0] = r, p[1] = g, p[2] = b, p[3] = 255;
    }
}

// The reference drawn back as a picture: each cell a square of its grey.
std::vector<uint8_t> ReferencePicture(const Thumbnail& t) {
  std::vector<uint8_t> rgba(static_cast<size_t>(kPictureW) * kPictureH * 4);
  for (int row = 0; row < kThumbRows; ++row)
    for (int col = 0; col < kThumbCols; ++col) {
      const auto g = static_cast<uint8_t>(t.Grey(col, row));
      Fill(rgba, col, row, g, g, g);
    }
  return rgba;
}

// The picture dimmed, with the cells that are off in red and those that differ within the
// tolerance in dark yellow.
std::vector<uint8_t> DifferencePicture(const PictureDiff& d, const std::vector<uint8_t>& picture) {
  std::vector<uint8_t> rgba(picture.size());
  for (size_t i = 0; i < picture.size(); i += 4) {
    // The weights add up to 1000, so the result stays within 0 .. 255. A third of it, at most 85,
    // keeps the background darker than the marks.
    const int grey = (299 * picture[i] + 587 * picture[i + 1] + 114 * picture[i + 2]) / 1000;
    rgba[i] = rgba[i + 1] = rgba[i + 2] = static_cast<uint8_t>(grey / 3);
    rgba[i + 3] = 255;
  }
  for (int row = 0; row < kThumbRows; ++row)
    for (int col = 0; col < kThumbCols; ++col) {
      const int diff = d.cell[static_cast<size_t>(row) * kThumbCols + col];
      // The red grows with the difference and is capped at 255: a difference of 60 gives 188, and
      // from 127 on it is full. Differences up to 4, the width of one grey step, get no mark.
      if (diff > kCellTolerance) Fill(rgba, col, row, static_cast<uint8_t>(std::min(255, 128 + diff)), 0, 0);
      else if (diff > 4) Fill(rgba, col, row, 90, 80, 0);
    }
  // The picture's outlines again over the marks, so that one sees what moved.
  for (size_t i = 0; i < picture.size(); i += 4) {
    // The grey is taken from the picture again because the marks have overwritten rgba. Only
    // pixels brighter than 160 are redrawn, as greys from 140 to 187.
    const int grey = (299 * picture[i] + 587 * picture[i + 1] + 114 * picture[i + 2]) / 1000;
    if (grey > 160) rgba[i] = rgba[i + 1] = rgba[i + 2] = static_cast<uint8_t>(grey / 2 + 60);
  }
  return rgba;
}

// Sums of grey over the picture's rectangles, so that a cell's square costs the same at any
// place.
class GreySums {
 public:
  // The table has one extra row and column of zeros at the top and left, so squares at the
  // picture's edge need no special case. Entry (x, y) is the sum over all pixels above and to the
  // left of that point.
  GreySums(const uint8_t* rgba, int pitch) : sum_(static_cast<size_t>(kPictureW + 1) * (kPictureH + 1)) {
    for (int y = 0; y < kPictureH; ++y) {
      const uint8_t* p = rgba + static_cast<size_t>(y) * pitch;
      // Sums stay multiplied by 1000 and need 64 bits: a white pixel adds 255000, so 32 signed
      // bits would overflow after about 8400 of them.
      int64_t line = 0;
      for (int x = 0; x < kPictureW; ++x, p += 4) {
        line += 299 * p[0] + 587 * p[1] + 114 * p[2];
        At(x + 1, y + 1) = At(x + 1, y) + line;
      }
    }
  }
  // The mean grey (0 .. 255) of the cell-sized square whose top left corner is at x, y.
  int Square(int x, int y) const {
    // Taking away the strips to the left and above removes their shared corner twice, so it is
    // added back once. The square must lie inside the picture, as nothing here checks it.
    const int64_t s = At(x + kThumbCell, y + kThumbCell) - At(x, y + kThumbCell) - At(x + kThumbCell, y) + At(x, y);
    // Dividing once at the end rounds down a single time; an all-white square gives exactly 255.
    return static_cast<int>(s / (1000L * kThumbCell * kThumbCell));
  }

 private:
  int64_t& At(int x, int y) { return sum_[static_cast<size_t>(y) * (kPictureW + 1) + x]; }
  int64_t At(int x, int y) const { return sum_[static_cast<size_t>(y) * (kPictureW + 1) + x]; }
  std::vector<int64_t> sum_;
};

}  // namespace

// Dividing the mean by 4 maps 0 .. 255 to the steps 0 .. 63, which are the indexes of kRamp. A
// mean of 130 becomes step 32, written as 'u'.
Thumbnail MakeThumbnail(const uint8_t* rgba, int pitch) {
  const GreySums sums(rgba, pitch);
  Thumbnail t;
  t.step.resize(static_cast<size_t>(kThumbCols) * kThumbRows);
  for (int row = 0; row < kThumbRows; ++row)
    for (int col = 0; col < kThumbCols; ++col)
      t.step[static_cast<size_t>(row) * kThumbCols + col] =
          static_cast<uint8_t>(sums.Square(col * kThumbCell, row * kThumbCell) / 4);
  return t;
}

// Each cell is matched by itself against the nearby squares, up to kShiftSearch pixels away in
// both directions, and keeps its smallest difference. Thus an edge that moved by a pixel or so
// need not count as a change.
PictureDiff Compare(const Thumbnail& reference, const uint8_t* rgba, int pitch) {
  const GreySums sums(rgba, pitch);
  PictureDiff d;
  d.cell.resize(static_cast<size_t>(kThumbCols) * kThumbRows);
  for (int row = 0; row < kThumbRows; ++row)
    for (int col = 0; col < kThumbCols; ++col) {
      const int want = reference.Grey(col, row);
      int best = 255;
      for (int dy = -kShiftSearch; dy <= kShiftSearch; ++dy)
        for (int dx = -kShiftSearch; dx <= kShiftSearch; ++dx) {
          const int x = col * kThumbCell + dx, y = row * kThumbCell + dy;
          // Cells at the border try fewer shifts, because squares reaching outside the picture
          // would index past the sums.
          if (x < 0 || y < 0 || x + kThumbCell > kPictureW || y + kThumbCell > kPictureH) continue;
          best = std::min(best, std::abs(want - sums.Square(x, y)));
        }
      d.cell[static_cast<size_t>(row) * kThumbCols + col] = best;
      if (best > kCellTolerance) ++d.cellsOff;
      // The strict comparison keeps the first of equal cells, going row by row. The worst cell is
      // noted even when it lies within the tolerance.
      if (best > d.worst) d.worst = best, d.worstCol = col, d.worstRow = row;
    }
  return d;
}

std::string ThumbnailText(const Thumbnail& t, const std::string& name) {
  std::string out = "# " + name + ": " + std::to_string(kThumbCols) + " x " + std::to_string(kThumbRows) +
                    " cells of " + std::to_string(kThumbCell) +
                    " px, grey from '$' (black) to '.' (white); written by scripts/update-pictures\n";
  for (int row = 0; row < kThumbRows; ++row) {
    // The step indexes the ramp directly, so it must be below kGreySteps.
    for (int col = 0; col < kThumbCols; ++col) out += kRamp[t.At(col, row)];
    out += '\n';
  }
  return out;
}

// Reads what ThumbnailText writes. A line of the wrong width or an unknown character gives false
// at once, and out may then be partly filled.
bool ParseThumbnail(const std::string& text, Thumbnail* out) {
  const std::string ramp = kRamp;
  std::istringstream in(text);
  std::string line;
  out->step.clear();
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();  // a checkout with CRLF endings
    if (line.empty() || line[0] == '#') continue;
    if (line.size() != kThumbCols) return false;
    for (char c : line) {
      const size_t at = ramp.find(c);
      if (at == std::string::npos) return false;
      out->step.push_back(static_cast<uint8_t>(at));
    }
  }
  // Catches missing or surplus rows, and also an empty text, which gets here with no cells.
  return out->step.size() == static_cast<size_t>(kThumbCols) * kThumbRows;
}

std::vector<uint8_t> DrawPicture(eng::World& w) {
  // The process id in the name keeps test programs running at the same time from overwriting each
  // other's picture.
  const fs::path tmp = fs::temp_directory_path() / ("idlemine_picture_" + std::to_string(getpid()) + ".png");
  auto pixels = DrawInto(w, tmp);
  std::error_code ec;
  fs::remove(tmp, ec);
  return pixels;
}

::testing::AssertionResult PictureMatches(eng::World& w, const std::string& name) {
  // Passing ec keeps the filesystem calls from throwing. It is not examined, so a folder that
  // cannot be made shows up later, when the drawing fails.
  std::error_code ec;
  fs::create_directories(CheckDir(), ec);
  const fs::path shot = CheckDir() / (name + ".png");
  const fs::path refPicture = CheckDir() / (name + ".reference.png");
  const fs::path diffPicture = CheckDir() / (name + ".diff.png");
  const fs::path refText = ReferenceDir() / (name + ".txt");
  // Removes the pictures of an earlier failure, so that any found afterwards belong to this run.
  fs::remove(refPicture, ec);
  fs::remove(diffPicture, ec);

  const std::vector<uint8_t> pixels = DrawInto(w, shot);
  if (pixels.empty()) return ::testing::AssertionFailure() << "cannot draw the picture " << shot;
  // The copy has to be made here, since a passing check deletes the shot below.
  if (!ShotDir().empty()) fs::copy_file(shot, fs::path(ShotDir()) / (name + ".png"), fs::copy_options::overwrite_existing, ec);
  // This comes before the reference is read, so a picture that has none yet can get its first one.
  if (Updating()) {
    // The picture stays in the check folder, to be looked at before the reference is committed.
    fs::create_directories(ReferenceDir(), ec);
    std::ofstream(refText, std::ios::binary) << ThumbnailText(MakeThumbnail(pixels.data(), kPictureW * 4), name);
    return ::testing::AssertionSuccess() << "wrote " << refText;
  }

  std::ifstream in(refText, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  Thumbnail ref;
  // A file that did not open is caught by the stream's state; an empty or damaged one is caught by
  // the parser.
  if (!in || !ParseThumbnail(text.str(), &ref))
    return ::testing::AssertionFailure() << "no reference for the picture " << name << " (" << refText
                                         << " is missing or damaged); the picture is " << shot << ". "
                                         << kRegenerate;

  const PictureDiff d = Compare(ref, pixels.data(), kPictureW * 4);
  if (d.Passes()) {
    // A passing picture leaves none of its three files in the check folder.
    fs::remove(shot, ec);
    return ::testing::AssertionSuccess();
  }
  WriteRgba(ReferencePicture(ref), refPicture);
  WriteRgba(DifferencePicture(d, pixels), diffPicture);
  return ::testing::AssertionFailure()
         << "the picture " << name << " differs from its reference: " << d.cellsOff << " of "
         << kThumbCols * kThumbRows << " cells of " << kThumbCell << " px differ by more than " << kCellTolerance
         << " grey (at most " << kCellsAllowed << " may), the most " << d.worst << " at x " << d.worstCol * kThumbCell
         << " y " << d.worstRow * kThumbCell << ".\n  picture:    " << shot << "\n  reference:  " << refPicture
         << "\n  difference: " << diffPicture << " (off cells in red)\n" << kRegenerate;
}

}  // namespace imtest
