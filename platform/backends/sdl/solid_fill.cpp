#include "platform/backends/sdl/solid_fill.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "platform/backends/sdl/pixel_blit.h"

namespace eng {
namespace {

// Corners in SDL's fixed point: the whole pixel the coordinate is cut to (towards zero), times two.
struct Fixed {
  int x, y;
};

Fixed ToFixed(const SDL_FPoint& p) { return {static_cast<int>(p.x) * 2, static_cast<int>(p.y) * 2}; }

int64_t Cross(Fixed a, Fixed b, int64_t cx, int64_t cy) {
  return static_cast<int64_t>(b.x - a.x) * (cy - a.y) - static_cast<int64_t>(b.y - a.y) * (cx - a.x);
}

// Whether pixels exactly on the edge a -> b belong to the triangle (its top and left edges do).
bool TopLeft(Fixed a, Fixed b, bool clockwise) {
  if (clockwise) return (a.y == b.y && a.x < b.x) || b.y < a.y;
  return (a.y == b.y && b.x < a.x) || a.y < b.y;
}

int64_t FloorDiv(int64_t a, int64_t b) {  // b > 0
  return a >= 0 ? a / b : -((-a + b - 1) / b);
}

// How SDL's software renderer lays one colour over a pixel. Plain: the colour replaces it.
// A blended triangle is blitted through a scratch surface, which mixes each channel as
// (source x alpha) / 256 + (pixel x (255 - alpha)) / 256, the alpha channel's source being 255;
// a blended rectangle is filled with the colour premultiplied, each channel becoming
// colour + pixel x (255 - alpha) / 255.
enum class Mix { Plain, Blit, Fill };

template <Mix mix>
struct Ink {
  Uint32 color;
  unsigned a, r, g, b;  // Fill: the colour premultiplied
  explicit Ink(const SDL_Color& c)
      : color(Uint32{c.a} << 24 | Uint32{c.r} << 16 | Uint32{c.g} << 8 | Uint32{c.b}), a(c.a), r(c.r), g(c.g), b(c.b) {
    if (mix == Mix::Fill) r = r * a / 255, g = g * a / 255, b = b * a / 255;
  }
  void Put(Uint32& px) const {
    if constexpr (mix == Mix::Plain) {
      px = color;
    } else if constexpr (mix == Mix::Blit) {
      px = BlendPixel(color, px);  // as the scratch surface's blit mixes it
    } else {
      const unsigned keep = 255 - a;
      auto ch = [&](unsigned src, int sh) { return (src + (px >> sh & 255) * keep / 255) << sh; };
      px = ch(a, 24) | ch(r, 16) | ch(g, 8) | ch(b, 0);
    }
  }
  void Run(Uint32* at, int n) const {
    if constexpr (mix == Mix::Plain) {
      // Two pixels a store.
      const uint64_t two = uint64_t{color} << 32 | color;
      int i = 0;
      for (; i + 2 <= n; i += 2) std::memcpy(at + i, &two, 8);
      if (i < n) at[i] = color;
    } else {
      for (int i = 0; i < n; ++i) Put(at[i]);
    }
  }
};

Uint32* Row(SDL_Surface* s, int y) {
  return reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + static_cast<ptrdiff_t>(y) * s->pitch);
}

SDL_Rect Cut(SDL_Rect r, const SDL_Rect& clip) {
  SDL_Rect out{0, 0, 0, 0};
  if (!SDL_IntersectRect(&r, &clip, &out)) return {0, 0, 0, 0};
  return out;
}

// The surface painted, and a second one given the same shapes in the same pass (or none).
struct Targets {
  SDL_Surface* to;
  SDL_Surface* twin;
  template <Mix mix>
  void Run(const Ink<mix>& ink, int y, int x, int n) const {
    ink.Run(Row(to, y) + x, n);
    if (twin) ink.Run(Row(twin, y) + x, n);
  }
};

template <Mix mix>
void FillRect(const Targets& to, const SDL_Rect& clip, SDL_Rect r, const Ink<mix>& ink) {
  r = Cut(r, clip);
  for (int y = r.y; y < r.y + r.h; ++y) to.Run(ink, y, r.x, r.w);
}

template <Mix mix>
void FillTriangle(const Targets& to, const SDL_Rect& clip, Fixed d0, Fixed d1, Fixed d2, const Ink<mix>& ink) {
  int64_t area = Cross(d0, d1, d2.x, d2.y);
  if (area == 0) return;
  const int minX = std::min({d0.x, d1.x, d2.x}), maxX = std::max({d0.x, d1.x, d2.x});
  const int minY = std::min({d0.y, d1.y, d2.y}), maxY = std::max({d0.y, d1.y, d2.y});
  const SDL_Rect box = Cut({minX >> 1, minY >> 1, (maxX - minX) >> 1, (maxY - minY) >> 1}, clip);
  if (box.w <= 0 || box.h <= 0) return;
  const bool clockwise = area > 0;
  const int64_t sign = clockwise ? 1 : -1;
  // Each edge function at the first pixel's centre, and its steps along x and y (two units a
  // pixel); a pixel is inside when each is at least its threshold (1 on a bottom or right edge).
  const Fixed edge[3][2] = {{d1, d2}, {d2, d0}, {d0, d1}};
  const int64_t px = int64_t{box.x} * 2 + 1, py = int64_t{box.y} * 2 + 1;
  int64_t row[3], dx[3], dy[3], need[3];
  for (int k = 0; k < 3; ++k) {
    const Fixed a = edge[k][0], b = edge[k][1];
    row[k] = sign * Cross(a, b, px, py);
    dx[k] = sign * 2 * (a.y - b.y);
    dy[k] = sign * 2 * (b.x - a.x);
    need[k] = TopLeft(a, b, clockwise) ? 0 : 1;
  }
  // The pixels of a row inside all three edges make one run (the triangle is convex). A run
  // is found from the last row's by stepping its ends, a pixel tested at a time, which is
  // exact and cheap while the edges are no steeper than a few pixels a row; else (the first
  // row, a tip) by dividing.
  auto inside = [&](int64_t x) {
    return row[0] + x * dx[0] >= need[0] && row[1] + x * dx[1] >= need[1] && row[2] + x * dx[2] >= need[2];
  };
  const int64_t last = box.w - 1;
  int64_t lo = 0, hi = -1;
  for (int y = 0; y < box.h; ++y) {
    if (lo <= hi && inside(lo)) {
      while (lo > 0 && inside(lo - 1)) --lo;
      if (inside(hi)) {
        while (hi < last && inside(hi + 1)) ++hi;
      } else {
        while (!inside(hi)) --hi;
      }
    } else if (lo <= hi && inside(hi)) {
      while (hi < last && inside(hi + 1)) ++hi;
      while (!inside(lo)) ++lo;
    } else {
      lo = 0, hi = last;
      for (int k = 0; k < 3 && lo <= hi; ++k) {
        const int64_t short_of = need[k] - row[k];  // inside where x * dx >= short_of
        if (dx[k] > 0) lo = std::max(lo, -FloorDiv(-short_of, dx[k]));
        else if (dx[k] < 0) hi = std::min(hi, FloorDiv(-short_of, -dx[k]));
        else if (short_of > 0) hi = -1;
      }
    }
    if (lo <= hi) to.Run(ink, box.y + y, box.x + static_cast<int>(lo), static_cast<int>(hi - lo + 1));
    for (int k = 0; k < 3; ++k) row[k] += dy[k];
  }
}

bool operator==(Fixed a, Fixed b) { return a.x == b.x && a.y == b.y; }

int Sign(int64_t v) { return (v > 0) - (v < 0); }

// A fan from its first corner (a circle, a rounded rectangle, a line, as the canvas sends
// them) filled as the polygon it makes, a row at a time, instead of a triangle at a time: for
// a small circle, many times less work. When the triangles all turn the same way (or are empty) they
// tile the polygon: a pixel inside it is inside exactly one of them (a pixel centre never
// falls on a corner, and an edge two triangles share belongs to one of them), and a pixel on
// its rim belongs to the triangle whose outer edge that is by the same rule as to the
// polygon. So when each row crosses the rim once on either side, its run between the two is
// the same pixels, each mixed once, as the triangles give. Any other fan is left to them
// (false, nothing painted).
constexpr int kFanCorners = 128, kFanRows = 512, kFanTriangles = 2;

template <Mix mix>
bool FillFan(const Targets& to, const SDL_Rect& clip, const Fixed* pts, int n, const Ink<mix>& ink) {
  if (n > kFanCorners) return false;
  const Fixed c = pts[0];
  int turn = 0;  // the way every triangle turns
  for (int j = 1; j + 1 < n; ++j) {
    const int t = Sign(Cross(c, pts[j], pts[j + 1].x, pts[j + 1].y));
    if (t != 0 && turn != 0 && t != turn) return false;
    if (t != 0) turn = t;
  }
  if (turn == 0) return true;  // every triangle empty
  // The polygon's corners: the rim, and the fan's own corner unless the rim closes on itself.
  Fixed v[kFanCorners];
  int m = 0;
  auto add = [&](Fixed p) {
    if (m == 0 || !(p == v[m - 1])) v[m++] = p;
  };
  const bool closed = pts[n - 1] == pts[1];
  if (!closed) add(c);
  for (int j = 1; j < (closed ? n - 1 : n); ++j) add(pts[j]);
  while (m > 1 && v[m - 1] == v[0]) --m;
  if (m < 3) return false;
  // Once around, going down once and up once: every row's centre crosses the rim twice.
  int changes = 0, firstDir = 0, lastDir = 0;
  for (int k = 0; k < m; ++k) {
    const int dir = Sign(int64_t{v[k + 1 < m ? k + 1 : 0].y} - v[k].y);
    if (dir == 0) continue;
    if (firstDir == 0) firstDir = dir;
    else if (dir != lastDir) ++changes;
    lastDir = dir;
  }
  if (lastDir != firstDir) ++changes;
  int minX = v[0].x, maxX = v[0].x, minY = v[0].y, maxY = v[0].y;
  for (int k = 1; k < m; ++k)
    minX = std::min(minX, v[k].x), maxX = std::max(maxX, v[k].x), minY = std::min(minY, v[k].y), maxY = std::max(maxY, v[k].y);
  const SDL_Rect box = Cut({minX >> 1, minY >> 1, (maxX - minX) >> 1, (maxY - minY) >> 1}, clip);
  if (changes != 2 || box.h > kFanRows) return false;
  if (box.w <= 0 || box.h <= 0) return true;
  // Each row's run lies between the one edge on its left and the one on its right that cross
  // it; a level edge crosses no row's centre.
  const bool clockwise = turn > 0;
  const int64_t px = int64_t{box.x} * 2 + 1;
  int64_t lo[kFanRows], hi[kFanRows];
  unsigned char bounds[kFanRows];
  std::fill_n(bounds, box.h, 0);
  for (int k = 0; k < m; ++k) {
    const Fixed a = v[k], b = v[k + 1 < m ? k + 1 : 0];
    if (a.y == b.y) continue;
    const int64_t dx = turn * 2 * (int64_t{a.y} - b.y), dy = turn * 2 * (int64_t{b.x} - a.x);
    const int64_t need = TopLeft(a, b, clockwise) ? 0 : 1;
    const int first = std::max(std::min(a.y, b.y) / 2, box.y), end = std::min(std::max(a.y, b.y) / 2, box.y + box.h);
    int64_t e = turn * Cross(a, b, px, int64_t{first} * 2 + 1);
    for (int r = first - box.y; r < end - box.y; ++r, e += dy) {
      if (dx > 0) {
        if (bounds[r] & 1) return false;
        lo[r] = -FloorDiv(e - need, dx), bounds[r] |= 1;  // x * dx >= need - e
      } else {
        if (bounds[r] & 2) return false;
        hi[r] = FloorDiv(e - need, -dx), bounds[r] |= 2;
      }
    }
  }
  for (int r = 0; r < box.h; ++r)
    if (bounds[r] != 3) return false;
  const int64_t last = box.w - 1;
  for (int r = 0; r < box.h; ++r) {
    const int64_t l = std::max<int64_t>(lo[r], 0), h = std::min(hi[r], last);
    if (l <= h) to.Run(ink, box.y + r, box.x + static_cast<int>(l), static_cast<int>(h - l + 1));
  }
  return true;
}

// SDL's test for two triangles in a row making an upright rectangle: they share two corners,
// and the corners top-left (A) and bottom-right (B) of the second with either third corner (C
// of the second, C2 of the first) make right angles; all four corners of one colour.
bool Rectangle(const SDL_Vertex* v, const int prev[3], const int k[3], SDL_FRect& d) {
  // The right angle needs two of the second's corners one above the other: most triangles
  // fail this at once.
  const float x0 = v[k[0]].position.x, x1 = v[k[1]].position.x, x2 = v[k[2]].position.x;
  if (x0 != x1 && x0 != x2 && x1 != x2) return false;
  int shared = 0;
  for (int j = 0; j < 3; ++j) shared += prev[j] == k[0] || prev[j] == k[1] || prev[j] == k[2];
  if (shared != 2) return false;
  auto x = [v](int i) { return v[i].position.x; };
  auto y = [v](int i) { return v[i].position.y; };
  int a, b;
  if (x(k[0]) <= x(k[1]) && y(k[0]) <= y(k[1])) a = x(k[0]) <= x(k[2]) && y(k[0]) <= y(k[2]) ? k[0] : k[2];
  else a = x(k[1]) <= x(k[2]) && y(k[1]) <= y(k[2]) ? k[1] : k[2];
  if (x(k[0]) >= x(k[1]) && y(k[0]) >= y(k[1])) b = x(k[0]) >= x(k[2]) && y(k[0]) >= y(k[2]) ? k[0] : k[2];
  else b = x(k[1]) >= x(k[2]) && y(k[1]) >= y(k[2]) ? k[1] : k[2];
  const int c = k[0] != a && k[0] != b ? k[0] : k[1] != a && k[1] != b ? k[1] : k[2];
  const int c2 = prev[0] != a && prev[0] != b ? prev[0] : prev[1] != a && prev[1] != b ? prev[1] : prev[2];
  auto right = [&](int third) {
    return (x(a) == x(third) && y(b) == y(third)) || (y(a) == y(third) && x(b) == x(third));
  };
  if (!right(c) || !right(c2)) return false;
  auto same = [v](int i, int j) {
    const SDL_Color p = v[i].color, q = v[j].color;
    return p.r == q.r && p.g == q.g && p.b == q.b && p.a == q.a;
  };
  if (!same(a, b) || !same(a, c) || !same(a, c2)) return false;
  d = {x(a), y(a), x(b) - x(a), y(b) - y(a)};
  return true;
}

template <Mix triangles, Mix rectangles>
void Fill(const Targets& to, SDL_Rect clip, const SDL_Vertex* verts, const int* indices, int count) {
  auto triangle = [&](const int t[3]) {
    FillTriangle(to, clip, ToFixed(verts[t[0]].position), ToFixed(verts[t[1]].position), ToFixed(verts[t[2]].position),
                 Ink<triangles>(verts[t[0]].color));
  };
  Fixed corners[kFanCorners];
  // A fan of at least kFanTriangles triangles starting at indices[i], none of which would be
  // taken for a rectangle with the next, filled as a whole; how many triangles it took (0: none).
  auto fan = [&](int i) {
    const int base = indices[i];
    int n = 0;
    while (i + 3 * n + 2 < count && indices[i + 3 * n] == base && indices[i + 3 * n + 1] == base + 1 + n &&
           indices[i + 3 * n + 2] == base + 2 + n && n + 2 < kFanCorners)
      ++n;
    if (n < kFanTriangles) return 0;
    SDL_FRect d;
    for (int j = 0; j < n && i + 3 * j + 5 < count; ++j)
      if (Rectangle(verts, indices + i + 3 * j, indices + i + 3 * j + 3, d)) return 0;
    for (int j = 0; j < n + 2; ++j) corners[j] = ToFixed(verts[base + j].position);
    return FillFan(to, clip, corners, n + 2, Ink<triangles>(verts[base].color)) ? n : 0;
  };
  int prev[3] = {-1, -1, -1};
  for (int i = 0; i + 2 < count; i += 3) {
    const int k[3] = {indices[i], indices[i + 1], indices[i + 2]};
    if (prev[0] == -1) {
      if (const int n = fan(i)) {
        i += 3 * (n - 1);
        continue;
      }
      std::copy_n(k, 3, prev);
      continue;
    }
    SDL_FRect d;
    if (Rectangle(verts, prev, k, d)) {
      if (d.w != 0 && d.h != 0)
        FillRect(to, clip, {static_cast<int>(d.x), static_cast<int>(d.y), std::max(static_cast<int>(d.w), 1),
                            std::max(static_cast<int>(d.h), 1)},
                 Ink<rectangles>(verts[k[0]].color));
      prev[0] = -1;
    } else {
      triangle(prev);
      prev[0] = -1;
      if (const int n = fan(i)) {
        i += 3 * (n - 1);
        continue;
      }
      std::copy_n(k, 3, prev);
    }
  }
  if (prev[0] != -1) triangle(prev);
}

}  // namespace

void FillTriangles(SDL_Surface* to, SDL_Rect clip, const SDL_Vertex* verts, const int* indices, int count, bool blended) {
  FillTriangles(to, nullptr, clip, verts, indices, count, blended);
}

void FillTriangles(SDL_Surface* to, SDL_Surface* twin, SDL_Rect clip, const SDL_Vertex* verts, const int* indices,
                   int count, bool blended) {
  clip = Cut(clip, {0, 0, to->w, to->h});
  if (twin) clip = Cut(clip, {0, 0, twin->w, twin->h});
  if (clip.w <= 0 || clip.h <= 0) return;
  const Targets targets{to, twin};
  if (blended) Fill<Mix::Blit, Mix::Fill>(targets, clip, verts, indices, count);
  else Fill<Mix::Plain, Mix::Plain>(targets, clip, verts, indices, count);
}

}  // namespace eng
