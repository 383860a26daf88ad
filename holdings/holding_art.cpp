/*
 * Draws the holdings' pictures from plain shapes: buildings, kingdom shields, country islands and
 * a walking hero. The public functions clamp the index, make a brush whose box has y pointing
 * down, and pass it to the helpers for that picture. Nothing is kept between calls; movement comes
 * from the time passed in. Later shapes paint over earlier ones, so the order of calls is part of
 * the drawing, in general from shadow to body to openings and highlights.
 */
#include "holdings/holding_art.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "platform/brush.h"

using eng::Brush;
using eng::Color;
using eng::Point;
using eng::Rgb;
using eng::Shade;

namespace {

constexpr float kPi = 3.14159265358979f;
const Color kInk = Rgb(0x3a2418);

// Local frame: the box spans -1..1 both ways; outlines about two pixels whatever the size.
Brush IconBrush(eng::Canvas& c, float x, float y, float size) {
  const float s = size / 2;
  // The width is chosen in pixels, then divided by s to suit the local frame. Size 100 gives 2.2
  // pixels, or 0.044 units; below a size of about 73 the floor of 1.6 pixels takes over, so small
  // icons keep a visible outline.
  return Brush(c, x, y, s).WithOutline(kInk, std::max(1.6f, size * 0.022f) / s);
}

// A translucent shadow near the bottom of the box. The buildings draw it first so that their walls
// cover its upper part.
void Ground(const Brush& b, float w) { b.Flat().Ellipse(0, 0.78f, w, 0.16f, Color{30, 18, 10, 60}); }

// The points are window centres: width 0.2 at x = 0.38 covers 0.28 to 0.48. A darker bar, 12
// percent of the width, divides the pane in the middle.
void Windows(const Brush& b, std::initializer_list<Point> at, float w, float h, Color glass) {
  for (const Point& p : at) {
    b.RoundRect(p.x - w / 2, p.y - h / 2, w, h, w * 0.3f, glass);
    b.Flat().Rect(p.x - w * 0.06f, p.y - h / 2, w * 0.12f, h, Shade(glass, 0.6f));
  }
}

// y grows downwards, so top is the upper end of the pole and len reaches down from it. The cloth
// flies to the right, as far as x + 0.34.
void Pennant(const Brush& b, float x, float top, float len, Color c) {
  b.Capsule(x, top + len, x, top, 0.04f, Rgb(0x6a4a30));
  b.Poly({{x + 0.02f, top}, {x + 0.34f, top + 0.09f}, {x + 0.02f, top + 0.2f}}, c);
}

void Tent(const Brush& b) {
  Ground(b, 0.8f);
  b.Poly({{0, -0.72f}, {0.8f, 0.72f}, {-0.8f, 0.72f}}, Rgb(0xf4ecd8));
  for (int i = 0; i < 3; ++i) {
    // The stripes start at -0.8, -0.267 and 0.266 along the base and are 0.27 wide, about half
    // their spacing, so red and cream alternate. They all meet at the peak.
    const float x0 = -0.8f + 0.533f * static_cast<float>(i), x1 = x0 + 0.27f;
    b.Flat().Poly({{0, -0.68f}, {x1, 0.7f}, {x0, 0.7f}}, Rgb(0xd8433a));
  }
  // The entrance comes after the stripes because it has to cover the middle one.
  b.Poly({{0, -0.1f}, {0.26f, 0.72f}, {-0.26f, 0.72f}}, Rgb(0x3a2418));
  Pennant(b, 0, -0.98f, 0.28f, Rgb(0xffc93a));
}

void Hut(const Brush& b) {
  Ground(b, 0.85f);
  b.RoundRect(-0.6f, -0.1f, 1.2f, 0.82f, 0.08f, Rgb(0xc99a62));
  b.RoundRect(-0.18f, 0.2f, 0.36f, 0.52f, 0.17f, Rgb(0x6a4228));
  std::array<Point, 13> roof;
  for (int i = 0; i <= 12; ++i) {
    // The angle runs from pi to 2 pi, where the sine is negative, so the points climb from (-0.85,
    // 0) over (0, -0.82) and down to (0.85, 0). Thirteen points make twelve equal steps.
    const float a = kPi + kPi * static_cast<float>(i) / 12.0f;
    roof[i] = {std::cos(a) * 0.85f, 0.0f + std::sin(a) * 0.82f};
  }
  b.Blob(roof, Rgb(0xe0b548));
  for (int i = 0; i < 5; ++i) {
    // Lower ends lie at -0.6, -0.3, 0, 0.3 and 0.6, upper ends at half of that, so the strokes fan
    // out from the top. The bar drawn afterwards hides their lower ends.
    const float x = -0.6f + 0.3f * static_cast<float>(i);
    b.Flat().Stroke(x * 0.5f, -0.7f, x, -0.02f, 0.04f, Rgb(0xb88a2a));
  }
  b.Flat().Capsule(-0.84f, -0.02f, 0.84f, -0.02f, 0.1f, Rgb(0xb88a2a));
  Windows(b, {{0.38f, 0.25f}}, 0.2f, 0.2f, Rgb(0xffd86a));
}

void Forge(const Brush& b) {
  Ground(b, 0.9f);
  // The chimney reaches down to -0.05 while the wall starts at -0.25; drawn first, its foot
  // disappears behind the wall.
  b.RoundRect(0.25f, -0.95f, 0.34f, 0.9f, 0.05f, Rgb(0x7e7a78));
  b.Flat().Circle(0.42f, -1.0f, 0.14f, Rgb(0xcfcac4, 180));
  b.RoundRect(-0.78f, -0.25f, 1.56f, 0.97f, 0.1f, Rgb(0x9a948c));
  for (int r = 0; r < 3; ++r)
    for (int k = 0; k < 4; ++k)
      b.Flat().RoundRect(-0.74f + 0.39f * static_cast<float>(k) + (r % 2) * 0.18f, -0.2f + 0.3f * r, 0.3f, 0.24f, 0.04f,
                         Shade(Rgb(0x9a948c), r % 2 ? 1.08f : 0.94f));
  b.Poly({{-0.9f, -0.22f}, {0.9f, -0.22f}, {0.7f, -0.55f}, {-0.7f, -0.55f}}, Rgb(0x5a5a66));
  b.RoundRect(-0.6f, 0.12f, 0.64f, 0.6f, 0.3f, Rgb(0x3a2418));
  // Orange goes on the dark opening and a smaller yellow on the orange, which leaves an orange rim
  // round the fire.
  b.Flat().Ellipse(-0.28f, 0.5f, 0.22f, 0.2f, Rgb(0xff7a2a));
  b.Flat().Ellipse(-0.28f, 0.54f, 0.12f, 0.12f, Rgb(0xffe05a));
  // The anvil in front.
  b.Poly({{0.2f, 0.36f}, {0.9f, 0.36f}, {0.78f, 0.48f}, {0.34f, 0.48f}}, Rgb(0x4a4e5a));
  b.Rect(0.44f, 0.48f, 0.24f, 0.18f, Rgb(0x4a4e5a));
  b.Rect(0.34f, 0.64f, 0.44f, 0.1f, Rgb(0x4a4e5a));
}

void Tavern(const Brush& b) {
  Ground(b, 0.9f);
  const Color wall = Rgb(0xf2e6cc), beam = Rgb(0x7a4a2a);
  b.Rect(-0.72f, -0.3f, 1.44f, 1.02f, wall);
  for (float x : {-0.72f, -0.2f, 0.3f, 0.66f}) b.Flat().Rect(x, -0.3f, 0.06f, 1.02f, beam);
  b.Flat().Rect(-0.72f, 0.18f, 1.44f, 0.06f, beam);
  b.Poly({{-0.86f, -0.28f}, {0, -0.95f}, {0.86f, -0.28f}}, Rgb(0x4a6ab8));
  // A smaller, lighter triangle inside the roof leaves the darker blue as a border.
  b.Flat().Poly({{-0.5f, -0.34f}, {0, -0.74f}, {0.5f, -0.34f}}, Shade(Rgb(0x4a6ab8), 1.2f));
  b.RoundRect(-0.12f, 0.26f, 0.34f, 0.46f, 0.12f, beam);
  Windows(b, {{-0.46f, -0.02f}, {0.46f, 0.42f}}, 0.26f, 0.24f, Rgb(0xffd86a));
  // The hanging sign: a mug of ale.
  b.Capsule(0.72f, -0.15f, 1.0f, -0.15f, 0.04f, beam);
  b.RoundRect(0.8f, -0.08f, 0.28f, 0.3f, 0.05f, Rgb(0xc98a4e));
  b.Flat().RoundRect(0.86f, -0.01f, 0.12f, 0.17f, 0.03f, Rgb(0xffc640));
  b.Flat().Ellipse(0.92f, -0.02f, 0.08f, 0.04f, Rgb(0xffffff));
}

void Bank(const Brush& b) {
  Ground(b, 0.95f);
  const Color marble = Rgb(0xeceae4), shade = Rgb(0xc8c4ba);
  b.Rect(-0.85f, 0.56f, 1.7f, 0.16f, shade);
  b.Rect(-0.75f, 0.44f, 1.5f, 0.14f, marble);
  for (int i = 0; i < 4; ++i) {
    // Column centres are -0.6, -0.2, 0.2 and 0.6. The shafts run from -0.25 to 0.45 and overlap
    // the beam above and the step below by 0.01, so no gap shows.
    const float x = -0.6f + 0.4f * static_cast<float>(i);
    b.Rect(x - 0.08f, -0.25f, 0.16f, 0.7f, marble);
    b.Flat().Rect(x - 0.02f, -0.22f, 0.04f, 0.64f, shade);
  }
  b.Rect(-0.82f, -0.36f, 1.64f, 0.12f, marble);
  b.Poly({{-0.9f, -0.36f}, {0, -0.92f}, {0.9f, -0.36f}}, marble);
  b.Flat().Poly({{-0.6f, -0.42f}, {0, -0.8f}, {0.6f, -0.42f}}, shade);
  // The moved brush has its origin in the gable, so the parts of the coin share the centre (0, 0)
  // and shift together if this one point changes.
  const Brush coin = b.Moved(0, -0.55f);
  coin.Circle(0, 0, 0.2f, Rgb(0xe09a14));
  coin.Flat().Circle(0, 0, 0.14f, Rgb(0xffcf3a));
  coin.Flat().Star(0, 0, 0.09f, 0.04f, 5, 0, Rgb(0xe09a14));
}

void Tower(const Brush& b) {
  Ground(b, 0.6f);
  const Color stone = Rgb(0xb8b0a4);
  b.Rect(-0.38f, -0.4f, 0.76f, 1.12f, stone);
  for (int r = 0; r < 4; ++r)
    b.Flat().Rect(-0.38f, -0.3f + 0.27f * r, 0.76f, 0.03f, Shade(stone, 0.8f));
  // The light strip follows the stone courses and covers their left ends, so that side reads as
  // lit.
  b.Flat().Rect(-0.38f, -0.4f, 0.16f, 1.12f, Shade(stone, 1.12f));
  b.Poly({{-0.5f, -0.38f}, {0.5f, -0.38f}, {0, -1.0f}}, Rgb(0x6a5ad8));
  b.Flat().Poly({{-0.3f, -0.4f}, {-0.06f, -0.4f}, {0, -0.95f}}, Shade(Rgb(0x6a5ad8), 1.25f));
  b.RoundRect(-0.14f, 0.3f, 0.28f, 0.42f, 0.13f, Rgb(0x5a3a22));
  Windows(b, {{0, -0.1f}}, 0.2f, 0.26f, Rgb(0x9ae8ff));
  b.Flat().Star(0.34f, -0.86f, 0.1f, 0.03f, 4, 0, Rgb(0xfff6b0));
}

void Castle(const Brush& b) {
  Ground(b, 0.98f);
  const Color stone = Rgb(0xc4beb2);
  auto crenel = [&](float x0, float x1, float top) {
    const int n = 3;
    // Three merlons and two gaps share the width equally. From -0.6 to 0.6 a part is 0.24, with
    // merlons starting at -0.6, -0.12 and 0.36. They reach 0.02 below the wall's top edge, which
    // closes the seam.
    const float w = (x1 - x0) / (2 * n - 1);
    for (int i = 0; i < n; ++i) b.Rect(x0 + 2 * w * static_cast<float>(i), top - 0.12f, w, 0.14f, stone);
  };
  b.Rect(-0.6f, -0.2f, 1.2f, 0.92f, stone);
  crenel(-0.6f, 0.6f, -0.2f);
  // These are the towers' left edges. With a width of 0.42 they cover -0.92 to -0.5 and 0.5 to
  // 0.92, hiding both ends of the middle wall; the sign of tx also picks the flag's colour.
  for (float tx : {-0.92f, 0.5f}) {
    b.Rect(tx, -0.55f, 0.42f, 1.27f, Shade(stone, 0.95f));
    crenel(tx, tx + 0.42f, -0.55f);
    b.Flat().RoundRect(tx + 0.15f, -0.3f, 0.12f, 0.2f, 0.06f, Rgb(0x3a2418));
    Pennant(b, tx + 0.21f, -1.0f, 0.34f, tx < 0 ? Rgb(0xd8433a) : Rgb(0x3a7ad8));
  }
  b.RoundRect(-0.22f, 0.2f, 0.44f, 0.52f, 0.22f, Rgb(0x5a3a22));
  for (float gx : {-0.1f, 0.0f, 0.1f}) b.Flat().Rect(gx - 0.015f, 0.22f, 0.03f, 0.5f, Rgb(0x2a1a10));
  b.Flat().Rect(-0.2f, 0.4f, 0.4f, 0.03f, Rgb(0x2a1a10));
}

// Outline of a shield scaled by s, running from the top left corner across, down the right side to
// the tip and back up. The array size must match the points written: 3 + 7 + 1 + 7 + 1 = 19.
std::array<Point, 19> ShieldShape(float s) {
  std::array<Point, 19> pts;
  size_t at = 0;
  for (Point p : {Point{-0.78f * s, -0.86f * s}, Point{0.78f * s, -0.86f * s}, Point{0.78f * s, -0.1f * s}}) pts[at++] = p;
  for (int i = 1; i < 8; ++i) {
    const float k = static_cast<float>(i) / 8;
    // Halfway, at k = 0.5 and s = 1, the point is (0.39, 0.607): the side moves in evenly while
    // the sine drops fast and then flattens, which gives the rounded belly.
    pts[at++] = {0.78f * s * (1 - k), (-0.1f + 1.0f * std::sin(k * kPi / 2)) * s};
  }
  pts[at++] = {0, 0.92f * s};
  // Counts backwards so that the outline goes on from the tip upwards; counting up would make it
  // cross itself.
  for (int i = 7; i > 0; --i) {
    const float k = static_cast<float>(i) / 8;
    pts[at++] = {-0.78f * s * (1 - k), (-0.1f + 1.0f * std::sin(k * kPi / 2)) * s};
  }
  pts[at++] = {-0.78f * s, -0.1f * s};
  return pts;
}

void Emblem(const Brush& b, int n, Color field) {
  const Color gold = Rgb(0xffcf3a), white = Rgb(0xfff8ec);
  switch (n) {
    case 0:  // crown
      b.Poly({{-0.42f, 0.2f}, {0.42f, 0.2f}, {0.48f, -0.32f}, {0.22f, -0.08f}, {0, -0.42f}, {-0.22f, -0.08f},
              {-0.48f, -0.32f}},
             gold);
      b.Rect(-0.44f, 0.2f, 0.88f, 0.14f, gold);
      // The balls sit 0.02 above the crown's tips, which are at -0.42 in the middle and -0.32 at
      // the sides.
      for (float x : {-0.48f, 0.0f, 0.48f}) b.Circle(x, x == 0 ? -0.44f : -0.34f, 0.06f, white);
      b.Flat().Circle(0, 0.27f, 0.05f, Rgb(0xe8244e));
      break;
    case 1:  // sun
      b.Star(0, -0.02f, 0.52f, 0.32f, 12, 0, gold);
      b.Circle(0, -0.02f, 0.26f, Rgb(0xffe680));
      break;
    case 2:  // moon and a star; the moon is cut out with the field colour
      b.Circle(-0.06f, 0.0f, 0.4f, white);
      b.Flat().Circle(0.12f, -0.1f, 0.34f, field);
      b.Star(0.26f, -0.2f, 0.14f, 0.06f, 5, 0, gold);
      break;
    case 3:  // tree
      b.Rect(-0.07f, 0.05f, 0.14f, 0.4f, Rgb(0x7a4a2a));
      b.Circle(-0.2f, -0.08f, 0.22f, Rgb(0x8ee05a));
      b.Circle(0.2f, -0.08f, 0.22f, Rgb(0x8ee05a));
      b.Circle(0, -0.3f, 0.26f, Rgb(0x8ee05a));
      b.Flat().Circle(-0.06f, -0.36f, 0.08f, Rgb(0xc8ff90));
      break;
    case 4:  // star
      b.Star(0, 0, 0.5f, 0.22f, 5, 0, white);
      b.Flat().Star(0, 0.02f, 0.26f, 0.11f, 5, 0, gold);
      break;
    case 5:  // mountains
      b.Poly({{-0.55f, 0.34f}, {-0.1f, -0.4f}, {0.3f, 0.34f}}, Rgb(0xd8d0c4));
      b.Poly({{-0.1f, 0.34f}, {0.26f, -0.16f}, {0.58f, 0.34f}}, Rgb(0xb8b0a4));
      b.Flat().Poly({{-0.22f, -0.2f}, {-0.1f, -0.4f}, {0.02f, -0.2f}}, white);
      break;
    default:  // tower
      b.Rect(-0.22f, -0.2f, 0.44f, 0.58f, white);
      // The blocks start at -0.26, -0.06 and 0.14, so they stand out 0.04 beyond the wall on both
      // sides.
      for (int i = 0; i < 3; ++i) b.Rect(-0.26f + 0.2f * static_cast<float>(i), -0.38f, 0.12f, 0.18f, white);
      b.Flat().RoundRect(-0.08f, 0.12f, 0.16f, 0.26f, 0.08f, Rgb(0x3a2418));
      break;
  }
}

const Color kShieldColors[kKingdomArtCount] = {Rgb(0xd63a3a), Rgb(0x2f74d8), Rgb(0x7a3ac8), Rgb(0x2e9a4a),
                                               Rgb(0x1aa0a0), Rgb(0xd8782a), Rgb(0x2a2a3a)};

// The index is used on the colour tables straight away, so it must already be in range;
// DrawCountryIcon clamps it. The time t affects the smoke of case 3 alone.
void Island(const Brush& b, int n, float t) {
  const Color ground[kCountryArtCount] = {Rgb(0x6cc24a), Rgb(0xf0c870), Rgb(0xf4f8ff), Rgb(0x5a4a44), Rgb(0x9a6ad8)};
  const Color cliff[kCountryArtCount] = {Rgb(0x9a6a3a), Rgb(0xc89a4a), Rgb(0x8aa0c0), Rgb(0x3a2a28), Rgb(0x5a3a8a)};
  b.Flat().Ellipse(0, 0.42f, 0.92f, 0.3f, Rgb(0x7ad4ff, 200));
  b.Ellipse(0, 0.34f, 0.78f, 0.26f, cliff[n]);
  b.Ellipse(0, 0.24f, 0.76f, 0.24f, ground[n]);
  switch (n) {
    case 0:
      b.Circle(-0.4f, 0.06f, 0.16f, Rgb(0x3a9a3a));
      b.Circle(0.45f, 0.12f, 0.13f, Rgb(0x3a9a3a));
      b.Rect(-0.16f, -0.22f, 0.32f, 0.4f, Rgb(0xe8e2d6));
      b.Poly({{-0.22f, -0.2f}, {0, -0.48f}, {0.22f, -0.2f}}, Rgb(0xd8433a));
      break;
    case 1:
      b.Poly({{-0.4f, 0.26f}, {0, -0.36f}, {0.4f, 0.26f}}, Rgb(0xe0b050));
      b.Flat().Poly({{0, -0.36f}, {0.4f, 0.26f}, {0.1f, 0.26f}}, Rgb(0xc0903a));
      b.Capsule(0.5f, 0.22f, 0.56f, -0.2f, 0.05f, Rgb(0x8a5a30));
      for (float a : {-60.0f, -20.0f, 30.0f, 70.0f}) {
        const float r = a * kPi / 180;
        // The leaves share the trunk's top and differ in how far they reach sideways: the sine
        // puts the tip for -60 degrees at x = 0.32 and for 70 degrees at 0.82.
        b.Flat().Strip({{0.56f, -0.2f}, {0.56f + std::sin(r) * 0.16f, -0.26f}, {0.56f + std::sin(r) * 0.28f, -0.16f}},
                       {0.04f, 0.04f, 0.01f}, Rgb(0x3aa04a));
      }
      break;
    case 2:
      b.Poly({{-0.5f, 0.24f}, {-0.12f, -0.46f}, {0.24f, 0.24f}}, Rgb(0xa8b8d0));
      b.Poly({{0.0f, 0.24f}, {0.3f, -0.22f}, {0.6f, 0.24f}}, Rgb(0x8aa0c0));
      b.Flat().Poly({{-0.26f, -0.2f}, {-0.12f, -0.46f}, {0.02f, -0.2f}}, Rgb(0xffffff));
      b.Flat().Poly({{0.2f, -0.06f}, {0.3f, -0.22f}, {0.4f, -0.06f}}, Rgb(0xffffff));
      break;
    case 3: {
      b.Poly({{-0.48f, 0.24f}, {-0.14f, -0.36f}, {0.14f, -0.36f}, {0.48f, 0.24f}}, Rgb(0x4a3a36));
      b.Flat().Poly({{-0.12f, -0.34f}, {0.12f, -0.34f}, {0.08f, -0.1f}, {0.0f, 0.1f}, {-0.06f, -0.1f}}, Rgb(0xff6a2a));
      for (int i = 0; i < 3; ++i) {
        // A puff's age from 0 to 1, with the three a third apart. At t = 0 the second has k =
        // 0.33: it has risen to y = -0.6, its radius is 0.11 and its alpha 133. A cycle takes 2.5
        // units of t.
        const float k = std::fmod(t * 0.4f + static_cast<float>(i) / 3, 1.0f);
        b.Flat().Circle(0.05f + 0.2f * k, -0.45f - 0.45f * k, 0.08f + 0.1f * k, Color{200, 196, 190, static_cast<uint8_t>(200 * (1 - k))});
      }
      break;
    }
    default:
      struct Crystal {
        float x, h;
        Color c;
      };
      for (const auto& [x, h, c] : {Crystal{-0.3f, 0.5f, Rgb(0x6ad0ff)}, Crystal{0.05f, 0.7f, Rgb(0xc27cff)},
                                    Crystal{0.38f, 0.42f, Rgb(0xff7ad8)}}) {
        // The shoulders are at 80 percent of the height: h = 0.7 puts them at y = -0.34 and the
        // tip at -0.48.
        b.Poly({{x - 0.1f, 0.22f}, {x - 0.1f, 0.22f - h * 0.8f}, {x, 0.22f - h}, {x + 0.1f, 0.22f - h * 0.8f},
                {x + 0.1f, 0.22f}},
               c);
        b.Flat().Rect(x - 0.05f, 0.18f - h * 0.75f, 0.035f, h * 0.6f, Shade(c, 1.4f));
      }
      break;
  }
}

const Color kFigureColors[9] = {Rgb(0x3f6fc0), Rgb(0xc4ced8), Rgb(0xc43a2e), Rgb(0x4e9a3c), Rgb(0x7b4bc8),
                                Rgb(0x3e8a4c), Rgb(0xf2c646), Rgb(0x26407a), Rgb(0x3a3a4c)};

}  // namespace

void DrawBuildingIcon(eng::Canvas& c, int n, float x, float y, float size) {
  const Brush b = IconBrush(c, x, y, size);
  // An index below 0 draws the tent and one beyond the end the last picture, so a bad number still
  // gives an icon.
  switch (std::clamp(n, 0, kBuildingArtCount - 1)) {
    case 0: Tent(b); break;
    case 1: Hut(b); break;
    case 2: Forge(b); break;
    case 3: Tavern(b); break;
    case 4: Bank(b); break;
    case 5: Tower(b); break;
    default: Castle(b); break;
  }
}

void DrawKingdomIcon(eng::Canvas& c, int n, float x, float y, float size) {
  n = std::clamp(n, 0, kKingdomArtCount - 1);
  const Brush b = IconBrush(c, x, y, size);
  b.Flat().Blob(ShieldShape(0.98f), Color{30, 18, 10, 70});
  const Brush s = b.Moved(0, -0.04f);
  // Gold at 0.96 under the field at 0.8 leaves a gold rim. Both are raised by 0.04 against the
  // shadow, which shows at the lower edge.
  s.Blob(ShieldShape(0.96f), Rgb(0xf2b632));
  s.Flat().Blob(ShieldShape(0.8f), kShieldColors[n]);
  s.Flat().Poly({{-0.62f, -0.7f}, {0, -0.7f}, {0, 0.5f}, {-0.62f, -0.1f}}, Color{255, 255, 255, 28});
  Emblem(s.Moved(0, -0.02f), n, kShieldColors[n]);
}

void DrawCountryIcon(eng::Canvas& c, int n, float x, float y, float size) {
  n = std::clamp(n, 0, kCountryArtCount - 1);
  const Brush b = IconBrush(c, x, y, size);
  // The island moves down by 0.2 to make room for the banner, and a fixed time of 0 keeps its
  // smoke still.
  Island(b.Moved(0, 0.2f), n, 0);
  // A banner over the island in the country's colour.
  const Color banner[kCountryArtCount] = {Rgb(0x3aa04a), Rgb(0xe0a030), Rgb(0x4a90e0), Rgb(0xd8433a), Rgb(0x8a4ad8)};
  b.Poly({{-0.56f, -0.92f}, {0.56f, -0.92f}, {0.5f, -0.64f}, {0.56f, -0.38f}, {-0.56f, -0.38f}, {-0.5f, -0.64f}},
         banner[n]);
  b.Flat().Rect(-0.5f, -0.86f, 1.0f, 0.04f, Shade(banner[n], 1.3f));
  for (int i = 0; i <= n; ++i) {
    // Country n gets n + 1 stars centred on the banner: n = 2 puts them at -0.2, 0 and 0.2, and n
    // = 4 reaches from -0.4 to 0.4, still inside the notches at 0.5.
    const float sx = (static_cast<float>(i) - static_cast<float>(n) / 2) * 0.2f;
    b.Flat().Star(sx, -0.65f, 0.09f, 0.04f, 5, 0, Rgb(0xffe680));
  }
}

void DrawHeroFigure(eng::Canvas& c, int variant, float x, float y, float size, float t) {
  const Color tunic = kFigureColors[std::clamp(variant, 0, 8)];
  const Brush b = IconBrush(c, x, y, size);
  const float ph = t * 2 * kPi * kHeroStridesPerSecond;
  // Legs and body share one phase. At phase 0 the feet are closest and the body is raised by 0.04;
  // a quarter turn later the feet are 0.14 further out and the body is at its lowest. The absolute
  // value makes it bob twice a stride.
  const float step = std::sin(ph) * 0.14f, bob = -std::abs(std::cos(ph)) * 0.04f;
  b.Flat().Ellipse(0, 0.86f, 0.42f, 0.1f, Color{30, 18, 10, 60});
  b.Capsule(-0.08f, 0.38f, -0.1f - step, 0.8f, 0.15f, Shade(tunic, 0.6f));
  b.Capsule(0.08f, 0.38f, 0.1f + step, 0.8f, 0.15f, Shade(tunic, 0.7f));
  // Shadow and legs stay on the unmoved brush, so the feet keep to the ground while everything
  // drawn with u bobs.
  const Brush u = b.Moved(0, bob);
  u.Capsule(0.32f, 0.9f, 0.32f, -0.9f, 0.05f, Rgb(0x8a5a30));
  u.Poly({{0.34f, -0.92f}, {0.82f, -0.78f + 0.04f * std::sin(ph * 2)}, {0.34f, -0.6f}}, tunic);
  u.RoundRect(-0.26f, -0.08f, 0.52f, 0.52f, 0.14f, tunic);
  u.Flat().Rect(-0.26f, 0.26f, 0.52f, 0.06f, Rgb(0x4a3020));
  u.Circle(0.02f, -0.34f, 0.3f, Rgb(0xf6c9a0));
  u.Flat().Circle(0.12f, -0.34f, 0.04f, kInk);
  u.Flat().Circle(0.24f, -0.34f, 0.04f, kInk);
  std::array<Point, 11> helm;
  for (int i = 0; i <= 10; ++i) {
    const float a = kPi + kPi * static_cast<float>(i) / 10.0f;
    helm[i] = {0.02f + std::cos(a) * 0.33f, -0.42f + std::sin(a) * 0.28f};
  }
  u.Blob(helm, Rgb(0xb8c2cc));
  // The arm comes last and ends at x = 0.32, on the pole, so the hand lies over the shaft.
  u.Capsule(0.2f, 0.06f, 0.32f, 0.0f, 0.12f, tunic);
}
