// The field's scenery and gold effects: ground, the home, coins, rubies and bursts.
#include "field/field_art.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "field/art_util.h"
#include "ui/hud_art.h"

using eng::Brush;
using eng::Color;
using eng::Point;
using eng::Rgb;
using eng::Shade;
using namespace art;

namespace {

const Color kGoldRim = Rgb(0xe09a14), kGoldFace = Rgb(0xffcf3a), kGoldLight = Rgb(0xfff0a0);
const Color kGrass = Rgb(0x67b842), kGrassDark = Rgb(0x3f8a2e);

// Turns an opacity of 0 to 1 into a colour byte, dropping the fraction: 0.5 gives 127. The clamp
// matters because converting an out-of-range float to a byte is undefined.
unsigned char A(float a01) { return static_cast<unsigned char>(255 * std::clamp(a01, 0.0f, 1.0f)); }

// A coin seen at an angle: rx shrinks as it spins.
void SpinningCoin(eng::Canvas& c, float x, float y, float r, float turn, float alpha) {
  // The width follows the cosine of the turn, and its absolute value makes both faces look alike.
  // The floor of 0.15 leaves a thin sliver when the coin is edge-on, where the cosine is 0.
  const float squash = std::max(0.15f, std::abs(std::cos(turn)));
  const Brush b = Brush(c, x, y, r).WithOutline(Faded(Rgb(0x5a3410), alpha), 0.12f);
  b.Ellipse(0, 0, squash, 1, Faded(kGoldRim, alpha));
  b.Flat().Ellipse(0, 0, squash * 0.72f, 0.72f, Faded(kGoldFace, alpha));
  b.Flat().Ellipse(-0.3f * squash, -0.35f, 0.18f * squash, 0.22f, Faded(kGoldLight, alpha));
}

void Twinkle(const Brush& b, float x, float y, float size, Color c) {
  // Callers drive the size with a sine that falls to zero, so a vanishing sparkle ends here
  // instead of being drawn as a degenerate star.
  if (size <= 0.01f) return;
  b.Flat().Star(x, y, size, size * 0.22f, 4, 0, c);
  b.Flat().Circle(x, y, size * 0.25f, eng::Color{255, 255, 255, c.a});
}

void Rock(const Brush& b, float x, float y, float r, unsigned seed) {
  std::array<Point, 8> pts;
  for (int i = 0; i < 8; ++i) {
    const float a = static_cast<float>(i) * kPi / 4;
    // Each of the eight corners, 45 degrees apart, gets its own radius between 0.78 and 1.08 of r.
    // The hash depends on corner and seed, so a rock has the same outline at each repaint.
    const float k = 0.78f + 0.3f * Hash01(static_cast<unsigned>(i), seed);
    pts[i] = {x + std::cos(a) * r * k, y + std::sin(a) * r * k * 0.72f};
  }
  const float tone = Hash01(seed, 77);
  const Color base = eng::Mix(Rgb(0x8c857c), Rgb(0x9a7f66), tone);
  b.Flat().Ellipse(x + r * 0.1f, y + r * 0.45f, r * 1.05f, r * 0.35f, Color{30, 18, 10, 60});
  b.Blob(pts, base);
  b.Flat().Ellipse(x - r * 0.25f, y - r * 0.25f, r * 0.45f, r * 0.22f, Shade(base, 1.25f));
  b.Flat().Ellipse(x + r * 0.2f, y + r * 0.3f, r * 0.5f, r * 0.16f, Shade(base, 0.8f));
}

Point VeinPoint(float x, float y, float len, unsigned seed, int i) {
  // The whole vein leans by up to 0.6 radians either way. The angle depends on the seed alone, so
  // all points of one vein agree on it.
  const float ang = (Hash01(seed, 3) - 0.5f) * 1.2f;
  const float d = len * static_cast<float>(i) / 4;
  // A sideways shift of up to 15% of the length bends the line. With len 48, point 2 lies 24 along
  // the vein and at most 7.2 to the side.
  const float off = (Hash01(seed + static_cast<unsigned>(i), 9) - 0.5f) * len * 0.3f;
  return {x + std::cos(ang) * d - std::sin(ang) * off, y + (std::sin(ang) * d + std::cos(ang) * off) * 0.6f};
}

void GoldVein(const Brush& b, float x, float y, float len, unsigned seed) {
  std::array<Point, 5> pts;
  std::array<float, 5> hw;
  for (int i = 0; i < 5; ++i) {
    pts[i] = VeinPoint(x, y, len, seed, i);
    // The two end points are much thinner than the middle ones, so the vein tapers out.
    hw[i] = i == 0 || i == 4 ? len * 0.01f : len * 0.035f;
  }
  b.Flat().Strip(pts, hw, Rgb(0x5a3a20));
  const Brush gold = b.Flat();
  std::array<float, 5> inner;
  // The gold is 55% as wide as the dark strip beneath it, which leaves a brown border on both
  // sides.
  for (size_t i = 0; i < hw.size(); ++i) inner[i] = hw[i] * 0.55f;
  gold.Strip(pts, inner, Rgb(0xf2c33a));
  // Nuggets sit on points 1 and 3; point 2 stays free for the glint that VeinTwinkle puts there.
  for (int i = 1; i < 4; i += 2) b.Circle(pts[i].x, pts[i].y, len * 0.05f, kGoldFace);
}

// The glint that comes and goes on a vein, in a few kept sizes.
void VeinTwinkle(eng::Canvas& c, float x, float y, float len, unsigned seed, float t) {
  constexpr int kSteps = 16;
  // The negative half of the sine is cut to zero and the sixth power narrows the rest to a short
  // flash, about once in 3.3 seconds. The seed shifts the phase so that neighbouring veins don't
  // flash together.
  const float tw = std::pow(std::max(0.0f, std::sin(t * 1.9f + static_cast<float>(seed) * 1.7f)), 6.0f);
  // Rounding to sixteenths limits how many pictures are kept: a strength of 0.5 becomes step 8, a
  // size of 0.08 of the length. The lowest strengths round to 0 and draw nothing.
  const int step = static_cast<int>(std::lround(tw * kSteps));
  const float size = len * 0.16f * static_cast<float>(step) / kSteps;
  if (size <= 0.01f) return;
  const Point p = VeinPoint(x, y, len, seed, 2);
  const Point at{p.x, p.y - len * 0.04f};
  // The size is the one thing that changes this picture, so it is the whole key besides the name.
  // Anything else made variable here, such as the colour, would have to join it.
  c.DrawCached(eng::ArtKey("vein twinkle").Add(size), at,
               [&](eng::Canvas& to) { Twinkle(Brush(to, 0, 0, 1), at.x, at.y, size, Color{255, 250, 210, 230}); });
}

void Crystals(const Brush& b, float x, float y, float s, Color c) {
  b.Flat().Ellipse(x, y + s * 0.05f, s * 0.45f, s * 0.12f, Color{30, 18, 10, 70});
  // The side shards come first so that the tall middle one overlaps their feet.
  b.Poly({{x - s * 0.32f, y}, {x - s * 0.42f, y - s * 0.45f}, {x - s * 0.28f, y - s * 0.6f}, {x - s * 0.16f, y}}, Shade(c, 0.8f));
  b.Poly({{x + s * 0.12f, y}, {x + s * 0.3f, y - s * 0.5f}, {x + s * 0.4f, y - s * 0.36f}, {x + s * 0.3f, y}}, Shade(c, 0.9f));
  b.Poly({{x - s * 0.12f, y}, {x - s * 0.1f, y - s * 0.8f}, {x + s * 0.04f, y - s * 0.98f}, {x + s * 0.14f, y - s * 0.8f},
          {x + s * 0.14f, y}},
         c);
  b.Flat().Poly({{x - s * 0.06f, y - s * 0.1f}, {x - s * 0.05f, y - s * 0.78f}, {x + s * 0.02f, y - s * 0.86f},
                 {x + s * 0.02f, y - s * 0.1f}},
                Shade(c, 1.4f));
}

void GrassBand(eng::Canvas& c, float x, float y, float w, float h, bool scallopBelow, float u) {
  c.FillRect(x, y, w, h, kGrass);
  const float r = h * 0.45f;
  const float edge = scallopBelow ? y + h : y;
  const float dir = scallopBelow ? 1.0f : -1.0f;
  // Scallops stand 1.5 r apart, and two extra ones carry the row past the right edge. For w 720
  // and h 40, r is 18 and the step 27, so 28 are drawn.
  const int n = static_cast<int>(w / (r * 1.5f)) + 2;
  // The dark scallops go down in a pass of their own, pushed 3 u outward. Drawn together with the
  // green ones, each would cover part of its green neighbour.
  for (int i = 0; i < n; ++i) {
    const float cx = x + static_cast<float>(i) * r * 1.5f + (scallopBelow ? 0 : r * 0.7f);
    const float rr = r * (0.8f + 0.35f * Hash01(static_cast<unsigned>(i), scallopBelow ? 5u : 6u));
    c.FillEllipse(cx, edge + dir * 3 * u, rr, rr * 0.6f, kGrassDark);
  }
  for (int i = 0; i < n; ++i) {
    const float cx = x + static_cast<float>(i) * r * 1.5f + (scallopBelow ? 0 : r * 0.7f);
    // Position and radius must repeat the dark pass exactly, hash arguments included; what still
    // shows of the dark scallops is then an even rim.
    const float rr = r * (0.8f + 0.35f * Hash01(static_cast<unsigned>(i), scallopBelow ? 5u : 6u));
    c.FillEllipse(cx, edge, rr, rr * 0.6f, kGrass);
  }
  // Tufts and a few flowers.
  const Brush b(c, 0, 0, 1);
  const int tufts = static_cast<int>(w / (40 * u));
  for (int i = 0; i < tufts; ++i) {
    // Each tuft falls at random within its own equal share of the width, so tufts neither pile up
    // nor leave wide gaps. With a count of 0 the loop is skipped and the division never happens.
    const float tx = x + (static_cast<float>(i) + Hash01(static_cast<unsigned>(i), scallopBelow ? 11u : 12u)) * w / tufts;
    const float ty = y + h * (0.25f + 0.5f * Hash01(static_cast<unsigned>(i), scallopBelow ? 13u : 14u));
    const Color g = Shade(kGrass, 1.22f);
    for (float d : {-1.0f, 0.0f, 1.0f})
      b.Stroke(tx, ty, tx + d * 4 * u, ty - (d == 0 ? 9 : 6) * u, 2.2f * u, g);
    // Every third tuft gets a flower, and as those indices alternate between odd and even, so do
    // the colours: tufts 1 and 7 are pale, 4 and 10 yellow.
    if (i % 3 == 1) {
      const Color petal = i % 2 ? Rgb(0xfff6f0) : Rgb(0xffd54a);
      const float fx = tx + 12 * u, fy = ty + 2 * u;
      for (int k = 0; k < 4; ++k)
        c.FillCircle(fx + std::cos(k * kPi / 2) * 2.6f * u, fy + std::sin(k * kPi / 2) * 2.6f * u, 2.4f * u, petal);
      c.FillCircle(fx, fy, 1.8f * u, Rgb(0xf0902a));
    }
  }
}

}  // namespace

void DrawGoldPile(eng::Canvas& c, float x, float y, float scale) {
  const Brush b(c, x, y, scale);
  GroundShadow(b, 0, 0.9f, 0.22f);
  std::array<Point, 15> mound;
  for (int i = 0; i <= 14; ++i) {
    // The angle runs from half a turn to a full one, where the sine is negative and so points up
    // on a canvas whose y grows downward. The 15 points form a dome on the ground line; point 7 is
    // its top at (0, -0.56).
    const float a = kPi + kPi * static_cast<float>(i) / 14.0f;
    mound[i] = {std::cos(a) * 0.82f, std::sin(a) * 0.56f};
  }
  b.Blob(mound, kGoldRim);
  b.Flat().Ellipse(-0.05f, -0.2f, 0.62f, 0.3f, kGoldFace);
  struct Spot {
    float x, y;
  };
  // Listed from the lowest row to the highest, so the upper coins overlap those below.
  for (const Spot& s : {Spot{-0.5f, -0.06f}, Spot{-0.18f, -0.1f}, Spot{0.2f, -0.08f}, Spot{0.52f, -0.05f},
                        Spot{-0.34f, -0.3f}, Spot{0.02f, -0.34f}, Spot{0.34f, -0.28f}, Spot{-0.12f, -0.5f},
                        Spot{0.18f, -0.48f}}) {
    b.Ellipse(s.x, s.y, 0.15f, 0.075f, kGoldFace);
    b.Flat().Ellipse(s.x - 0.03f, s.y - 0.015f, 0.08f, 0.03f, kGoldLight);
  }
  // A coin standing on its edge and a ruby on top make it read as treasure, not sand.
  b.Ellipse(0.62f, -0.3f, 0.1f, 0.18f, kGoldRim);
  b.Flat().Ellipse(0.62f, -0.3f, 0.06f, 0.12f, kGoldFace);
  // This helper takes canvas coordinates, not the brush's units, so position and size are scaled
  // by hand.
  hud::Ruby(c, x + 0.02f * scale, y - 0.64f * scale, 0.14f * scale);
  Twinkle(b, -0.4f, -0.5f, 0.14f, Color{255, 255, 230, 230});
}

namespace {

// The home but for its shadow, chimney and smoke.
void HomeFront(eng::Canvas& c, float x, float y, float scale, float glow) {
  // Measures are in units of scale, with the ground at 0 and up negative. Glow runs from 0.7 to 1
  // and touches just the window panes and the lantern's halo; all else is fixed, which lets
  // DrawHome keep one picture per glow step.
  const Brush b(c, x, y, scale);
  const Color wood = Rgb(0xb9814a), woodDark = Rgb(0x8a5a32), roof = Rgb(0xc8463a), stone = Rgb(0x9a948c);
  // Walls of logs on a stone footing.
  b.RoundRect(-2.05f, -0.4f, 4.1f, 0.4f, 0.1f, stone);
  for (int i = 0; i < 6; ++i)
    b.Flat().Ellipse(-1.7f + 0.68f * static_cast<float>(i), -0.2f, 0.24f, 0.1f, Shade(stone, 1.15f));
  b.Rect(-1.85f, -2.25f, 3.7f, 1.88f, wood);
  for (int i = 0; i < 6; ++i) {
    // The lower edge of log i. Six logs of 0.31 make 1.86, just filling the wall's 1.88; seam,
    // highlight and log ends are placed from this edge.
    const float ly = -2.25f + 0.31f * static_cast<float>(i + 1);
    b.Flat().Rect(-1.85f, ly - 0.04f, 3.7f, 0.04f, woodDark);
    b.Flat().Rect(-1.85f, ly - 0.27f, 3.7f, 0.05f, Shade(wood, 1.12f));
    for (float ex : {-1.92f, 1.92f}) {
      b.Circle(ex, ly - 0.15f, 0.15f, Shade(wood, 1.1f));
      b.Flat().Circle(ex, ly - 0.15f, 0.07f, woodDark);
    }
  }
  // The roof's front slope as seen from above, shingles in rows.
  b.Poly({{-2.45f, -2.05f}, {2.45f, -2.05f}, {1.95f, -3.7f}, {-1.95f, -3.7f}}, roof);
  for (int row = 0; row < 4; ++row) {
    const float ry = -3.5f + 0.4f * static_cast<float>(row);
    // Follows the slanted side of the roof, from 1.95 at the ridge to 2.45 at the eaves, 1.65
    // lower. Row 0, at -3.5, gets about 2.01, so its shingles stay within the outline.
    const float half = 1.95f + 0.5f * (ry + 3.7f) / 1.65f;
    const int n = 9 + row;
    for (int i = 0; i < n; ++i) {
      // Centres the shingle in one of n equal cells across the row. Each row has one cell more
      // than the row above, which staggers the joints.
      const float sx = -half + (2 * half) * (static_cast<float>(i) + 0.5f) / static_cast<float>(n);
      b.Flat().Ellipse(sx, ry + 0.14f, half / n * 0.95f, 0.16f, Shade(roof, row % 2 ? 0.88f : 0.95f));
    }
  }
  b.Capsule(-1.95f, -3.72f, 1.95f, -3.72f, 0.14f, Shade(roof, 0.75f));
  b.Capsule(-2.5f, -2.02f, 2.5f, -2.02f, 0.16f, Shade(roof, 0.7f));
  // A small gable over the door with the mine's sign.
  b.Poly({{-0.8f, -2.0f}, {0, -2.75f}, {0.8f, -2.0f}}, Shade(roof, 0.9f));
  b.Poly({{-0.55f, -2.05f}, {0, -2.55f}, {0.55f, -2.05f}}, Shade(wood, 1.1f));
  hud::Coin(c, x, y - 2.22f * scale, 0.17f * scale);
  // Door.
  b.RoundRect(-0.5f, -1.55f, 1.0f, 1.2f, 0.45f, woodDark);
  b.Flat().Rect(-0.5f, -1.0f, 1.0f, 0.65f, woodDark);
  b.Flat().RoundRect(-0.4f, -1.45f, 0.8f, 1.1f, 0.38f, Shade(woodDark, 1.2f));
  b.Flat().Rect(-0.4f, -1.0f, 0.8f, 0.65f, Shade(woodDark, 1.2f));
  for (float dx : {-0.14f, 0.14f}) b.Flat().Rect(dx - 0.015f, -1.4f, 0.03f, 1.05f, woodDark);
  b.Circle(0.26f, -0.85f, 0.06f, kGoldFace);
  // Two lit windows with flower boxes.
  for (float wx : {-1.22f, 1.22f}) {
    b.RoundRect(wx - 0.36f, -1.82f, 0.72f, 0.66f, 0.06f, woodDark);
    // Subtracting the lowest glow makes the mix weight run from 0 to 0.3, so the panes change tint
    // gently.
    b.Flat().Rect(wx - 0.28f, -1.74f, 0.56f, 0.5f, Mix(Rgb(0xffc64a), Rgb(0xfff0a8), glow - 0.7f));
    b.Flat().Rect(wx - 0.025f, -1.74f, 0.05f, 0.5f, woodDark);
    b.Flat().Rect(wx - 0.28f, -1.52f, 0.56f, 0.05f, woodDark);
    b.RoundRect(wx - 0.42f, -1.2f, 0.84f, 0.18f, 0.04f, Rgb(0x7a4a2a));
    for (int k = 0; k < 4; ++k) {
      const float fx = wx - 0.3f + 0.2f * static_cast<float>(k);
      b.Flat().Circle(fx, -1.24f, 0.07f, k % 2 ? Rgb(0xff6a8a) : Rgb(0xffe05a));
      b.Flat().Circle(fx + 0.1f, -1.22f, 0.05f, Rgb(0x5aa83a));
    }
  }
  // A lantern on a post, a barrel, and the day's gold by the wall.
  b.Capsule(-2.35f, -0.05f, -2.35f, -1.5f, 0.09f, woodDark);
  b.Flat().Circle(-2.35f, -1.62f, 0.32f, Color{255, 210, 110, A(0.3f * glow)});
  b.RoundRect(-2.48f, -1.78f, 0.26f, 0.32f, 0.05f, Rgb(0xffd86a));
  b.Rect(-2.52f, -1.84f, 0.34f, 0.07f, Rgb(0x3a2a20));
  b.RoundRect(-2.0f, -0.75f, 0.55f, 0.75f, 0.16f, Rgb(0xa0683a));
  b.Flat().Rect(-2.0f, -0.6f, 0.55f, 0.06f, Rgb(0x5a5a60));
  b.Flat().Rect(-2.0f, -0.2f, 0.55f, 0.06f, Rgb(0x5a5a60));
  DrawGoldPile(c, x + 2.35f * scale, y + 0.15f * scale, scale * 0.85f);
}

}  // namespace

void DrawHome(eng::Canvas& c, float x, float y, float scale, float t) {
  const Brush b(c, x, y, scale);
  // Kept apart from the front because the smoke is drawn between the two: puffs pass before the
  // chimney, while the roof still covers its foot. Nothing in here may depend on t, as the key
  // holds the scale alone.
  c.DrawCached(eng::ArtKey("home back").Add(scale), {x, y}, [&](eng::Canvas& to) {
    const Brush back(to, x, y, scale);
    const Color stone = Rgb(0x9a948c);
    GroundShadow(back, 0.2f, 2.8f, 0.55f);
    back.Flat().Ellipse(0, 0.25f, 0.9f, 0.28f, Rgb(0xc9a06a, 160));
    // Chimney behind the roof, smoke rising out of it.
    back.RoundRect(0.95f, -4.1f, 0.5f, 1.2f, 0.06f, stone);
    back.Flat().Rect(0.95f, -3.75f, 0.5f, 0.05f, Shade(stone, 0.75f));
    back.Rect(0.88f, -4.2f, 0.64f, 0.18f, Shade(stone, 0.9f));
  });
  // Puffs in a few kept sizes, each at its own place.
  constexpr int kPuffSteps = 40;
  for (int i = 0; i < 3; ++i) {
    // The three puffs are a third of a cycle apart, and a cycle lasts about 2.9 seconds, so one
    // leaves the chimney roughly each second.
    const float k = Frac(t * 0.35f + static_cast<float>(i) / 3.0f);
    // Size and opacity use the stepped value while the position uses k itself, so the movement
    // stays smooth. For k 0.51 the step is 20 of 40, giving ks 0.5 and a radius of 0.27.
    const float ks = std::floor(k * kPuffSteps) / kPuffSteps;
    const Point at = b.At(1.2f + 0.4f * k + 0.08f * std::sin(t * 2 + static_cast<float>(i)), -4.35f - 1.4f * k);
    c.DrawCached(eng::ArtKey("smoke").Add(ks).Add(scale), at, [&](eng::Canvas& to) {
      // The opacity reaches nearly zero at the last step, which hides the jump back to the chimney
      // when k wraps.
      Brush(to, at.x, at.y, scale).Flat().Circle(0, 0, 0.16f + 0.22f * ks, Color{235, 230, 225, A(0.75f * (1 - ks))});
    });
  }
  // The rest stands still but for the windows' glow, kept in a few steps.
  constexpr int kGlowSteps = 12;
  // Maps the sine to whole steps 0 to 11. At t 0 the value 5.5 rounds to 6, a glow of about 0.86.
  const int step = static_cast<int>(std::lround((std::sin(t * 2.3f) + 1) / 2 * (kGlowSteps - 1)));
  const float glow = 0.7f + 0.3f * static_cast<float>(step) / (kGlowSteps - 1);
  // Both step and scale must be in the key, because HomeFront draws differently for each.
  c.DrawCached(eng::ArtKey("home").Add(step).Add(scale), {x, y},
               [&](eng::Canvas& to) { HomeFront(to, x, y, scale, glow); });
}

namespace {

Point RingPos(float x, float y, float w, float h, unsigned i, unsigned salt, float lo, float hi) {
  // Sizes are written for a field 720 wide, and u converts them to the actual width.
  const float u = w / 720.0f;
  const float cx = x + w / 2, cy = y + h / 2;
  const float band = std::max(20.0f * u, h * 0.05f);
  const float a = Hash01(i, salt) * 2 * kPi;
  // The distance uses the next salt, so salts of different things must be at least 2 apart. The
  // callers' 31, 41, 51 and 61 keep to this and take salt + 2 for sizes.
  const float rr = lo + (hi - lo) * Hash01(i, salt + 1);
  // Kept inside the rectangle and off the grass so nothing spills over its edges.
  const float px = std::clamp(cx + std::cos(a) * rr * w * 0.5f, x + w * 0.05f, x + w * 0.95f);
  // For a field of 720 by 800 the band is 40, so y stays between 70 and 748 from the top.
  // std::clamp needs the lower bound not to exceed the upper, so a very flat field must not be
  // passed.
  const float py = std::clamp(cy + std::sin(a) * rr * h * 0.5f, y + band + 30 * u, y + h - band - 12 * u);
  return Point{px, py};
}

// Between 40 and 64 on a field 720 wide. Painted vein and glint both take their length from here;
// otherwise the glint would miss the vein.
float VeinLength(float w, unsigned i) { return (40 + 24 * Hash01(i, 43)) * w / 720.0f; }

void PaintGround(eng::Canvas& c, float x, float y, float w, float h) {
  const float u = w / 720.0f;
  c.SetClip(x, y, w, h);
  eng::FillVerticalGradient(c, x, y, w, h, Rgb(0x80543a), Rgb(0x9a683f), 20);
  // With origin 0 and scale 1 this brush works in canvas coordinates, which is what RingPos
  // returns.
  const Brush b(c, 0, 0, 1);
  const float cx = x + w / 2, cy = y + h / 2;
  // The same formula as in RingPos, which keeps things off the grass; change both together.
  const float band = std::max(20.0f * u, h * 0.05f);
  // Soft patches of lighter and darker earth.
  for (unsigned i = 0; i < 16; ++i) {
    const float px = x + w * Hash01(i, 21), py = y + h * Hash01(i, 22);
    const float r = (60 + 110 * Hash01(i, 23)) * u;
    c.FillEllipse(px, py, r, r * 0.45f, i % 2 ? Color{255, 230, 190, 22} : Color{40, 20, 10, 28});
  }
  // The trodden clearing around the home.
  c.FillEllipse(cx, cy, w * 0.3f, h * 0.2f, Color{214, 170, 112, 70});
  c.FillEllipse(cx, cy, w * 0.22f, h * 0.14f, Color{224, 184, 126, 60});
  auto ringPos = [&](unsigned i, unsigned salt, float lo, float hi) { return RingPos(x, y, w, h, i, salt, lo, hi); };
  // Old dig holes.
  for (unsigned i = 0; i < 9; ++i) {
    const Point p = ringPos(i, 31, 0.55f, 0.92f);
    const float r = (16 + 10 * Hash01(i, 33)) * u;
    // Three ellipses from the outside in: thrown-up earth, the hole, and its darker bottom set
    // slightly lower to suggest depth.
    c.FillEllipse(p.x, p.y + 2 * u, r * 1.25f, r * 0.55f, Rgb(0xb48a5c));
    c.FillEllipse(p.x, p.y, r, r * 0.42f, Rgb(0x4a2c1a));
    c.FillEllipse(p.x, p.y + r * 0.12f, r * 0.7f, r * 0.24f, Rgb(0x2e1a10));
  }
  for (unsigned i = 0; i < 9; ++i) {
    // DrawMineGlints calls RingPos with this same salt, range and count to find the veins again. A
    // change here needs the same change there.
    const Point p = ringPos(i, 41, 0.45f, 1.0f);
    GoldVein(b, p.x, p.y, VeinLength(w, i), i);
  }
  for (unsigned i = 0; i < 4; ++i) {
    const Point p = ringPos(i, 51, 0.6f, 0.95f);
    Crystals(b.WithOutline(Rgb(0x2a1a30), 1.2f * u), p.x, p.y, (20 + 8 * Hash01(i, 53)) * u,
             i % 2 ? Rgb(0x6ad0ff) : Rgb(0xc27cff));
  }
  for (unsigned i = 0; i < 26; ++i) {
    const Point p = ringPos(i, 61, 0.4f, 1.05f);
    // Every third rock is large, 14 to 24 units, and the others are 5 to 10: nine large and
    // seventeen small.
    const float r = (i % 3 == 0 ? 14 + 10 * Hash01(i, 63) : 5 + 5 * Hash01(i, 63)) * u;
    Rock(b.WithOutline(Rgb(0x3a2a20), 1.4f * u), p.x, p.y, r, i + 100);
  }
  // The grass goes on last, over whatever reaches into the bands.
  GrassBand(c, x, y, w, band, true, u);
  GrassBand(c, x, y + h - band, w, band, false, u);
  c.SetClip(0, 0, 0, 0);
}

}  // namespace

void DrawMineField(eng::Canvas& c, float x, float y, float w, float h, float t) {
  // The ground has to come first, as it would paint over the glints.
  DrawMineGround(c, x, y, w, h, t);
  DrawMineGlints(c, x, y, w, h, t);
}

void DrawMineGround(eng::Canvas& c, float x, float y, float w, float h, float) {
  // Time is left unnamed because the ground doesn't move; width and height alone decide the
  // picture, so it is painted again when the size changes.
  c.DrawCached(eng::ArtKey("field").Add(w).Add(h), {x, y}, [&](eng::Canvas& to) { PaintGround(to, x, y, w, h); });
}

void DrawMineGlints(eng::Canvas& c, float x, float y, float w, float h, float t) {
  c.SetClip(x, y, w, h);
  for (unsigned i = 0; i < 9; ++i) {
    const Point p = RingPos(x, y, w, h, i, 41, 0.45f, 1.0f);
    VeinTwinkle(c, p.x, p.y, VeinLength(w, i), i, t);
  }
  c.SetClip(0, 0, 0, 0);
}

void DrawGoldBurst(eng::Canvas& c, float x, float y, float scale, float progress) {
  // The burst is worked out afresh from progress, with nothing remembered between frames, so any
  // moment can be drawn on its own.
  const float p = std::clamp(progress, 0.0f, 1.0f);
  const Brush b(c, x, y, scale);
  if (p < 0.3f) {
    // The flash takes the first 30% of the burst, growing as it fades. At p 0.15, k is 0.5, the
    // radius 0.6 and the opacity 0.275.
    const float k = p / 0.3f;
    b.Flat().Circle(0, -0.3f, 0.3f + 0.6f * k, Color{255, 240, 170, A(0.55f * (1 - k))});
  }
  const float fade = 1 - Smooth(0.7f, 1, p);
  for (unsigned i = 0; i < 8; ++i) {
    // Spreads the eight coins from -65 to 65 degrees from straight up, each shifted by up to 6
    // degrees.
    const float ang = Deg(-65 + 130.0f * static_cast<float>(i) / 7 + 12 * (Hash01(i, 71) - 0.5f));
    const float speed = 1.6f + 0.9f * Hash01(i, 72);
    const float px = std::sin(ang) * speed * p * 0.75f;
    // A throw upward against a pull that grows with the square of p. A coin going straight up at
    // speed 2 is at -1.55 by p 0.5, peaks near p 0.73 and has sunk to -1.5 at the end.
    const float py = -std::cos(ang) * speed * p * 1.9f + 2.6f * p * p - 0.3f;
    // Adding the index to the turn starts each coin at a different angle, so they don't spin in
    // step.
    SpinningCoin(c, x + px * scale, y + py * scale, 0.16f * scale, p * 9 + static_cast<float>(i), fade);
  }
  for (unsigned i = 0; i < 6; ++i) {
    const float local = Frac(p * 1.4f + Hash01(i, 74));
    // The half sine is zero at both ends of local, so a sparkle has vanished when Frac wraps and
    // it starts again.
    const float size = 0.16f * std::sin(kPi * local) * fade;
    Twinkle(b, (Hash01(i, 75) - 0.5f) * 1.6f, -0.2f - 1.2f * Hash01(i, 76) - 0.4f * p, size,
            Color{255, 248, 200, A(fade)});
  }
}

void DrawLevelupBurst(eng::Canvas& c, float x, float y, float scale, float progress) {
  const float p = std::clamp(progress, 0.0f, 1.0f);
  const Brush b(c, x, y, scale);
  const float fade = 1 - Smooth(0.6f, 1, p);
  // Light pouring up from the ground.
  for (int i = 0; i < 3; ++i) {
    // Three beams, 0.7, 0.5 and 0.3 in half width, lie over one another, so the light is strongest
    // in the middle. All narrow to 60% of that by the end.
    const float wdt = (0.7f - 0.2f * static_cast<float>(i)) * (1 - 0.4f * p);
    const float top = -1.2f - 2.2f * Smooth(0, 0.4f, p);
    b.Flat().Poly({{-wdt, 0}, {wdt, 0}, {wdt * 0.6f, top}, {-wdt * 0.6f, top}},
                  Color{255, 236, 140, A(0.22f * fade)});
  }
  // A ring of stars spreading over the ground.
  const float r = 0.4f + 1.5f * (1 - (1 - p) * (1 - p));
  for (int i = 0; i < 10; ++i) {
    const float a = static_cast<float>(i) * 2 * kPi / 10 + p * 1.5f;
    b.Flat().Star(std::cos(a) * r, std::sin(a) * r * 0.42f - 0.1f, 0.16f * fade + 0.02f, 0.07f * fade + 0.01f, 5,
                  p * 200, Color{255, 214, 60, A(fade)});
  }
  // The same radius and flattening of 0.42 as the ring, so the glow on the ground ends about where
  // the stars are.
  b.Flat().Ellipse(0, 0, r, r * 0.42f, Color{255, 240, 170, A(0.25f * fade)});
  // Sparkles rising and an up arrow.
  for (unsigned i = 0; i < 7; ++i) {
    // The hash gives each sparkle its own start, and the factor 1.2 lets them all begin a second
    // climb before the burst ends.
    const float local = Frac(p * 1.2f + Hash01(i, 81) * 0.6f);
    const float sx = (Hash01(i, 82) - 0.5f) * 1.6f + 0.1f * std::sin(local * 8);
    Twinkle(b, sx, -0.3f - 2.6f * local, 0.15f * std::sin(kPi * local) * fade + 0.01f, Color{255, 255, 230, A(fade)});
  }
  // The arrow climbs from -1.6 to -2.6 by p 0.8 and then stays there while it fades. It is drawn
  // last, on top of light and stars.
  const float ay = -1.6f - 1.0f * Smooth(0, 0.8f, p);
  b.WithOutline(Faded(Rgb(0x5a3410), fade), 0.06f)
      .Poly({{0, ay - 0.45f}, {0.38f, ay}, {0.16f, ay}, {0.16f, ay + 0.4f}, {-0.16f, ay + 0.4f}, {-0.16f, ay},
             {-0.38f, ay}},
            Faded(Rgb(0x7ae04a), fade));
}
