/*
 * Draws the options panel's icons from simple vector shapes. Each icon takes an outlined brush
 * from IconBrush and places its shapes around the icon's centre in fractions of its radius, so one
 * set of numbers serves every size. Shapes are painted back to front, which makes the order of
 * calls part of the picture. Nothing is kept between calls.
 */
#include "shell/option_art.h"

#include <cmath>
#include <array>

#include "platform/brush.h"
#include "ui/hud_art.h"

namespace shell {
namespace {

constexpr float kPi = 3.14159265f;

// The alpha here goes into the ink outline alone. Each icon must put the same alpha into its fill
// colours too, or the fills would stay solid while the outline fades.
eng::Brush IconBrush(eng::Canvas& c, float cx, float cy, float r, float alpha) {
  return eng::Brush(c, cx, cy, r).WithOutline(hud::C(hud::kInk, alpha), 0.09f);
}

}  // namespace

void Gear(eng::Canvas& c, float cx, float cy, float r, float a) {
  const eng::Brush b = IconBrush(c, cx, cy, r, a);
  // Eight teeth around a wheel: the outline as one star-shaped blob.
  constexpr int kTeeth = 8;
  std::array<eng::Point, kTeeth * 4> rim;
  for (int i = 0; i < kTeeth * 4; ++i) {
    // Four points make one 45 degree tooth. Points 0 and 1, at about 5.6 and 16.9 degrees, lie on
    // the tip radius 0.92; points 2 and 3, at 28.1 and 39.4, lie in the gap at 0.68.
    const float t = (static_cast<float>(i) + 0.5f) * 2 * kPi / (kTeeth * 4);
    const float rad = (i % 4 < 2) ? 0.92f : 0.68f;
    rim[i] = {std::cos(t) * rad, std::sin(t) * rad};
  }
  b.Blob(rim, hud::C(0xb8c0c8, a));
  // At 0.6 the lighter disc stays inside the gap radius 0.68, so a darker rim remains visible
  // between the teeth.
  b.Flat().Circle(0, 0, 0.6f, hud::C(0xd8dee4, a));
  b.Circle(0, 0, 0.26f, hud::C(0x4a3422, a));
  b.Flat().Circle(-0.18f, -0.2f, 0.12f, hud::C(0xffffff, a * 0.5f));
}

void Envelope(eng::Canvas& c, float cx, float cy, float r, float a) {
  const eng::Brush b = IconBrush(c, cx, cy, r, a);
  b.RoundRect(-0.9f, -0.6f, 1.8f, 1.2f, 0.12f, hud::C(0xfff4dc, a));
  b.Poly({{-0.86f, -0.52f}, {0.86f, -0.52f}, {0.0f, 0.16f}}, hud::C(0xe8d4b0, a));
  // The seal is centred at 0.12 and reaches from -0.04 to 0.28, so it covers the flap's tip at
  // 0.16.
  b.Flat().Circle(0.0f, 0.12f, 0.16f, hud::C(0xd83a2a, a));
}

void GamePad(eng::Canvas& c, float cx, float cy, float r, float a) {
  const eng::Brush b = IconBrush(c, cx, cy, r, a);
  b.RoundRect(-0.95f, -0.45f, 1.9f, 0.95f, 0.42f, hud::C(0x5a6a8a, a));
  // Both bars of the cross are centred on (-0.41, -0.01); move or resize them together.
  b.Flat().Rect(-0.62f, -0.08f, 0.42f, 0.14f, hud::C(0xfff4dc, a));
  b.Flat().Rect(-0.48f, -0.22f, 0.14f, 0.42f, hud::C(0xfff4dc, a));
  b.Flat().Circle(0.38f, -0.12f, 0.11f, hud::C(0xffd24a, a));
  b.Flat().Circle(0.6f, 0.1f, 0.11f, hud::C(0xff5a6e, a));
}

void CloudSave(eng::Canvas& c, float cx, float cy, float r, float a) {
  const eng::Brush b = IconBrush(c, cx, cy, r, a);
  const eng::Color cloud = hud::C(0xd8ecff, a);
  b.Circle(-0.42f, 0.12f, 0.38f, cloud);
  b.Circle(0.1f, -0.14f, 0.52f, cloud);
  b.Circle(0.52f, 0.16f, 0.36f, cloud);
  b.RoundRect(-0.8f, 0.05f, 1.66f, 0.46f, 0.2f, cloud);
  const eng::Brush f = b.Flat();
  // The same three circles again, each 0.08 smaller and in the same colour, paint over the
  // outlines that cross inside the cloud and leave the outer edge inked.
  f.Circle(-0.42f, 0.12f, 0.3f, cloud);
  f.Circle(0.1f, -0.14f, 0.44f, cloud);
  f.Circle(0.52f, 0.16f, 0.28f, cloud);
  f.Poly({{0.02f, -0.3f}, {0.34f, 0.04f}, {0.14f, 0.04f}, {0.14f, 0.36f}, {-0.1f, 0.36f}, {-0.1f, 0.04f},
          {-0.3f, 0.04f}},
         hud::C(0x2a7ad8, a));
}

void Globe(eng::Canvas& c, float cx, float cy, float r, float a) {
  const eng::Brush b = IconBrush(c, cx, cy, r, a);
  b.Circle(0, 0, 0.86f, hud::C(0x3a8ad8, a));
  const eng::Brush f = b.Flat();
  f.Blob({{-0.5f, -0.55f}, {-0.05f, -0.62f}, {0.05f, -0.2f}, {-0.25f, 0.1f}, {-0.6f, -0.05f}}, hud::C(0x6ed84a, a));
  f.Blob({{0.2f, 0.05f}, {0.6f, -0.05f}, {0.62f, 0.4f}, {0.3f, 0.62f}, {0.1f, 0.35f}}, hud::C(0x6ed84a, a));
  f.Ellipse(-0.25f, -0.42f, 0.22f, 0.1f, hud::C(0xffffff, a * 0.35f));
}

void Door(eng::Canvas& c, float cx, float cy, float r, float a) {
  const eng::Brush b = IconBrush(c, cx, cy, r, a);
  b.RoundRect(-0.55f, -0.85f, 1.1f, 1.7f, 0.1f, hud::C(0x8a5a2a, a));
  b.Flat().RoundRect(-0.4f, -0.7f, 0.8f, 0.62f, 0.06f, hud::C(0x6a4220, a));
  b.Flat().RoundRect(-0.4f, 0.04f, 0.8f, 0.62f, 0.06f, hud::C(0x6a4220, a));
  b.Circle(0.3f, 0.05f, 0.09f, hud::C(0xffd24a, a));
}

void BarChart(eng::Canvas& c, float cx, float cy, float r, float a) {
  const eng::Brush b = IconBrush(c, cx, cy, r, a);
  b.RoundRect(-0.9f, -0.85f, 1.8f, 1.7f, 0.16f, hud::C(0xfff4dc, a));
  // The three bars share one base line: top plus height gives 0.6 for each, as in -0.22 + 0.82.
  b.Rect(-0.62f, 0.1f, 0.32f, 0.5f, hud::C(0x3a8ad8, a));
  b.Rect(-0.16f, -0.22f, 0.32f, 0.82f, hud::C(0x3aa04a, a));
  b.Rect(0.3f, -0.58f, 0.32f, 1.18f, hud::C(0xe8a020, a));
}

void StarBadge(eng::Canvas& c, float cx, float cy, float r, float a) {
  const eng::Brush b = IconBrush(c, cx, cy, r, a);
  b.Star(0, 0.05f, 0.95f, 0.42f, 5, 0, hud::C(0xffd24a, a));
  b.Flat().Star(0, 0.05f, 0.55f, 0.25f, 5, 0, hud::C(0xffe88a, a));
}

}  // namespace shell
