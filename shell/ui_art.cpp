/*
 * Paints the interface's frames, buttons, gauge and icons from plain shapes, with no stored
 * pictures and no state kept between calls. Each drawing is layered back to front, so the order of
 * the calls is part of the picture: shadow, dark outline, body, then highlights. Frames, buttons
 * and the gauge work in canvas coordinates, while most icons go through IconBrush and use
 * coordinates from about -1 to 1 around their centre. A brush draws its shapes outlined, and its
 * Flat() form adds details without an outline.
 */
#include "shell/ui_art.h"

#include <algorithm>
#include <cmath>

#include "field/field_art.h"
#include "platform/brush.h"

using eng::Brush;
using eng::Color;
using eng::Rgb;
using eng::Shade;

namespace {

const Color kInk = Rgb(0x3a2418);

// The colours of one button: top for the upper part of the face, bottom for the rest of it, and
// lip for the edge that shows below.
struct Skin {
  Color top, bottom, lip;
};

Skin SkinColors(ButtonSkin s) {
  switch (s) {
    case ButtonSkin::Gold: return {Rgb(0xffd85a), Rgb(0xf0a224), Rgb(0xa8600e)};
    case ButtonSkin::Wood: return {Rgb(0xd49a5c), Rgb(0xa8683a), Rgb(0x6a3e1e)};
    case ButtonSkin::Green: return {Rgb(0x8ee060), Rgb(0x44a83a), Rgb(0x2a6a24)};
    case ButtonSkin::Red: return {Rgb(0xff7a64), Rgb(0xd8402e), Rgb(0x8a2418)};
    case ButtonSkin::Blue: return {Rgb(0x6ac0ff), Rgb(0x2f7ade), Rgb(0x1c4a8a)};
    case ButtonSkin::Grey: return {Rgb(0xd4d0ca), Rgb(0x9a958e), Rgb(0x5e5a54)};
  }
  // Reached only by a value outside the enum; it gives a neutral grey button. A new skin needs its
  // own case above.
  return {Rgb(0xffffff), Rgb(0xcccccc), Rgb(0x888888)};
}

// One brush unit is half the box, so icon shapes keep their proportions at any size. The outline
// is chosen in canvas units and divided by s to match: size 40 gives max(1.6, 1.2) / 20 = 0.08,
// and from about size 54 the 3% share takes over.
Brush IconBrush(eng::Canvas& c, float x, float y, float size) {
  const float s = size / 2;
  return Brush(c, x, y, s).WithOutline(kInk, std::max(1.6f, size * 0.03f) / s);
}

}  // namespace

void DrawPanelFrame(eng::Canvas& c, float x, float y, float w, float h) {
  // A quarter of the shorter side caps the corner radius, so small panels keep straight edges
  // between their corners.
  const float r = std::min({22.0f, w / 4, h / 4});
  // The band is 5% of the shorter side within 8 to 16: a 200 by 120 panel would get 6 and is
  // raised to 8, a 640 by 700 one would get 32 and is held at 16.
  const float band = std::clamp(std::min(w, h) * 0.05f, 8.0f, 16.0f);
  c.FillRoundRect(x + 4, y + 8, w, h, r, Color{0, 0, 0, 80});
  c.FillRoundRect(x - 2, y - 2, w + 4, h + 4, r + 2, kInk);
  c.FillRoundRect(x, y, w, h, r, Rgb(0x9a6236));
  // Wood grain along the band.
  for (int i = 0; i < 3; ++i) {
    const float gy = y + band * (0.3f + 0.2f * static_cast<float>(i));
    c.Line(x + r, gy, x + w - r, gy, 1.5f, Rgb(0x80502a));
    const float by = y + h - band * (0.3f + 0.2f * static_cast<float>(i));
    c.Line(x + r, by, x + w - r, by, 1.5f, Rgb(0x80502a));
  }
  c.FillRoundRect(x + 2, y + 2, w - 4, band * 0.35f, r, Color{255, 255, 255, 40});
  const float ix = x + band, iy = y + band, iw = w - 2 * band, ih = h - 2 * band;
  // The inner corner is tighter than the outer one so the band looks even around the bend: radius
  // 22 with band 16 gives 12.4.
  const float ir = std::max(4.0f, r - band * 0.6f);
  c.FillRoundRect(ix - 2, iy - 2, iw + 4, ih + 4, ir + 2, Rgb(0x5a341a));
  c.FillRoundRect(ix, iy, iw, ih, ir, Rgb(0xf6e7c1));
  // Shades the lowest 30% of the parchment, starting fully transparent so no edge shows. It is
  // inset by half the corner radius on the sides and bottom to keep the square fill away from the
  // rounded corners.
  eng::FillVerticalGradient(c, ix + ir * 0.5f, iy + ih * 0.7f, iw - ir, ih * 0.3f - ir * 0.5f,
                            Color{230, 200, 150, 0}, Color{214, 180, 124, 70}, 8);
  c.StrokeRect(ix + 6, iy + 6, iw - 12, ih - 12, 1.5f, Color{200, 160, 100, 120});
  // Origin 0, 0 and scale 1 make this brush take canvas coordinates directly.
  const Brush stud = Brush(c, 0, 0, 1).WithOutline(kInk, 1.5f);
  for (float sx : {x + band * 0.55f, x + w - band * 0.55f})
    for (float sy : {y + band * 0.55f, y + h - band * 0.55f}) {
      stud.Circle(sx, sy, band * 0.42f, Rgb(0xf5c542));
      stud.Flat().Circle(sx - band * 0.12f, sy - band * 0.12f, band * 0.14f, Rgb(0xfff2b0));
    }
}

void DrawButtonFace(eng::Canvas& c, float x, float y, float w, float h, ButtonSkin skin, bool pressed) {
  const Skin k = SkinColors(skin);
  const float r = std::min(h * 0.3f, 18.0f);
  const float lip = std::clamp(h * 0.1f, 3.0f, 7.0f);
  // A press moves the face down by 70% of the lip and leaves the bottom edge where it was. With h
  // = 50 the lip is 5 and the sink 3.5, so 1.5 of the lip still shows.
  const float sink = pressed ? lip * 0.7f : 0;
  c.FillRoundRect(x + 2, y + 4, w, h, r, Color{0, 0, 0, 70});
  // The height loses what the top gains, so the outline's lower edge stays at y + h + 2 whether
  // pressed or not.
  c.FillRoundRect(x - 2, y - 2 + sink, w + 4, h + 4 - sink, r + 2, kInk);
  c.FillRoundRect(x, y + sink, w, h - sink, r, k.lip);
  const float fh = h - lip;
  const float fy = y + sink;
  c.FillRoundRect(x, fy, w, fh, r, k.bottom);
  c.FillRoundRect(x + 2, fy + 2, w - 4, fh * 0.55f, r * 0.8f, k.top);
  c.FillRoundRect(x + r * 0.5f, fy + 3, w - r, std::max(3.0f, fh * 0.16f), fh * 0.08f, Color{255, 255, 255, 90});
  c.FillCircle(x + r * 0.9f, fy + fh * 0.3f, std::max(2.0f, fh * 0.07f), Color{255, 255, 255, 110});
}

void DrawTitleRibbon(eng::Canvas& c, float x, float y, float w, float h, Color color) {
  const Brush b = Brush(c, x, y, 1).WithOutline(kInk, 2);
  const float hw = w / 2, hh = h / 2, tail = h * 0.7f;
  const Color dark = Shade(color, 0.7f);
  // The tails go first so the ribbon's body covers their inner ends. They hang 0.3 h lower and
  // reach 0.7 h past the body; for h = 40 that is 28 out, with 11.2 tucked under and a notch 11.2
  // deep.
  b.Poly({{-hw - tail, -hh + h * 0.3f}, {-hw + tail * 0.4f, -hh + h * 0.3f}, {-hw + tail * 0.4f, hh + h * 0.3f},
          {-hw - tail, hh + h * 0.3f}, {-hw - tail * 0.6f, h * 0.3f}},
         dark);
  b.Poly({{hw + tail, -hh + h * 0.3f}, {hw - tail * 0.4f, -hh + h * 0.3f}, {hw - tail * 0.4f, hh + h * 0.3f},
          {hw + tail, hh + h * 0.3f}, {hw + tail * 0.6f, h * 0.3f}},
         dark);
  b.Rect(-hw, -hh, w, h, color);
  b.Flat().Rect(-hw, -hh + 3, w, h * 0.18f, Shade(color, 1.25f));
  b.Flat().Rect(-hw, hh - h * 0.16f, w, h * 0.1f, Shade(color, 0.85f));
}

void DrawGauge(eng::Canvas& c, float x, float y, float w, float h, float fill, Color color) {
  const float r = h / 2;
  c.FillRoundRect(x - 2, y - 2, w + 4, h + 4, r + 2, kInk);
  c.FillRoundRect(x, y, w, h, r, Rgb(0x4a3020));
  const float f = std::clamp(fill, 0.0f, 1.0f);
  if (f > 0) {
    // The fill is never narrower than the gauge is high, so its ends stay round. At 200 by 20 a
    // fill of 0.05 would be 10 wide and is drawn 20 wide; exactly 0 draws no fill.
    const float fw = std::max(h, w * f);
    c.FillRoundRect(x, y, fw, h, r, color);
    c.FillRoundRect(x + r * 0.5f, y + h * 0.15f, std::max(0.0f, fw - r), h * 0.25f, h * 0.12f, Color{255, 255, 255, 90});
  }
}

void DrawGoldIcon(eng::Canvas& c, float x, float y, float size) { DrawCoin(c, x, y, size * 0.45f); }

void DrawRubyIcon(eng::Canvas& c, float x, float y, float size) { DrawRuby(c, x, y, size * 0.45f); }

void DrawLevelStar(eng::Canvas& c, float x, float y, float size) {
  const Brush b = IconBrush(c, x, y, size);
  b.Star(0, 0.05f, 0.95f, 0.45f, 5, 0, Rgb(0xffc83a));
  b.Flat().Star(0, 0.08f, 0.6f, 0.3f, 5, 0, Rgb(0xffe27a));
  b.Flat().Ellipse(-0.22f, -0.22f, 0.14f, 0.08f, Rgb(0xffffff, 200));
}

void DrawSpeakerIcon(eng::Canvas& c, float x, float y, float size, bool on) {
  const Brush b = IconBrush(c, x, y, size);
  const Color body = Rgb(0xf4ecd8);
  b.Poly({{-0.7f, -0.28f}, {-0.3f, -0.28f}, {0.1f, -0.7f}, {0.1f, 0.7f}, {-0.3f, 0.28f}, {-0.7f, 0.28f}}, body);
  if (on) {
    for (int i = 0; i < 2; ++i) {
      const float r = 0.38f + 0.3f * static_cast<float>(i);
      std::vector<eng::Point> arc;
      // Nine points from -50 to 50 degrees, 12.5 degrees apart, make one sound wave. The two waves
      // have radii 0.38 and 0.68, so the outer one ends at 0.12 + 0.68 = 0.8, inside the box.
      for (int k = 0; k <= 8; ++k) {
        const float a = (-50.0f + 100.0f * static_cast<float>(k) / 8) * 3.14159265f / 180;
        arc.push_back({0.12f + std::cos(a) * r, std::sin(a) * r});
      }
      b.Strip(arc, {0.06f}, body);
    }
  } else {
    b.Capsule(0.36f, -0.3f, 0.86f, 0.3f, 0.14f, Rgb(0xe8443a));
    b.Capsule(0.36f, 0.3f, 0.86f, -0.3f, 0.14f, Rgb(0xe8443a));
  }
}

void DrawCheckMark(eng::Canvas& c, float x, float y, float size) {
  const Brush b = IconBrush(c, x, y, size);
  b.Strip({{-0.7f, 0.0f}, {-0.2f, 0.5f}, {0.75f, -0.6f}}, {0.14f, 0.16f, 0.12f}, Rgb(0x5ad23a));
  b.Flat().Strip({{-0.6f, -0.04f}, {-0.2f, 0.36f}}, {0.03f, 0.03f}, Rgb(0xc8ffa0));
}

void DrawCloseIcon(eng::Canvas& c, float x, float y, float size) {
  const Brush b = IconBrush(c, x, y, size);
  // The darker disc sits 0.06 lower and is mostly covered by the next one, leaving a thin shaded
  // rim at the bottom.
  b.Circle(0, 0.06f, 0.9f, Shade(Rgb(0xd8402e), 0.7f));
  b.Circle(0, 0, 0.9f, Rgb(0xe8503a));
  b.Flat().Ellipse(0, -0.45f, 0.55f, 0.25f, Color{255, 255, 255, 70});
  const Brush x2 = b.WithOutline(Shade(Rgb(0xd8402e), 0.55f), 0.06f);
  x2.Capsule(-0.36f, -0.36f, 0.36f, 0.36f, 0.2f, Rgb(0xffffff));
  x2.Capsule(-0.36f, 0.36f, 0.36f, -0.36f, 0.2f, Rgb(0xffffff));
  // The second bar's outline cuts across the first, so the first is filled again without an
  // outline to join them into one cross.
  b.Flat().Capsule(-0.36f, -0.36f, 0.36f, 0.36f, 0.2f, Rgb(0xffffff));
}

void DrawSkillIcon(eng::Canvas& c, float x, float y, float size) {
  const Brush b = IconBrush(c, x, y, size);
  const Color bolt = Rgb(0xffd83a);
  // The halves overlap between y = -0.14 and 0.12; without that overlap the bolt would break in
  // the middle.
  const std::vector<eng::Point> upper{{0.3f, -0.95f}, {-0.5f, 0.12f}, {0.22f, 0.12f}};
  const std::vector<eng::Point> lower{{-0.22f, -0.14f}, {0.5f, -0.14f}, {-0.3f, 0.95f}};
  b.Poly(upper, bolt);
  b.Poly(lower, bolt);
  // Fill again without outlines so the seam between the two halves disappears.
  b.Flat().Poly(upper, bolt);
  b.Flat().Poly(lower, bolt);
  b.Flat().Poly({{0.2f, -0.72f}, {-0.26f, -0.02f}, {-0.12f, -0.02f}}, Rgb(0xfff6c0));
}

void DrawTimes10Badge(eng::Canvas& c, float x, float y, float size, bool active) {
  const Brush b = IconBrush(c, x, y, size);
  const Color face = active ? Rgb(0xff6a3a) : Rgb(0x9a958e);
  b.Star(0, 0, 0.98f, 0.8f, 12, 0, face);
  b.Flat().Circle(0, 0, 0.7f, Shade(face, 1.12f));
  const float ts = size * 0.36f;
  // Four dark copies on the diagonals form the outline of the white text. The 1.5 offset is in
  // canvas units and does not grow with the badge.
  for (float dx : {-1.5f, 1.5f})
    for (float dy : {-1.5f, 1.5f}) c.Text("x10", x + dx, y + dy, ts, kInk);
  c.Text("x10", x, y, ts, Rgb(0xffffff));
}
