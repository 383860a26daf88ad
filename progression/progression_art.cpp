/*
 * Draws the icons, windows, buttons and slots of the rebirth and achievements panels from plain
 * shapes. The painter factories return closures that keep their settings by value and get the
 * rectangle and the image at each draw. State such as a pressed button, a slot's look or a lit tab
 * is read at that moment, so changing the object is enough to change the picture. Shapes are laid
 * back to front, which makes the order of the calls part of the design. Canvas y grows downward.
 */
#include "progression/progression_art.h"

#include <algorithm>
#include <cmath>
#include <array>

#include "platform/brush.h"
#include "platform/clock.h"
#include "platform/game_object.h"
#include "platform/widgets/button.h"
#include "ui/hud_art.h"

namespace progression {
namespace {

using eng::Color;
using hud::C;

constexpr float kPi = 3.14159265358979f;

// Glyphs are drawn in units of r around (cx, cy), so one set of numbers serves every size. The
// outline takes the same alpha, or a faded icon would keep a solid rim.
eng::Brush IconBrush(eng::Canvas& c, float cx, float cy, float r, float a, float outline = 0.09f) {
  return eng::Brush(c, cx, cy, r).WithOutline(C(hud::kInk, a), outline);
}

// Greyed colours keep a little of their hue, so a greyed slot still reads as wood.
Color Greyed(Color c, float grey) {
  if (grey >= 0.999f) return c;
  // The weights add up to 100, so the result stays within 0 to 255: 0x9a7026 gives (154 * 30 + 112
  // * 59 + 38 * 11) / 100 = 116. The shade factor then falls with the look, to 0.865 at grey 0.7
  // and 0.73 at 0.4.
  const auto l = static_cast<uint8_t>((c.r * 30 + c.g * 59 + c.b * 11) / 100);
  return eng::Shade(eng::Mix(c, Color{l, l, l, c.a}, 0.75f), 0.55f + 0.45f * grey);
}

Color FromF(const eng::ColorF& f) {
  // Clamped before the cast, since converting an out-of-range float to uint8_t is undefined. The
  // added 0.5 rounds to the nearest step.
  auto b = [](float v) { return static_cast<uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
  return Color{b(f.r), b(f.g), b(f.b), b(f.a)};
}

bool Usable(const eng::Image& img) {
  const auto* b = img.gameObject()->GetComponent<eng::Button>();
  return b && b->interactable;
}

// Swings between 0 and 1, once per 2 * pi / speed of game time. Everything drawn with the same
// speed pulses in step, because the phase comes from the shared clock.
float Pulse(float speed) { return 0.5f + 0.5f * std::sin(static_cast<float>(eng::GameTime()) * speed); }

void RedDot(eng::Canvas& c, float cx, float cy, float r) {
  const float p = Pulse(6);
  c.FillCircle(cx, cy, r + 3 + 2 * p, C(0xff4a3a, 0.3f));
  c.FillCircle(cx, cy, r + 1.5f, C(hud::kInk));
  c.FillCircle(cx, cy, r, C(0xe8302a));
  c.FillCircle(cx - r * 0.3f, cy - r * 0.35f, r * 0.3f, C(0xffffff, 0.45f));
  c.Text("!", cx, cy - 1, r * 1.5f, C(0xffffff), eng::TextAlign::Center, r * 2);
}

}  // namespace

void RebirthGlyph(eng::Canvas& c, float cx, float cy, float r, float a) {
  const eng::Brush b = IconBrush(c, cx, cy, r, a, 0.1f);
  std::array<eng::Point, 15> arc;
  std::array<float, 15> widths;
  for (int i = 0; i <= 14; ++i) {
    // Fifteen points spread over 250 degrees, from 60 to 310, leave a gap of 110 degrees for the
    // arrow head. The arrays' size has to follow the loop's last index.
    const float ang = (60.0f + 250.0f * static_cast<float>(i) / 14.0f) * kPi / 180;
    arc[i] = {std::cos(ang) * 0.66f, std::sin(ang) * 0.66f};
    widths[i] = 0.15f;
  }
  b.Strip(arc, widths, C(0x5ad23a, a));
  // The head points on round the circle.
  const float end = 310.0f * kPi / 180, tx = std::cos(end), ty = std::sin(end);
  // (-ty, tx) is the direction of travel along the circle at the arc's end. Going 0.42 that way
  // from radius 0.66 puts the tip near (0.75, -0.24). The base of the head runs along the radius
  // from 0.34 to 0.98, so it is centred on the arc.
  const eng::Point tip{tx * 0.66f - ty * 0.42f, ty * 0.66f + tx * 0.42f};
  b.Poly({{tx * 0.34f, ty * 0.34f}, {tx * 0.98f, ty * 0.98f}, tip}, C(0x5ad23a, a));
  b.Flat().Strip({arc[2], arc[6]}, {0.04f, 0.04f}, C(0xc8ffa0, a));
  b.Star(0, 0.02f, 0.36f, 0.16f, 5, 0, C(0xffd24a, a));
}

void BuildingGlyph(eng::Canvas& c, float cx, float cy, float r, float a) {
  const eng::Brush b = IconBrush(c, cx, cy, r, a);
  b.RoundRect(-0.62f, -0.1f, 1.24f, 0.8f, 0.06f, C(0xc88a4a, a));
  b.Poly({{-0.8f, -0.05f}, {0.0f, -0.78f}, {0.8f, -0.05f}}, C(0xd84a3a, a));
  b.Flat().RoundRect(-0.18f, 0.22f, 0.36f, 0.48f, 0.05f, C(0x5a3418, a));
  b.Flat().RoundRect(-0.5f, 0.08f, 0.22f, 0.2f, 0.03f, C(0xffe08a, a));
  b.Flat().RoundRect(0.28f, 0.08f, 0.22f, 0.2f, 0.03f, C(0xffe08a, a));
}

void CrownGlyph(eng::Canvas& c, float cx, float cy, float r, float a) {
  const eng::Brush b = IconBrush(c, cx, cy, r, a);
  b.Poly({{-0.75f, 0.5f}, {-0.8f, -0.45f}, {-0.38f, -0.05f}, {0.0f, -0.62f}, {0.38f, -0.05f}, {0.8f, -0.45f},
          {0.75f, 0.5f}},
         C(0xffc83a, a));
  b.RoundRect(-0.78f, 0.42f, 1.56f, 0.26f, 0.06f, C(0xe8a020, a));
  b.Flat().Circle(0, 0.2f, 0.12f, C(0xe83050, a));
  b.Flat().Circle(-0.42f, 0.24f, 0.08f, C(0x3a78d8, a));
  b.Flat().Circle(0.42f, 0.24f, 0.08f, C(0x3a78d8, a));
}

void TrophyGlyph(eng::Canvas& c, float cx, float cy, float r, float a) {
  const eng::Brush b = IconBrush(c, cx, cy, r, a);
  // The handles come first so that the cup, drawn next, covers their inner ends.
  b.Strip({{-0.5f, -0.45f}, {-0.82f, -0.4f}, {-0.7f, -0.05f}, {-0.35f, 0.05f}}, {0.07f, 0.07f, 0.07f, 0.07f},
          C(0xe8a020, a));
  b.Strip({{0.5f, -0.45f}, {0.82f, -0.4f}, {0.7f, -0.05f}, {0.35f, 0.05f}}, {0.07f, 0.07f, 0.07f, 0.07f},
          C(0xe8a020, a));
  b.Poly({{-0.55f, -0.7f}, {0.55f, -0.7f}, {0.4f, 0.05f}, {0.0f, 0.28f}, {-0.4f, 0.05f}}, C(0xffc83a, a));
  b.RoundRect(-0.1f, 0.2f, 0.2f, 0.35f, 0.02f, C(0xe8a020, a));
  b.RoundRect(-0.42f, 0.52f, 0.84f, 0.24f, 0.06f, C(0x8a5a2a, a));
  b.Flat().Star(0, -0.32f, 0.24f, 0.1f, 5, 0, C(0xfff0a8, a));
}

eng::Image::Painter WindowPainter(float bandH) {
  return [bandH](eng::Canvas& c, float x, float y, float w, float h, const eng::Image&) {
    c.FillRoundRect(x + 8, y + 14, w, h, 20, C(0x000000, 0.35f));
    hud::WoodPanel(c, x, y, w, h, 18);
    c.FillRoundRect(x + 8, y + 8, w - 16, bandH - 12, 12, C(hud::kWoodDark, 0.9f));
    c.FillRect(x + 12, y + bandH - 2, w - 24, 2, C(hud::kInk, 0.6f));
    c.FillRect(x + 12, y + bandH, w - 24, 1, C(hud::kTrim, 0.5f));
  };
}

eng::Image::Painter CloseButtonPainter() {
  return [](eng::Canvas& c, float x, float y, float w, float h, const eng::Image& img) {
    const bool pressed = hud::Pressed(img);
    hud::BevelButton(c, x, y, w, h, std::min(w, h) / 2, C(0xc8402e), pressed);
    hud::CloseCross(c, x + w / 2, y + h / 2 - (pressed ? 0 : 2), std::min(w, h) * 0.26f);
  };
}

eng::Image::Painter RoundOpenerPainter(hud::IconFn icon, uint32_t face, std::function<bool()> attention) {
  return [=](eng::Canvas& c, float x, float y, float w, float h, const eng::Image& img) {
    const bool down = hud::Pressed(img);
    // Asked once per draw, so that the glow behind the button and the dot over it agree. An empty
    // function counts as no.
    const bool call = attention && attention();
    if (call) c.FillCircle(x + w / 2, y + h / 2, w / 2 + 5 + 3 * Pulse(4), C(0xffd24a, 0.35f));
    hud::BevelButton(c, x, y, w, h, w / 2, C(face), down);
    c.FillCircle(x + w / 2, y + h / 2 - 3 + (down ? 3 : 0), w * 0.36f, C(0x000000, 0.18f));
    icon(c, x + w / 2, y + h / 2 - 3 + (down ? 3 : 0), w * 0.3f, 1);
    if (call) RedDot(c, x + w - 8, y + 8, 10);
  };
}

eng::Image::Painter InsetPainter(int columns, int rows, float step) {
  return [=](eng::Canvas& c, float x, float y, float w, float h, const eng::Image&) {
    hud::Inset(c, x, y, w, h, 14);
    // Centres the grid in the box: with 5 columns and a step of 40 the first centre lies 80 left
    // of the middle. The default of no rows and columns skips the loops and leaves the plain box.
    const float left = x + w / 2 - step * static_cast<float>(columns - 1) / 2;
    const float top = y + h / 2 - step * static_cast<float>(rows - 1) / 2;
    for (int row = 0; row < rows; ++row)
      for (int col = 0; col < columns; ++col) {
        const float cx = left + step * static_cast<float>(col), cy = top + step * static_cast<float>(row);
        c.FillCircle(cx, cy, step * 0.36f, C(0x3a2616));
        c.FillCircle(cx, cy + 1, step * 0.3f, C(0x120b06));
      }
  };
}

eng::Image::Painter BadgePainter() {
  return [](eng::Canvas& c, float x, float y, float w, float h, const eng::Image&) {
    const float cx = x + w / 2, cy = y + h / 2, r = std::min(w, h) / 2;
    const eng::Brush b = IconBrush(c, cx, cy, r, 1, 0.08f);
    b.Star(0, 0, 1.0f, 0.78f, 12, 0, C(0xd8981a));
    b.Flat().Circle(0, 0, 0.72f, C(0x7a3ac8));
    b.Flat().Circle(0, 0, 0.6f, C(0x9a5ae8));
    b.Flat().Star(0, 0.02f, 0.5f, 0.22f, 5, 0, C(0xffe066));
    b.Flat().Circle(-0.28f, -0.3f, 0.12f, C(0xffffff, 0.5f));
  };
}

eng::Image::Painter InfoCardPainter(bool next) {
  return [next](eng::Canvas& c, float x, float y, float w, float h, const eng::Image&) {
    c.FillRoundRect(x - 2, y - 2, w + 4, h + 4, 16, C(hud::kInk));
    c.FillRoundRect(x, y, w, h, 14, C(next ? 0x7ad860 : 0xa8803a));
    c.FillRoundRect(x + 3, y + 3, w - 6, h - 6, 12, C(next ? 0x2f3a1c : 0x2c1c0f));
  };
}

eng::Image::Painter FaceButtonPainter(bool glow) {
  return [glow](eng::Canvas& c, float x, float y, float w, float h, const eng::Image& img) {
    const bool pressed = hud::Pressed(img);
    // The glow goes under the button and reaches 6 beyond it, so just a rim shows. An image whose
    // object has no button, or a disabled one, gets none.
    if (glow && Usable(img)) c.FillRoundRect(x - 6, y - 6, w + 12, h + 12, h / 2 + 6, C(0xffd24a, 0.2f + 0.25f * Pulse(4)));
    hud::BevelButton(c, x, y, w, h, 20, FromF(img.color), pressed);
  };
}

eng::Image::Painter ChevronPainter() {
  return [](eng::Canvas& c, float x, float y, float w, float h, const eng::Image&) {
    c.FillPolygon({{x - 2, y - 2}, {x + w + 2, y - 2}, {x + w / 2, y + h + 3}}, C(hud::kInk));
    c.FillPolygon({{x, y}, {x + w, y}, {x + w / 2, y + h}}, C(0x7ad860));
  };
}

eng::Image::Painter VeilPainter() {
  return [](eng::Canvas& c, float x, float y, float w, float h, const eng::Image&) {
    c.FillRect(x, y, w, h, C(0x000000, 0.55f));
  };
}

eng::Image::Painter DialogCardPainter() {
  return [](eng::Canvas& c, float x, float y, float w, float h, const eng::Image&) {
    c.FillRoundRect(x - 12, y - 8, w + 24, h + 24, 30, C(0x000000, 0.35f));
    hud::WoodPanel(c, x, y, w, h, 22);
  };
}

eng::Image::Painter AchieveSlotPainter() {
  return [](eng::Canvas& c, float x, float y, float w, float h, const eng::Image& img) {
    // The red channel carries the look: 0.4 not completed, 0.7 claimed, 1 ready. The thresholds
    // sit between these values, so a new look or a changed grey means checking them here and in
    // SlotThumbPainter.
    const float grey = img.color.r;
    const bool ready = grey >= 0.999f;
    Color trim = ready ? C(hud::kTrim) : C(0xa8803a), top = C(ready ? 0x6e4826 : 0x5a3a20),
          bottom = C(ready ? 0x4e321c : 0x432a17);
    trim = Greyed(trim, grey), top = Greyed(top, grey), bottom = Greyed(bottom, grey);
    const float r = 14;
    if (ready) c.FillRoundRect(x - 6, y - 6, w + 12, h + 12, r + 6, C(0xffd24a, 0.15f + 0.25f * Pulse(4)));
    c.FillRoundRect(x - 2, y - 2, w + 4, h + 4, r + 2, C(hud::kInk));
    c.FillRoundRect(x, y, w, h, r, trim);
    c.FillRoundRect(x + 2, y + 2, w - 4, h - 4, r - 2, bottom);
    c.FillRoundRect(x + 2, y + 2, w - 4, (h - 4) * 0.5f, r - 2, top);
    c.FillRect(x + 14, y + 4, w - 28, 1, C(0xffffff, 0.12f));
    if (ready) c.FillRoundRect(x + 3, y + 8, 5, h - 16, 2, C(0xffd24a));
    // The reward sits in a pocket at the right end.
    const float pw = 196, ph = 44, px = x + w - pw - 14, py = y + h / 2 - ph / 2;
    // In a 640 wide slot the pocket spans 430 to 626 and the coin ends at 466. The scene's reward
    // label, 473 to 623, fits in the rest, so the two have to be moved together.
    c.FillRoundRect(px, py, pw, ph, ph / 2, Greyed(C(0x1e130a), grey));
    c.FillRoundRect(px + 2, py + 2, pw - 4, 3, 2, C(0x000000, 0.3f));
    // The limit lies just below 0.7, so a claimed slot keeps a full coin and a slot not completed
    // gets a dimmed one.
    hud::Coin(c, px + 24, py + ph / 2, 12, grey >= 0.69f ? 1.0f : 0.55f);
  };
}

eng::Image::Painter SlotThumbPainter() {
  return [](eng::Canvas& c, float x, float y, float w, float h, const eng::Image& img) {
    const eng::GameObject* slot = img.gameObject()->parent();
    // The look belongs to the parent slot's image, not to the thumb's own. Without a parent or an
    // image there, the thumb is drawn as ready.
    const auto* bg = slot ? slot->GetComponent<eng::Image>() : nullptr;
    const float grey = bg ? bg->color.r : 1;
    const bool ready = grey >= 0.999f, claimed = grey > 0.6f && !ready;
    // Index 7 is the letter right after "Achieve", so "AchieveB3" gives B. Other letters, like the
    // S of the template's "AchieveSlot", fall back to the trophy, and renaming the slots would
    // change their pictures.
    const char group = slot && slot->name.size() > 7 ? slot->name[7] : 'A';
    hud::IconFn icon = group == 'B' ? BuildingGlyph : group == 'C' ? CrownGlyph : TrophyGlyph;
    c.FillRoundRect(x - 2, y - 2, w + 4, h + 4, 13, ready ? C(hud::kTrim) : Greyed(C(0x9a7026), grey));
    c.FillRoundRect(x, y, w, h, 11, Greyed(C(0x2a1a0e), grey));
    c.FillRoundRect(x + 2, y + 2, w - 4, h * 0.45f, 9, C(0xffffff, 0.06f));
    // Alpha is 0.55 when not completed, 0.7 when claimed and 1 when ready.
    icon(c, x + w / 2, y + h / 2, std::min(w, h) * 0.36f, ready ? 1.0f : 0.35f + 0.5f * grey);
    if (claimed) hud::CheckMark(c, x + w - 8, y + h - 10, 15);
  };
}

eng::Image::Painter ReadyMarkPainter() {
  return [](eng::Canvas& c, float x, float y, float w, float h, const eng::Image&) {
    // On the 30 wide mark this gives a radius of 11; the halo adds 3 to 5, so at its widest it
    // passes the box by 1.
    RedDot(c, x + w / 2, y + h / 2, std::min(w, h) / 2 - 4);
  };
}

eng::Image::Painter GroupTabPainter(eng::ObjRef highlight, hud::IconFn icon, std::function<bool()> attention) {
  return [=](eng::Canvas& c, float x, float y, float w, float h, const eng::Image& img) {
    const eng::GameObject* hl = highlight.get();
    // The highlight object is the one source of the lit state: switching it on or off also changes
    // the plate and the icon. A null reference draws the tab unlit.
    const bool on = hl && hl->activeSelf();
    const bool down = hud::Pressed(img);
    hud::TabPlate(c, x, y, w, h, on, down);
    icon(c, x + 34, y + h / 2 - 2 + (down ? 3 : 0), 17, on ? 1.0f : 0.75f);
    if (attention && attention()) RedDot(c, x + w - 10, y + 10, 9);
  };
}

}  // namespace progression
