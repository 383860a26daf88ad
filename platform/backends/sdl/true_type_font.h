#pragma once
// One TrueType font file, measured and drawn at whole pixel sizes (the size is the em square
// in pixels). Lines are laid out left to right with the font's own advances and pair
// kerning; a character the font lacks shows its missing-glyph box.
#include <SDL.h>

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

namespace eng {

class TrueTypeFont {
 public:
  // Takes the bytes of a font file; Loaded() says whether they were one.
  explicit TrueTypeFont(std::vector<unsigned char> bytes);
  ~TrueTypeFont();
  TrueTypeFont(const TrueTypeFont&) = delete;
  TrueTypeFont& operator=(const TrueTypeFont&) = delete;

  bool Loaded() const { return face_ != nullptr; }
  bool HasGlyph(char32_t c) const;

  // Whole pixels at a size: the baseline's distance from the top of a line, the height of a
  // line's box, and the distance from one line's top to the next.
  struct Metrics {
    int ascent = 0, height = 0, lineSkip = 0;
  };
  Metrics SizeMetrics(int px) const;
  // The box a line of text covers when drawn: at least the line's height, and as wide as its
  // advances and its ink reach. Allocates nothing. A short line measured lately is looked
  // up, not laid out again (a screen measures the same labels every frame); one font is
  // not to be measured from two threads at once.
  struct Extent {
    int w = 0, h = 0;
  };
  Extent Measure(std::string_view utf8, int px) const;
  // The line drawn in one colour on a transparent surface of Measure's size (ARGB8888, the
  // ink's alpha scaled by coverage); nullptr when empty or out of memory.
  SDL_Surface* Render(std::string_view utf8, int px, SDL_Color ink) const;

 private:
  struct Face;
  struct Layout;
  template <typename Glyph>
  Layout Lay(std::string_view utf8, int px, Glyph&& glyph) const;
  Extent LaidOutExtent(std::string_view utf8, int px) const;

  std::vector<unsigned char> bytes_;
  std::unique_ptr<Face> face_;
  // Lines measured lately, a place each by their text and size (a newer one takes the place).
  static constexpr size_t kMeasuredLines = 1024;
  static constexpr size_t kMeasuredBytes = 54;  // longer lines are laid out every time
  struct MeasuredLine {
    uint64_t hash = 0;
    int px = 0;
    Extent extent;
    uint8_t length = 0;  // 0: an empty place
    char text[kMeasuredBytes];
  };
  mutable std::vector<MeasuredLine> measured_;
};

}  // namespace eng
