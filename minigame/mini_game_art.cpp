/*
 * Supplies the drawing of the mini game as painter functions that images call with their box. The
 * painters keep no animation state of their own: motion comes from the game clock, the object's
 * Animator or its FxLife at the moment of drawing, and the facing from the sign of its world
 * scale. Figures and arena grounds are drawn by functions passed in, so the code here only works
 * out their place, size, variant and time.
 */
#include "minigame/mini_game_art.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "core/fx_life.h"
#include "platform/brush.h"
#include "platform/clock.h"
#include "platform/game_object.h"
#include "platform/widgets/animator.h"
#include "ui/hud_art.h"

namespace minigame {
namespace {

using hud::C;

constexpr float kPi = 3.14159265f;
constexpr float kSwingSeconds = 0.35f;  // how long one strike is drawn
// Dividing the box height by this gives the size of one figure unit: a box 210 high makes a unit
// of 100.
constexpr float kFigureUnits = 2.1f;     // a figure's box height in figure units

float Now() { return static_cast<float>(eng::GameTime()); }

// World scale is used so that a mirrored parent counts too; MiniGame mirrors the hero and the
// monsters by an x scale of -1.
bool FacingLeft(const eng::Image& img) { return img.gameObject()->WorldScale().x < 0; }

// Drawn upright around the origin, blade tip at -0.95 and pommel ending at 0.94, so the sword
// fills about one unit each way and turns about its middle.
void Sword(const eng::Brush& b, float a) {
  b.RoundRect(-0.09f, -0.95f, 0.18f, 1.25f, 0.06f, C(0xdfe6ee, a));   // blade
  b.Flat().RoundRect(-0.025f, -0.85f, 0.05f, 1.05f, 0.02f, C(0xffffff, 0.7f * a));
  b.RoundRect(-0.34f, 0.28f, 0.68f, 0.13f, 0.05f, C(0xe8a020, a));    // guard
  b.RoundRect(-0.07f, 0.4f, 0.14f, 0.38f, 0.04f, C(0x7a4a22, a));     // grip
  b.Circle(0, 0.84f, 0.1f, C(0xffc83a, a));                           // pommel
}

}  // namespace

void MiniGameGlyph(eng::Canvas& c, float cx, float cy, float r, float a) {
  const eng::Brush b = eng::Brush(c, cx, cy, r).WithOutline(C(hud::kInk, a), 0.09f);
  Sword(b.Rotated(0, 0, -40), a);
  Sword(b.Rotated(0, 0, 40), a);
}

eng::Image::Painter ArenaPainter(GroundFn ground) {
  // The ground function is captured by value because the painter runs long after this call has
  // returned.
  return [ground](eng::Canvas& c, float x, float y, float w, float h, const eng::Image&) {
    c.FillRoundRect(x - 3, y - 3, w + 6, h + 6, 18, C(hud::kInk));
    c.FillRoundRect(x - 1, y - 1, w + 2, h + 2, 16, C(hud::kTrim, 0.8f));
    if (ground) {
      // Ground art that runs past the box is cut at its edge, which leaves the frame painted
      // before it visible.
      c.SetClip(x, y, w, h);
      ground(c, x, y, w, h, Now());
      c.SetClip(0, 0, 0, 0);
    } else {
      c.FillRect(x, y, w, h, C(0x6a4a2a));
    }
  };
}

eng::Image::Painter ArenaGlintPainter(GroundFn glints) {
  return [glints](eng::Canvas& c, float x, float y, float w, float h, const eng::Image&) {
    if (glints) glints(c, x, y, w, h, Now());
    // Darker towards the edges, so the figures in the middle stand out: each edge a picture
    // of its own, kept.
    for (int side = 0; side < 2; ++side) {
      const float left = side == 0 ? x : x + w - 36;
      // The key holds the side and the height, the values that tell one band from another.
      // Anything else that comes to alter the band's look must join the key, or an old picture
      // would be reused.
      c.DrawCached(eng::ArtKey("arena edge").Add(side).Add(h), {left, y}, [&](eng::Canvas& to) {
        for (int i = 0; i < 6; ++i) {
          const float k = static_cast<float>(i) * 6;
          to.FillRect(side == 0 ? x + k : x + w - k - 6, y, 6, h, C(0x000000, 0.07f));
        }
      });
    }
  };
}

// attackState is kept as a bare pointer, so it must outlive the painter, as a string literal does.
// With a null attackState or no Animator the figure is drawn at rest.
eng::Image::Painter FigurePainter(FigureFn figure, int variant, const char* attackState) {
  return [figure, variant, attackState](eng::Canvas& c, float x, float y, float w, float h, const eng::Image& img) {
    if (!figure) return;
    bool attacking = false;
    float t = 0;
    const auto* ani = img.gameObject()->GetComponent<eng::Animator>();
    if (attackState && ani && ani->state == attackState) {
      const float since = Now() - static_cast<float>(ani->stateStart);
      // The strike ends by time, even if the Animator still reports the attack state: 0.2 seconds
      // in, the figure gets t = 0.2; from 0.35 on it gets attacking false and t = 0.
      attacking = since < kSwingSeconds;
      t = attacking ? since : 0;
    }
    const float feet = y + h;
    figure(c, variant, attacking, t, x + w / 2, feet, h / kFigureUnits, FacingLeft(img));
  };
}

eng::Image::Painter MonsterPainter(FigureFn figure, int fromLeft, int fromRight) {
  return [figure, fromLeft, fromRight](eng::Canvas& c, float x, float y, float w, float h, const eng::Image& img) {
    if (!figure) return;
    const bool left = FacingLeft(img);  // mirrored: it came from the right
    // The running clock is passed as the time, so the figure keeps moving without an Animator. The
    // factor 0.9 makes monsters smaller than the hero in an equal box: 210 high gives a unit of
    // 90, not 100.
    figure(c, left ? fromRight : fromLeft, false, Now(), x + w / 2, y + h, h / kFigureUnits * 0.9f, left);
  };
}

eng::Image::Painter PuffPainter() {
  return [](eng::Canvas& c, float x, float y, float w, float h, const eng::Image& img) {
    const auto* life = img.gameObject()->GetComponent<FxLife>();
    // Without an FxLife the puff stands still at its first, fully opaque stage.
    const float p = life ? life->progress() : 0;
    const float a = img.color.a * (1 - p);
    const float cx = x + w / 2, cy = y + h / 2, r = std::min(w, h) / 2;
    for (int i = 0; i < 8; ++i) {
      const float ang = static_cast<float>(i) * kPi / 4 + 0.3f;
      // The eight circles drift outwards and shrink as p grows: at p = 0 they sit at 0.25 r with
      // radius 0.28 r, at p = 0.5 at 0.525 r with radius 0.23 r. The factor 0.7 below flattens the
      // ring.
      const float d = r * (0.25f + 0.55f * p);
      c.FillCircle(cx + std::cos(ang) * d, cy + std::sin(ang) * d * 0.7f, r * (0.28f - 0.1f * p), C(0xd8cbb8, 0.8f * a));
    }
    c.FillCircle(cx, cy, r * 0.35f * (1 - 0.5f * p), C(0xf0e6d6, 0.9f * a));
    hud::Burst(c, cx, cy - r * 0.2f, r * 0.7f, p, a);
  };
}

eng::Image::Painter PlatePainter() {
  return [](eng::Canvas& c, float x, float y, float w, float h, const eng::Image&) {
    // Reaches one unit beyond the box on each side, so a thin dark rim remains around the plate
    // painted over it.
    c.FillRoundRect(x - 1, y - 1, w + 2, h + 2, 14, C(hud::kInk, 0.85f));
    c.FillRoundRect(x, y, w, h, 13, C(0x2a1a0e, 0.92f));
    c.FillRoundRect(x + 2, y + 2, w - 4, 1, 1, C(hud::kTrim, 0.5f));
  };
}

eng::Image::Painter CardPainter() {
  return [](eng::Canvas& c, float x, float y, float w, float h, const eng::Image&) {
    c.FillRoundRect(x + 6, y + 10, w, h, 20, C(0x000000, 0.35f));
    hud::WoodPanel(c, x, y, w, h, 18);
    // The sunken field takes the middle of the card, from 36% to 66% of its height: on a card 300
    // high, from 108 to 198.
    hud::Inset(c, x + 24, y + h * 0.36f, w - 48, h * 0.3f, 14);
  };
}

eng::Image::Painter RibbonPainter() {
  return [](eng::Canvas& c, float x, float y, float w, float h, const eng::Image&) {
    const eng::Brush b = eng::Brush(c, x, y, 1).WithOutline(C(hud::kInk), 2);
    // The tails, folded behind the band's ends.
    b.Poly({{0, h * 0.3f}, {w * 0.2f, h * 0.3f}, {w * 0.2f, h}, {0, h}, {w * 0.07f, h * 0.65f}}, C(0x9a2a1e));
    b.Poly({{w, h * 0.3f}, {w * 0.8f, h * 0.3f}, {w * 0.8f, h}, {w, h}, {w * 0.93f, h * 0.65f}}, C(0x9a2a1e));
    // Painted after the tails so that it covers their inner ends: at a width of 400 the left tail
    // spans 0 to 80 and the band 40 to 360.
    b.RoundRect(w * 0.1f, 0, w * 0.8f, h * 0.8f, 6, C(0xd8402e));
    b.Flat().RoundRect(w * 0.12f, h * 0.06f, w * 0.76f, h * 0.14f, 4, C(0xffffff, 0.18f));
    // Drawn on the canvas rather than through the brush, so x and y have to be added here.
    hud::Medal(c, x + w * 0.16f, y + h * 0.4f, h * 0.42f);
  };
}

eng::Image::Painter TurnButtonPainter(bool right) {
  return [right](eng::Canvas& c, float x, float y, float w, float h, const eng::Image& img) {
    const bool pressed = hud::Pressed(img);
    hud::BevelButton(c, x, y, w, h, 26, C(0x3a78c8), pressed);
    // The symbol sits 3 units above the centre and drops to it while pressed, following the button
    // down.
    const float cx = x + w / 2, cy = y + h / 2 - 3 + (pressed ? 3 : 0), r = h * 0.3f;
    // The arrow below is drawn pointing right; the last argument mirrors it for the left button,
    // so one outline serves both.
    const eng::Brush b = eng::Brush(c, cx, cy, r, !right).WithOutline(C(hud::kInk), 0.08f);
    b.Poly({{1.3f, 0}, {0.1f, -1.1f}, {0.1f, -0.45f}, {-1.3f, -0.45f}, {-1.3f, 0.45f}, {0.1f, 0.45f}, {0.1f, 1.1f}},
           C(hud::kCream));
  };
}

}  // namespace minigame
