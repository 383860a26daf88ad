/*
 * Paints the interface's panels, buttons and icons from plain shapes, straight onto the canvas.
 * Plates take a rectangle in canvas units and stack rounded rectangles from the outer rim inward;
 * icons take a centre and a radius, and most draw through IconBrush in units of that radius, so
 * their numbers hold at any size. Later shapes cover earlier ones and y grows downward, so the
 * order of calls is part of each picture. No state is kept between calls: pressed looks, progress
 * and opacity come in as arguments.
 */
#include "ui/hud_art.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <initializer_list>

#include "platform/brush.h"
#include "platform/game_object.h"
#include "platform/widgets/button.h"
#include "platform/widgets/image.h"

namespace hud {
namespace {

constexpr float kPi = 3.14159265358979f;

// A brush in icon units: the icon's radius is one unit, outlines in dark ink.
eng::Brush IconBrush(eng::Canvas& c, float cx, float cy, float r, float alpha, float outline = 0.09f) {
  return eng::Brush(c, cx, cy, r).WithOutline(C(kInk, alpha), outline);
}

// Shapes whose outlines would show where they overlap: outlined first, then filled again
// flat so the inner seams disappear.
void SeamlessPolys(const eng::Brush& b, std::initializer_list<std::initializer_list<eng::Point>> polys,
                   eng::Color fill) {
  // All outlined passes must end before the first flat one: an outline drawn later would cut
  // across a fill already laid over the seam.
  for (auto& p : polys) b.Poly(p, fill);
  for (auto& p : polys) b.Flat().Poly(p, fill);
}

}  // namespace

eng::Color C(uint32_t hex, float alpha) {
  // Clamped before the cast, as a value outside the byte's range would be undefined there. The
  // added half rounds: alpha 0.5 gives 128, and 1 gives 255.
  return eng::Rgb(hex, static_cast<uint8_t>(std::clamp(alpha, 0.0f, 1.0f) * 255.0f + 0.5f));
}

// The same 0xRRGGBB split into float channels from 0 to 1; unlike in C, alpha passes through
// unclamped.
eng::ColorF Cf(uint32_t hex, float alpha) {
  return {static_cast<float>((hex >> 16) & 0xff) / 255.0f, static_cast<float>((hex >> 8) & 0xff) / 255.0f,
          static_cast<float>(hex & 0xff) / 255.0f, alpha};
}

bool Pressed(const eng::Image& img) {
  // The art of a button is often a child of it: look a few levels up.
  int depth = 0;
  // Checks the image's own object, its parent and its grandparent; the nearest button decides,
  // even if one further up is pressed.
  for (const eng::GameObject* o = img.gameObject(); o && depth < 3; o = o->parent(), ++depth)
    if (auto* b = o->GetComponent<eng::Button>()) return b->pressed;
  return false;
}

// ---- panels and buttons ----

void WoodPanel(eng::Canvas& c, float x, float y, float w, float h, float r, float a) {
  // The rims reach 4 units outside the given rectangle. Each radius grows by as much as its
  // rectangle does, which keeps the corners concentric.
  c.FillRoundRect(x - 4, y - 4, w + 8, h + 8, r + 4, C(kInk, a));
  c.FillRoundRect(x - 2, y - 2, w + 4, h + 4, r + 2, C(kTrim, a));
  c.FillRoundRect(x, y, w, h, r, C(kWood, a));
  // Plank seams, kept clear of the rounded corners.
  const int planks = std::max(1, static_cast<int>(h / 46));
  // Planks share the height evenly and are at least 46 high, unless the panel itself is lower: a
  // height of 150 gives 3 planks of 50, with seams at 50 and 100.
  const float step = h / static_cast<float>(planks);
  for (int i = 1; i < planks; ++i) {
    const float sy = y + step * static_cast<float>(i);
    c.FillRect(x + 3, sy - 1, w - 6, 2, C(kWoodDark, a));
    // A light line right below the dark one makes the seam read as a groove.
    c.FillRect(x + 3, sy + 1, w - 6, 1, C(kWoodLight, a * 0.8f));
  }
  c.FillRoundRect(x + 4, y + 3, w - 8, std::min(18.0f, h * 0.3f), std::max(2.0f, r - 3), C(0xffffff, a * 0.07f));
  // Studs sit 12 in from each corner, so smaller panels go without them rather than have them
  // crowd together.
  if (w > 80 && h > 60) {
    for (float nx : {x + 12, x + w - 12})
      for (float ny : {y + 12, y + h - 12}) {
        c.FillCircle(nx, ny, 4, C(0x8a6420, a));
        c.FillCircle(nx - 1, ny - 1, 2, C(0xf5d88a, a));
      }
  }
}

// Pressing slides the face without resizing it: the top drops by 3 while the lip shrinks from 5 to
// 2. At height 60 the face spans 0 to 55 when up and 3 to 58 when pressed. The highlights carry
// the same offset and must move with it.
void Plank(eng::Canvas& c, float x, float y, float w, float h, float r, bool pressed, float a) {
  const float lip = pressed ? 2 : 5;
  c.FillRoundRect(x - 2, y - 2, w + 4, h + 4, r + 2, C(kInk, a));
  c.FillRoundRect(x, y, w, h, r, C(0x2c1c0f, a));
  c.FillRoundRect(x, y + (pressed ? 3 : 0), w, h - lip - (pressed ? 3 : 0), r, C(pressed ? 0x503219 : kWoodLight, a));
  c.FillRoundRect(x + 1, y + 1 + (pressed ? 3 : 0), w - 2, 2, 1, C(0xc8962a, a * 0.9f));
  c.FillRoundRect(x + 6, y + 4 + (pressed ? 3 : 0), w - 12, h * 0.28f, std::max(2.0f, r - 4), C(0xffffff, a * 0.06f));
}

void Inset(eng::Canvas& c, float x, float y, float w, float h, float r, float a) {
  c.FillRoundRect(x - 2, y - 2, w + 4, h + 4, r + 2, C(0x9a7026, a));
  c.FillRoundRect(x, y, w, h, r, C(0x1e130a, a * 0.95f));
  // A shade under the top edge, along its straight part only.
  const float inner = std::min(r, w / 2);
  // Limiting the inset to half the width keeps the strip from getting a negative width when the
  // radius is large.
  c.FillRect(x + inner, y + 2, w - 2 * inner, std::min(5.0f, h * 0.15f), C(0x000000, a * 0.3f));
}

// A radius of half the height gives round ends. The hands are fixed: this is a picture of a clock
// and does not show the time.
void ClockPill(eng::Canvas& c, float x, float y, float w, float h) {
  Inset(c, x, y, w, h, h / 2, 0.9f);
  const float cx = x + h / 2 + 8, cy = y + h / 2, r = h * 0.3f;
  c.FillCircle(cx, cy, r + 2, C(kTrim));
  c.FillCircle(cx, cy, r - 1, C(kWoodDark));
  c.Line(cx, cy, cx, cy - r * 0.7f, 2.5f, C(kCream));
  c.Line(cx, cy, cx + r * 0.55f, cy + r * 0.2f, 2.5f, C(kCream));
}

void BevelButton(eng::Canvas& c, float x, float y, float w, float h, float r, eng::Color face, bool pressed,
                 float a) {
  const float lip = 5;
  // Faded before any shading, so the lip and both faces derive from the same faded colour.
  face = eng::Faded(face, a);
  c.FillRoundRect(x - 2, y - 2, w + 4, h + 4, r + 2, C(kInk, a));
  c.FillRoundRect(x, y, w, h, r, eng::Shade(face, 0.55f));
  // The pressed face starts 3.5 lower and reaches the bottom edge, which hides the lip; returning
  // here also leaves out the gloss.
  if (pressed) {
    c.FillRoundRect(x, y + lip * 0.7f, w, h - lip * 0.7f, r, eng::Shade(face, 0.88f));
    return;
  }
  c.FillRoundRect(x, y, w, h - lip, r, face);
  c.FillRoundRect(x + 4, y + 3, w - 8, (h - lip) * 0.42f, std::max(2.0f, r - 3), C(0xffffff, a * 0.25f));
}

// Flat, with neither lip nor gloss. Pressing lowers only the top of the face by 2; its bottom edge
// stays 2 above the button's.
void DullButton(eng::Canvas& c, float x, float y, float w, float h, float r, bool pressed) {
  const float sink = pressed ? 2 : 0;
  c.FillRoundRect(x - 2, y - 2, w + 4, h + 4, r + 2, C(kInk));
  c.FillRoundRect(x, y, w, h, r, C(0x241b15));
  c.FillRoundRect(x + 2, y + 2 + sink, w - 4, h - 4 - sink, std::max(2.0f, r - 2), C(0x41362d));
  // A shade under the top edge: the face lies below the rim.
  const float inner = std::min(r, w / 2);
  c.FillRect(x + inner, y + 2 + sink, w - 2 * inner, 4, C(0x000000, 0.3f));
}

void X10Badge(eng::Canvas& c, float x, float y, float w, float h, float a) {
  c.FillRoundRect(x - 5, y - 5, w + 10, h + 10, h / 2 + 5, C(0xffc040, a * 0.35f));
  BevelButton(c, x, y, w, h, h / 2 - 2, C(0xe8542a), false, a);
  // The shadow comes first, 1 to the right and 2 below the white text that then covers most of it.
  c.Text("×10", x + w / 2 + 1, y + h / 2 - 1, h * 0.55f, C(0x000000, a * 0.45f), eng::TextAlign::Center, w - 8);
  c.Text("×10", x + w / 2, y + h / 2 - 3, h * 0.55f, C(0xffffff, a), eng::TextAlign::Center, w - 8);
}

void TabPlate(eng::Canvas& c, float x, float y, float w, float h, bool selected, bool pressed) {
  // Drawn before the plate, which covers all but its edge: of the 4 units outside the plate,
  // BevelButton's ink takes the inner 2, so 2 of trim stay visible.
  if (selected) c.FillRoundRect(x - 4, y - 4, w + 8, h + 8, 16, C(kTrim));
  BevelButton(c, x, y, w, h, 12, C(selected ? 0x9a6a32 : 0x5a3a20), pressed);
}

// ---- icons ----

void Coin(eng::Canvas& c, float cx, float cy, float r, float a) {
  // The lower disc, shifted by 0.14 of the radius, shows as the coin's thickness. Each ink rim is
  // a fixed 1.5 wide, so it weighs more on small coins.
  c.FillCircle(cx, cy + r * 0.14f, r + 1.5f, C(kInk, a));
  c.FillCircle(cx, cy + r * 0.14f, r, C(0x9a6408, a));
  c.FillCircle(cx, cy, r + 1.5f, C(kInk, a));
  c.FillCircle(cx, cy, r, C(0xd8981a, a));
  c.FillCircle(cx, cy, r * 0.82f, C(0xffd24a, a));
  c.FillCircle(cx, cy, r * 0.6f, C(0xf2b52c, a));
  c.FillPolygon({{cx, cy - r * 0.38f}, {cx + r * 0.22f, cy}, {cx, cy + r * 0.38f}, {cx - r * 0.22f, cy}},
                C(0xfff0a8, a));
  c.FillEllipse(cx - r * 0.38f, cy - r * 0.42f, r * 0.2f, r * 0.12f, C(0xffffff, a * 0.7f));
}

void CoinPile(eng::Canvas& c, float cx, float cy, float r, int coins, float a) {
  // Loose coins at the feet first, the stack in the middle last, growing upward.
  const float cr = r * 0.4f;
  const float base = cy + r * 0.55f;
  // The first two coins go to the feet, left then right, and the rest to the stack: 5 coins make 2
  // loose and 3 stacked. A single coin lies left of the centre, and a count of zero draws nothing.
  const int loose = std::min(coins, 2);
  for (int i = 0; i < loose; ++i) Coin(c, cx + (i == 0 ? -1.0f : 1.0f) * r * 0.52f, base, cr, a);
  // Each coin rises by half a coin radius: with r = 50, cr is 20 and the stack's centres lie at
  // 16.5, 6.5 and -3.5 from cy.
  for (int i = 0; i < coins - loose; ++i) Coin(c, cx, base - cr * 0.55f - static_cast<float>(i) * cr * 0.5f, cr, a);
}

void Ruby(eng::Canvas& c, float cx, float cy, float r, float a) {
  const eng::Brush b = IconBrush(c, cx, cy, r, a, 0.1f);
  b.Poly({{-0.55f, -0.62f}, {0.55f, -0.62f}, {1.0f, -0.12f}, {0.0f, 0.92f}, {-1.0f, -0.12f}}, C(0xe83050, a));
  const eng::Brush f = b.Flat();
  // The facets are flat and share corners with the outlined shape. The upper right and the lower
  // middle are not painted again and keep the base red, so moving an outer corner means moving the
  // facets that use it.
  f.Poly({{-0.3f, -0.62f}, {0.3f, -0.62f}, {0.5f, -0.12f}, {-0.5f, -0.12f}}, C(0xff8a9a, a));
  f.Poly({{-1.0f, -0.12f}, {-0.5f, -0.12f}, {0.0f, 0.92f}}, C(0xb81c3a, a));
  f.Poly({{0.5f, -0.12f}, {1.0f, -0.12f}, {0.0f, 0.92f}}, C(0xc8244a, a));
  f.Poly({{-0.55f, -0.62f}, {-0.3f, -0.62f}, {-0.5f, -0.12f}, {-1.0f, -0.12f}}, C(0xff6a80, a));
  f.Ellipse(-0.2f, -0.42f, 0.16f, 0.08f, C(0xffffff, a * 0.8f));
}

void Lightning(eng::Canvas& c, float cx, float cy, float r, float a) {
  const eng::Brush b = IconBrush(c, cx, cy, r, a, 0.1f);
  // The two halves are the same triangle turned half round about the centre; they overlap there,
  // hence the seamless fill.
  SeamlessPolys(b,
                {{{0.38f, -1.0f}, {-0.52f, 0.16f}, {0.14f, 0.06f}},
                 {{-0.14f, -0.06f}, {0.52f, -0.16f}, {-0.38f, 1.0f}}},
                C(0xffd84a, a));
  b.Flat().Poly({{0.3f, -0.8f}, {-0.3f, 0.05f}, {-0.05f, 0.02f}}, C(0xfff6c0, a));
}

void Flame(eng::Canvas& c, float cx, float cy, float r, float a) {
  auto drop = [](float s, float dy) {
    // Seventeen points for sixteen steps: the last falls on the first and closes the shape.
    std::array<eng::Point, 17> pts;
    for (int i = 0; i <= 16; ++i) {
      const float t = static_cast<float>(i) / 16.0f * 2 * kPi;
      // A teardrop: round at the bottom, pointed at the top.
      const float x = std::sin(t) * 0.62f * s * (0.55f + 0.45f * (1 - std::cos(t)) / 2);
      // At t = 0 this is the tip, dy - 0.7 s, and half way round the base, dy + 1.1 s.
      const float y = dy - std::cos(t) * 0.9f * s + 0.2f * s;
      pts[i] = {x, y};
    }
    return pts;
  };
  const eng::Brush b = IconBrush(c, cx, cy, r, a, 0.1f);
  b.Blob(drop(1.0f, 0.0f), C(0xff6a1a, a));
  // The smaller drops are pushed down so that they stay inside the larger one near its foot: the
  // bases lie at 1.1, about 0.97 and about 0.84.
  b.Flat().Blob(drop(0.68f, 0.22f), C(0xffb22a, a));
  b.Flat().Blob(drop(0.38f, 0.42f), C(0xfff0a0, a));
}

void Speaker(eng::Canvas& c, float cx, float cy, float r, bool on, float a) {
  const eng::Brush b = IconBrush(c, cx, cy, r, a, 0.1f);
  const eng::Color body = C(kCream, a);
  // Box and cone overlap by 0.05, so no gap can open between them.
  SeamlessPolys(b,
                {{{-0.85f, -0.3f}, {-0.4f, -0.3f}, {-0.4f, 0.3f}, {-0.85f, 0.3f}},
                 {{-0.45f, -0.3f}, {0.1f, -0.75f}, {0.1f, 0.75f}, {-0.45f, 0.3f}}},
                body);
  if (on) {
    for (float rad : {0.42f, 0.74f}) {
      std::array<eng::Point, 7> arc;
      // Seven points from -0.66 to 0.66 radians, about 38 degrees to each side, around the mouth
      // of the cone; i + 3 turns the step into an index from 0 to 6.
      for (int i = -3; i <= 3; ++i) {
        const float t = static_cast<float>(i) * 0.22f;
        arc[i + 3] = {0.1f + std::cos(t) * rad, std::sin(t) * rad};
      }
      b.Strip(arc, {0.07f}, C(0x8fe07a, a));
    }
  } else {
    // The cross stands where the sound arcs would be, so both states fill the same space.
    b.Capsule(0.35f, -0.32f, 0.88f, 0.32f, 0.16f, C(0xff5a5a, a));
    b.Capsule(0.35f, 0.32f, 0.88f, -0.32f, 0.16f, C(0xff5a5a, a));
  }
}

void Cart(eng::Canvas& c, float cx, float cy, float r, float a) {
  const eng::Brush b = IconBrush(c, cx, cy, r, a);
  // The load goes first: the body drawn later hides its lower part, so it seems to lie inside.
  b.Ellipse(0.0f, -0.22f, 0.62f, 0.32f, C(0xffc63a, a));
  b.Flat().Circle(-0.25f, -0.32f, 0.14f, C(0xffe27a, a));
  b.Flat().Circle(0.22f, -0.26f, 0.12f, C(0xffe27a, a));
  b.Poly({{-0.85f, -0.2f}, {0.85f, -0.2f}, {0.62f, 0.45f}, {-0.62f, 0.45f}}, C(0x8a6a4a, a));
  b.Flat().Rect(-0.78f, -0.14f, 1.56f, 0.1f, C(0xb89060, a));
  b.Circle(-0.38f, 0.58f, 0.2f, C(0x3a3a40, a));
  b.Circle(0.38f, 0.58f, 0.2f, C(0x3a3a40, a));
}

void TapHand(eng::Canvas& c, float cx, float cy, float r, float a) {
  const eng::Brush b = IconBrush(c, cx, cy, r, a, 0.07f);
  const eng::Color skin = C(0xffdcb4, a);
  b.RoundRect(-0.18f, -0.95f, 0.36f, 1.1f, 0.18f, skin);
  b.RoundRect(-0.5f, -0.1f, 1.0f, 0.95f, 0.3f, skin);
  b.Capsule(-0.52f, 0.0f, -0.72f, -0.3f, 0.26f, skin);
  // Drawn again without ink, a little smaller than the finger: this wipes out the palm's outline
  // where it crosses the finger and leaves the finger's own edge.
  b.Flat().RoundRect(-0.16f, -0.93f, 0.32f, 1.05f, 0.16f, skin);
  for (float fx : {0.08f, 0.3f}) b.Flat().Stroke(fx, -0.08f, fx, 0.12f, 0.05f, C(0xd8a880, a));
  b.Flat().Ellipse(-0.02f, -0.8f, 0.1f, 0.08f, C(0xfff4e8, a));
}

void ArrowUp(eng::Canvas& c, float cx, float cy, float r, float a) {
  const eng::Brush b = IconBrush(c, cx, cy, r, a, 0.1f);
  // The head ends at -0.05 and the shaft begins at -0.1; the overlap is what joins them.
  // PriceTagDown repeats these points, so a change of shape belongs in both.
  SeamlessPolys(b, {{{0.0f, -0.95f}, {0.8f, -0.05f}, {-0.8f, -0.05f}}, {{-0.34f, -0.1f}, {0.34f, -0.1f}, {0.34f, 0.9f}, {-0.34f, 0.9f}}},
                C(0x6ed84a, a));
  b.Flat().Poly({{0.0f, -0.75f}, {0.45f, -0.22f}, {-0.1f, -0.22f}}, C(0xc8f8a8, a));
}

void Chest(eng::Canvas& c, float cx, float cy, float r, float a) {
  const eng::Brush b = IconBrush(c, cx, cy, r, a);
  b.RoundRect(-0.9f, -0.15f, 1.8f, 0.95f, 0.12f, C(0x9a5a26, a));
  b.RoundRect(-0.9f, -0.72f, 1.8f, 0.6f, 0.32f, C(0xb86a2c, a));
  // The band covers the join of lid and box, from -0.15 to -0.12, with both their outlines. The
  // straps and the lock follow, as they lie over it.
  b.Flat().Rect(-0.9f, -0.2f, 1.8f, 0.14f, C(0xf0c040, a));
  for (float bx : {-0.62f, 0.48f}) b.Flat().Rect(bx, -0.7f, 0.14f, 1.48f, C(0xd8a030, a));
  b.RoundRect(-0.17f, -0.3f, 0.34f, 0.42f, 0.08f, C(0xffd24a, a));
  b.Flat().Circle(0.0f, -0.12f, 0.06f, C(kInk, a));
}

void PlayScreen(eng::Canvas& c, float cx, float cy, float r, float a) {
  const eng::Brush b = IconBrush(c, cx, cy, r, a);
  b.RoundRect(-0.95f, -0.7f, 1.9f, 1.4f, 0.25f, C(0x2a5a9a, a));
  // The gloss goes under the triangle, which stays pure white.
  b.Flat().RoundRect(-0.82f, -0.58f, 1.64f, 0.5f, 0.18f, C(0xffffff, a * 0.15f));
  b.Poly({{-0.28f, -0.42f}, {0.45f, 0.0f}, {-0.28f, 0.42f}}, C(0xffffff, a));
}

void CoinUp(eng::Canvas& c, float cx, float cy, float r, float a) {
  // The arrow comes second to lie over the coin's edge: at r = 40 the coin has radius 30 and the
  // arrow 20, up and to the right.
  Coin(c, cx - r * 0.18f, cy + r * 0.12f, r * 0.75f, a);
  ArrowUp(c, cx + r * 0.55f, cy - r * 0.35f, r * 0.5f, a);
}

void PriceTagDown(eng::Canvas& c, float cx, float cy, float r, float a) {
  const eng::Brush b = IconBrush(c, cx, cy, r, a);
  b.Poly({{-0.2f, -0.85f}, {0.55f, -0.85f}, {0.55f, 0.55f}, {0.18f, 0.9f}, {-0.2f, 0.55f}}, C(0xf0c040, a));
  b.Flat().Circle(0.18f, -0.6f, 0.1f, C(kInk, a));
  b.Flat().Rect(-0.05f, -0.3f, 0.46f, 0.09f, C(0x9a6a10, a));
  b.Flat().Rect(-0.05f, -0.08f, 0.46f, 0.09f, C(0x9a6a10, a));
  // The arrow of ArrowUp at half size, turned by 180 degrees to point down, at the lower left of
  // the tag.
  const eng::Brush d = b.Moved(-0.45f, 0.2f).Scaled(0.5f).Rotated(0, 0, 180);
  SeamlessPolys(d, {{{0.0f, -0.95f}, {0.8f, -0.05f}, {-0.8f, -0.05f}}, {{-0.34f, -0.1f}, {0.34f, -0.1f}, {0.34f, 0.9f}, {-0.34f, 0.9f}}},
                C(0x6ed84a, a));
}

void Medal(eng::Canvas& c, float cx, float cy, float r, float a) {
  const eng::Brush b = IconBrush(c, cx, cy, r, a);
  b.Circle(0, 0, 0.92f, C(0xd8981a, a));
  // Only the outer disc carries ink; the inner disc and the star are flat, so the rim reads as one
  // piece.
  b.Flat().Circle(0, 0, 0.74f, C(0xffd24a, a));
  b.Flat().Star(0, 0.02f, 0.58f, 0.26f, 5, 0, C(0xfff0a8, a));
}

void CloseCross(eng::Canvas& c, float cx, float cy, float r, float a) {
  const eng::Brush b = IconBrush(c, cx, cy, r, a, 0.1f);
  b.Capsule(-0.5f, -0.5f, 0.5f, 0.5f, 0.26f, C(0xffffff, a));
  b.Capsule(-0.5f, 0.5f, 0.5f, -0.5f, 0.26f, C(0xffffff, a));
  // The second bar's outline cuts across the first; filling the first again without ink makes the
  // two one shape.
  b.Flat().Capsule(-0.5f, -0.5f, 0.5f, 0.5f, 0.26f, C(0xffffff, a));
}

void CheckMark(eng::Canvas& c, float cx, float cy, float r, float a) {
  const eng::Brush b = IconBrush(c, cx, cy, r, a, 0.09f);
  // One width for each of the three points, so the stroke is thickest at the bend and thins toward
  // the long end.
  b.Strip({{-0.7f, 0.0f}, {-0.2f, 0.5f}, {0.75f, -0.6f}}, {0.14f, 0.16f, 0.12f}, C(0x5ad23a, a));
  b.Flat().Strip({{-0.6f, -0.04f}, {-0.2f, 0.36f}}, {0.03f, 0.03f}, C(0xc8ffa0, a));
}

namespace {
void Heroes(const eng::Brush& b, float a) {
  struct Hero {
    float x;
    uint32_t body, helmet;
  };
  for (const Hero& h : {Hero{0.36f, 0xd84a3a, 0xb0b8c4}, Hero{-0.36f, 0x3a78d8, 0xd8b04a}}) {
    b.RoundRect(h.x - 0.3f, 0.0f, 0.6f, 0.62f, 0.2f, C(h.body, a));
    b.Circle(h.x, -0.3f, 0.26f, C(0xffd2a8, a));
    // Last, so that it covers the top of the head.
    b.Ellipse(h.x, -0.42f, 0.3f, 0.17f, C(h.helmet, a));
  }
}
void Hourglass(const eng::Brush& b, float a) {
  b.Poly({{-0.5f, -0.68f}, {0.5f, -0.68f}, {0.0f, 0.0f}}, C(0xcfe8ff, a));
  b.Poly({{0.0f, 0.0f}, {0.5f, 0.68f}, {-0.5f, 0.68f}}, C(0xcfe8ff, a));
  b.Flat().Poly({{-0.22f, -0.3f}, {0.22f, -0.3f}, {0.0f, 0.0f}}, C(0xf0c040, a));
  b.Flat().Poly({{0.0f, 0.25f}, {0.42f, 0.62f}, {-0.42f, 0.62f}}, C(0xf0c040, a));
  // The end plates come after glass and sand: they overlap the glass by 0.03 and hide its outlined
  // ends.
  b.RoundRect(-0.62f, -0.85f, 1.24f, 0.2f, 0.08f, C(0x9a5a26, a));
  b.RoundRect(-0.62f, 0.65f, 1.24f, 0.2f, 0.08f, C(0x9a5a26, a));
}
void Sack(const eng::Brush& b, float a) {
  b.Ellipse(0.0f, 0.22f, 0.66f, 0.6f, C(0xb8844a, a));
  b.RoundRect(-0.2f, -0.62f, 0.4f, 0.3f, 0.1f, C(0xb8844a, a));
  // The flat tie lies over the join of neck and body and hides the outlines that meet there.
  b.Flat().Ellipse(0.0f, -0.3f, 0.3f, 0.08f, C(0x7a4a20, a));
  b.Circle(0.0f, 0.26f, 0.3f, C(0xffd24a, a));
  b.Flat().Circle(0.0f, 0.26f, 0.18f, C(0xf2b52c, a));
}
void Chevrons(const eng::Brush& b, float a) {
  for (float x : {-0.42f, 0.12f}) {
    b.Capsule(x, -0.55f, x + 0.42f, 0.0f, 0.22f, C(0x7fd8ff, a));
    b.Capsule(x + 0.42f, 0.0f, x, 0.55f, 0.22f, C(0x7fd8ff, a));
    // The lower arm's outline crosses the upper arm at the point; a flat repeat of the upper arm
    // removes that seam.
    b.Flat().Capsule(x, -0.55f, x + 0.42f, 0.0f, 0.22f, C(0x7fd8ff, a));
  }
}
void House(const eng::Brush& b, float a) {
  b.Rect(-0.55f, -0.15f, 1.1f, 0.8f, C(0xe8d0a0, a));
  // The roof follows the walls, whose top edge it covers by 0.07.
  b.Poly({{-0.78f, -0.08f}, {0.0f, -0.82f}, {0.78f, -0.08f}}, C(0xd84a3a, a));
  b.Flat().RoundRect(-0.16f, 0.2f, 0.32f, 0.45f, 0.1f, C(0x7a4a20, a));
  b.Flat().Rect(0.25f, 0.05f, 0.2f, 0.2f, C(0x7fc8ff, a));
}
}  // namespace

// Draws a round medallion, then the picture for the stat number. The numbers are a contract with
// the caller: 0 to 6 have pictures of their own, and any other value, negative ones included, gets
// the flame.
void StatIcon(eng::Canvas& c, int stat, float cx, float cy, float r, float a) {
  c.FillCircle(cx, cy, r + 2, C(kInk, a));
  c.FillCircle(cx, cy, r, C(0xc8962a, a));
  c.FillCircle(cx, cy, r - 3, C(0x2a1a0e, a));
  c.FillCircle(cx, cy - r * 0.1f, r * 0.78f, C(0x3a2818, a));
  // Pictures are drawn at 0.62 of the radius, which keeps them within the dark disc.
  const float ir = r * 0.62f;
  const eng::Brush b = IconBrush(c, cx, cy, ir, a);
  switch (stat) {
    case 0: Heroes(b, a); break;
    case 1: Chevrons(b, a); break;
    case 2: Sack(b, a); break;
    case 3: Hourglass(b, a); break;
    case 4:
      b.Star(0, 0, 0.98f, 0.48f, 8, 0, C(0xff8a2a, a));
      // Eight points stand 45 degrees apart, so a turn of 22.5 puts the inner star's points
      // between the outer ones.
      b.Flat().Star(0, 0, 0.6f, 0.3f, 8, 22.5f, C(0xffe27a, a));
      break;
    // Lightning and Flame take the canvas and make their own brush, so the centre and the reduced
    // radius are passed on instead of `b`.
    case 5: Lightning(c, cx, cy, ir, a); break;
    case 6: House(b, a); break;
    default: Flame(c, cx, cy + ir * 0.05f, ir, a); break;
  }
}

void Burst(eng::Canvas& c, float cx, float cy, float r, float t, float a) {
  // As t goes from 0 to 1 the burst grows from 0.45 r to r and turns by 40 degrees. Opacity does
  // not follow t: a caller that wants it to fade lowers `a`.
  const float reach = r * (0.45f + 0.55f * t);
  for (int i = 0; i < 12; ++i) {
    const float ang = (static_cast<float>(i) * 30.0f + t * 40.0f) * kPi / 180;
    const float inner = reach * 0.35f, outer = reach * (i % 2 ? 0.8f : 1.0f);
    // Half the angle of a ray's root in radians, about 7 degrees; every second ray is shorter, at
    // 0.8 of the reach.
    const float s = 0.12f;
    c.FillPolygon({{cx + std::cos(ang - s) * inner, cy + std::sin(ang - s) * inner},
                   {cx + std::cos(ang) * outer, cy + std::sin(ang) * outer},
                   {cx + std::cos(ang + s) * inner, cy + std::sin(ang + s) * inner}},
                  C(i % 2 ? 0xffe066 : 0xffa82a, a * 0.95f));
  }
  c.FillCircle(cx, cy, reach * 0.2f, C(0xfff0a0, a * 0.7f));
  for (int i = 0; i < 8; ++i) {
    const float ang = (static_cast<float>(i) * 45.0f + 20.0f) * kPi / 180;
    // Sparks outrun the rays: with r = 100 they go from 40.5 to 115 from the centre, so the burst
    // ends up drawing outside its radius.
    const float d = reach * (0.9f + 0.25f * t);
    eng::Brush(c, cx + std::cos(ang) * d, cy + std::sin(ang) * d, r * 0.12f).Flat().Star(0, 0, 1, 0.35f, 4, 0, C(0xffffff, a));
  }
}

}  // namespace hud
