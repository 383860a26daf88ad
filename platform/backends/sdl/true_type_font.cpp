#include "platform/backends/sdl/true_type_font.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "platform/canvas.h"
#include "platform/scratch_vector.h"

namespace {

// The rasteriser asks for a few small blocks for each glyph it draws (its outline and edge
// lists) and gives them back at once: they are kept, by size class, for the next glyph, so
// a line drawn anew every frame (a counter) needs the heap only for the first ones.
class GlyphBlocks {
 public:
  ~GlyphBlocks() {
    for (auto& spare : spare_)
      for (void* p : spare) std::free(static_cast<Head*>(p) - 1);
  }
  void* Take(size_t n) {
    size_t cls = 0;
    while (cls < kClasses && (kSmallest << cls) < n) ++cls;
    if (cls < kClasses && !spare_[cls].empty()) {
      void* p = spare_[cls].back();
      spare_[cls].pop_back();
      return p;
    }
    auto* h = static_cast<Head*>(std::malloc(sizeof(Head) + (cls < kClasses ? kSmallest << cls : n)));
    if (!h) return nullptr;
    h->cls = cls;
    return h + 1;
  }
  void Give(void* p) {
    if (!p) return;
    Head* h = static_cast<Head*>(p) - 1;
    if (h->cls >= kClasses) return std::free(h);
    spare_[h->cls].push_back(p);
  }
  static GlyphBlocks& Mine() {
    thread_local GlyphBlocks blocks;
    return blocks;
  }

 private:
  struct alignas(16) Head {
    size_t cls;
  };
  static constexpr size_t kSmallest = 64, kClasses = 16;  // up to 2 MiB
  std::array<std::vector<void*>, kClasses> spare_;
};

}  // namespace

#define STBTT_malloc(x, u) ((void)(u), GlyphBlocks::Mine().Take(x))
#define STBTT_free(x, u) ((void)(u), GlyphBlocks::Mine().Give(x))
#define STB_TRUETYPE_IMPLEMENTATION
#define STBTT_STATIC
#include <stb/stb_truetype.h>

namespace eng {
namespace {

// The next code point of s from i (moving i past it); a malformed byte reads as U+FFFD.
char32_t NextCodePoint(std::string_view s, size_t& i) {
  const auto b = static_cast<unsigned char>(s[i++]);
  if (b < 0x80) return b;
  int more = b >= 0xF0 ? 3 : b >= 0xE0 ? 2 : b >= 0xC0 ? 1 : -1;
  if (more < 0 || b >= 0xF8) return 0xFFFD;
  char32_t c = b & (0x3F >> more);
  for (; more > 0; --more) {
    if (i >= s.size() || (static_cast<unsigned char>(s[i]) & 0xC0) != 0x80) return 0xFFFD;
    c = (c << 6) | (static_cast<unsigned char>(s[i++]) & 0x3F);
  }
  return c;
}

// ceil(units * px / unitsPerEm) in whole numbers, as a font engine rounds its metrics up.
int CeilScaled(int units, int px, int unitsPerEm) {
  const long n = static_cast<long>(units) * px;
  return static_cast<int>(n >= 0 ? (n + unitsPerEm - 1) / unitsPerEm : -((-n) / unitsPerEm));
}

}  // namespace

struct TrueTypeFont::Face {
  stbtt_fontinfo info{};
  int unitsPerEm = 1000;
  int ascender = 0, descender = 0, lineGap = 0;  // font units
};

// The box a line covers, in whole pixels from the pen's start on the line's top: it starts
// left of 0 when the first glyph's ink does, and reaches below the line's height when a
// glyph's ink does.
struct TrueTypeFont::Layout {
  int minX = 0, maxX = 0, minY = 0, maxY = 0;
};

TrueTypeFont::TrueTypeFont(std::vector<unsigned char> bytes) : bytes_(std::move(bytes)) {
  if (bytes_.empty()) return;
  const int offset = stbtt_GetFontOffsetForIndex(bytes_.data(), 0);
  auto face = std::make_unique<Face>();
  if (offset < 0 || !stbtt_InitFont(&face->info, bytes_.data(), offset)) return;
  // The em square's size in font units sits in the font header ('head', offset 18).
  const unsigned char* head = bytes_.data() + face->info.head;
  face->unitsPerEm = std::max(1, (head[18] << 8) | head[19]);
  stbtt_GetFontVMetrics(&face->info, &face->ascender, &face->descender, &face->lineGap);
  if (face->ascender == 0 && face->descender == 0)
    stbtt_GetFontVMetricsOS2(&face->info, &face->ascender, &face->descender, &face->lineGap);
  face_ = std::move(face);
  measured_.resize(kMeasuredLines);
}

TrueTypeFont::~TrueTypeFont() = default;

bool TrueTypeFont::HasGlyph(char32_t c) const {
  return face_ && stbtt_FindGlyphIndex(&face_->info, static_cast<int>(c)) != 0;
}

TrueTypeFont::Metrics TrueTypeFont::SizeMetrics(int px) const {
  if (!face_) return {};
  const Face& f = *face_;
  Metrics m;
  m.ascent = CeilScaled(f.ascender, px, f.unitsPerEm);
  m.height = CeilScaled(f.ascender - f.descender, px, f.unitsPerEm);
  m.lineSkip = CeilScaled(f.ascender - f.descender + f.lineGap, px, f.unitsPerEm);
  return m;
}

// Walks the line: glyph(index, x, y, w, h, shift) for each glyph with ink, its ink's box in
// line pixels and the pen's fraction of a pixel there; returns the box the line covers.
template <typename Glyph>
TrueTypeFont::Layout TrueTypeFont::Lay(std::string_view utf8, int px, Glyph&& glyph) const {
  const stbtt_fontinfo* info = &face_->info;
  const float scale = stbtt_ScaleForMappingEmToPixels(info, static_cast<float>(px));
  const int ascent = SizeMetrics(px).ascent;
  Layout box;
  box.maxY = SizeMetrics(px).height;
  float pen = 0;
  int previous = 0;
  for (size_t i = 0; i < utf8.size();) {
    const char32_t c = NextCodePoint(utf8, i);
    if (c == 0xFEFF) continue;  // a byte-order mark takes no room
    const int g = stbtt_FindGlyphIndex(info, static_cast<int>(c));
    if (previous && g) pen += scale * static_cast<float>(stbtt_GetGlyphKernAdvance(info, previous, g));
    previous = g;
    const float origin = std::floor(pen);
    const float shift = pen - origin;
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    stbtt_GetGlyphBitmapBoxSubpixel(info, g, scale, scale, shift, 0, &x0, &y0, &x1, &y1);
    const int left = static_cast<int>(origin);
    if (x1 > x0 && y1 > y0) {
      box.minX = std::min(box.minX, left + x0);
      box.maxX = std::max(box.maxX, left + x1);
      box.minY = std::min(box.minY, ascent + y0);
      box.maxY = std::max(box.maxY, ascent + y1);
      glyph(g, left + x0, ascent + y0, x1 - x0, y1 - y0, shift);
    }
    int advance = 0, bearing = 0;
    stbtt_GetGlyphHMetrics(info, g, &advance, &bearing);
    pen += scale * static_cast<float>(advance);
  }
  box.maxX = std::max(box.maxX, static_cast<int>(std::lround(pen)));
  return box;
}

TrueTypeFont::Extent TrueTypeFont::Measure(std::string_view utf8, int px) const {
  if (!face_ || utf8.empty() || px <= 0) return {};
  if (utf8.size() > kMeasuredBytes || measured_.empty()) return LaidOutExtent(utf8, px);
  const uint64_t hash = ArtKey(utf8).Add(px);
  MeasuredLine& m = measured_[(hash ^ hash >> 32) % kMeasuredLines];
  if (m.length == utf8.size() && m.hash == hash && m.px == px && std::memcmp(m.text, utf8.data(), utf8.size()) == 0)
    return m.extent;
  m.hash = hash;
  m.px = px;
  m.extent = LaidOutExtent(utf8, px);
  m.length = static_cast<uint8_t>(utf8.size());
  std::memcpy(m.text, utf8.data(), utf8.size());
  return m.extent;
}

TrueTypeFont::Extent TrueTypeFont::LaidOutExtent(std::string_view utf8, int px) const {
  const Layout box = Lay(utf8, px, [](int, int, int, int, int, float) {});
  return {box.maxX - box.minX, box.maxY - box.minY};
}

SDL_Surface* TrueTypeFont::Render(std::string_view utf8, int px, SDL_Color ink) const {
  if (!face_ || utf8.empty() || px <= 0) return nullptr;
  const Layout box = Lay(utf8, px, [](int, int, int, int, int, float) {});
  const Extent size{box.maxX - box.minX, box.maxY - box.minY};
  if (size.w <= 0 || size.h <= 0) return nullptr;
  // Coverage first (overlapping glyphs keep the stronger), then one pass into colour.
  // Both lists are kept from one line to the next.
  ScratchVector<unsigned char> coverList, scratchList;
  std::vector<unsigned char>& cover = *coverList;
  std::vector<unsigned char>& scratch = *scratchList;
  cover.assign(static_cast<size_t>(size.w) * static_cast<size_t>(size.h), 0);
  const float scale = stbtt_ScaleForMappingEmToPixels(&face_->info, static_cast<float>(px));
  Lay(utf8, px, [&](int g, int x, int y, int w, int h, float shift) {
    scratch.assign(static_cast<size_t>(w) * static_cast<size_t>(h), 0);
    stbtt_MakeGlyphBitmapSubpixel(&face_->info, scratch.data(), w, h, w, scale, scale, shift, 0, g);
    const int ox = x - box.minX, oy = y - box.minY;
    for (int r = 0; r < h; ++r) {
      unsigned char* row = &cover[static_cast<size_t>(oy + r) * static_cast<size_t>(size.w) + static_cast<size_t>(ox)];
      const unsigned char* src = &scratch[static_cast<size_t>(r) * static_cast<size_t>(w)];
      for (int k = 0; k < w; ++k) row[k] = std::max(row[k], src[k]);
    }
  });
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, size.w, size.h, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!s) return nullptr;
  const Uint32 rgb = (Uint32{ink.r} << 16) | (Uint32{ink.g} << 8) | Uint32{ink.b};
  for (int r = 0; r < size.h; ++r) {
    auto* row = reinterpret_cast<Uint32*>(static_cast<unsigned char*>(s->pixels) + static_cast<ptrdiff_t>(r) * s->pitch);
    const unsigned char* c = &cover[static_cast<size_t>(r) * static_cast<size_t>(size.w)];
    for (int k = 0; k < size.w; ++k) row[k] = (Uint32{static_cast<Uint8>(c[k] * ink.a / 255)} << 24) | rgb;
  }
  return s;
}

}  // namespace eng
