// The six monsters that guard the dig spots. Idle they breathe, bob or flap; attacking they
// lunge, swing or slam in a loop of well under a second, so a digging spot looks busy.
#include <algorithm>
#include <array>
#include <cmath>

#include "field/art_util.h"
#include "field/field_art.h"

using eng::Brush;
using eng::Color;
using eng::Point;
using eng::Rgb;
using eng::Shade;
using namespace art;

namespace {

const Color kEyeDark = Rgb(0x241410);

// Draws white, pupil and highlight in that order, each over the last. A look of 1 shifts the pupil
// by 0.35 rx; with its half-width of 0.55 rx it reaches 0.9 rx, still inside the white.
void Eye(const Brush& b, float x, float y, float rx, float ry, float look, Color white = Rgb(0xffffff)) {
  b.Ellipse(x, y, rx, ry, white);
  b.Flat().Ellipse(x + look * rx * 0.35f, y + ry * 0.1f, rx * 0.55f, ry * 0.6f, kEyeDark);
  b.Flat().Circle(x + look * rx * 0.35f + rx * 0.2f, y - ry * 0.2f, rx * 0.22f, Rgb(0xffffff));
}

// w is half the brow's length. Since y grows downward, slantDown lowers the end with the larger x;
// callers pass true for the first eye and false for the second, which makes a V-shaped frown.
void AngryBrow(const Brush& b, float x, float y, float w, bool slantDown) {
  b.Flat().Stroke(x - w, slantDown ? y - w * 0.5f : y, x + w, slantDown ? y : y - w * 0.5f, w * 0.45f, kEyeDark);
}

// A squashed dome sitting on the ground: upper half-ellipse over a flat base.
std::array<Point, 24> Dome(float cx, float base, float rx, float ry, float sx, float sy) {
  // The outline takes 17 points for the top arc and 7 for the underside, exactly filling the 24;
  // changing either loop's step count means changing the array size too.
  std::array<Point, 24> pts;
  size_t at = 0;
  // The sine is negative from pi to 2 pi, so this arc goes from the left edge over the top to the
  // right edge. With base 0, ry 0.74 and sy 1 the top is at -0.14 - 0.74 = -0.88.
  for (int i = 0; i <= 16; ++i) {
    const float a = kPi + kPi * static_cast<float>(i) / 16.0f;
    pts[at++] = {cx + std::cos(a) * rx * sx, base - 0.14f * sy + std::sin(a) * ry * sy};
  }
  // The underside returns from right to left and skips both end angles, whose points the first arc
  // already placed. Its lowest point is base - 0.14 sy + 0.14 sy = base, so squashing does not
  // lift the shape off the ground.
  for (int i = 1; i < 8; ++i) {
    const float a = kPi * static_cast<float>(i) / 8.0f;
    pts[at++] = {cx + std::cos(a) * rx * sx, base - 0.14f * sy + std::sin(a) * 0.14f * sy};
  }
  return pts;
}

void Slime(const Brush& g, bool attacking, float t) {
  float sx = 1, sy = 1, hop = 0, lean = 0;
  if (attacking) {
    const float ph = Frac(t / 0.6f);
    if (ph < 0.45f) {
      // k rises from 0 to 1 and falls back to 0 within this phase, so height and lean both end
      // where they began.
      const float k = std::sin(kPi * ph / 0.45f);
      hop = 0.42f * k;
      lean = 0.18f * k;
      sx = 0.9f;
      sy = 1.12f;
    } else {
      // The landing squash starts at its strongest, 1.24 wide by 0.78 high, and eases back to
      // normal by 80% of the beat, so nothing of it is left when the beat restarts.
      const float k = 1 - Smooth(0.45f, 0.8f, ph);
      sx = 1 + 0.24f * k;
      sy = 1 - 0.22f * k;
    }
  } else {
    const float w = std::sin(t * 2 * kPi * 1.2f);
    sx = 1 + 0.05f * w;
    sy = 1 - 0.05f * w;
  }
  // The shadow uses the unmoved brush g and stays on the ground while b carries the body. At the
  // top of the hop, 0.42, it shrinks to 0.79 of its size.
  GroundShadow(g, lean * 0.5f, 0.62f * (1 - hop * 0.5f), 0.16f * (1 - hop * 0.5f));
  const Brush b = g.Moved(lean, -hop);
  const Color body = Rgb(0x62cf58);
  b.Blob(Dome(0, 0, 0.64f, 0.74f, sx, sy), body);
  b.Flat().Blob(Dome(0.04f, -0.02f, 0.5f, 0.5f, sx * 0.95f, sy * 0.6f), Shade(body, 0.85f));
  b.Flat().Ellipse(-0.28f * sx, -0.7f * sy, 0.12f, 0.08f, Rgb(0xffffff, 170));
  b.Flat().Circle(-0.12f * sx, -0.82f * sy, 0.04f, Rgb(0xffffff, 170));
  const float ey = -0.52f * sy;
  Eye(b, 0.1f * sx, ey, 0.11f, 0.15f, 1);
  Eye(b, 0.36f * sx, ey, 0.1f, 0.14f, 1);
  if (attacking) {
    AngryBrow(b, 0.1f * sx, ey - 0.2f, 0.08f, true);
    AngryBrow(b, 0.36f * sx, ey - 0.2f, 0.08f, false);
    b.Ellipse(0.28f * sx, -0.26f * sy, 0.11f, 0.08f, Rgb(0x6a1a22));
    b.Flat().Ellipse(0.28f * sx, -0.22f * sy, 0.06f, 0.03f, Rgb(0xff7a8a));
  } else {
    b.Flat().Strip({{0.16f * sx, -0.3f * sy}, {0.25f * sx, -0.26f * sy}, {0.34f * sx, -0.3f * sy}},
                   {0.018f, 0.02f, 0.018f}, kEyeDark);
  }
}

// A stick-like swing used by the goblin's club and the skeleton's blade.
float SwingAngle(bool attacking, float t, float period, float rest) {
  // Angles are in degrees, with 0 pointing up and positive values turning toward +x. Idle, the arm
  // only wavers 4 degrees either side of rest.
  if (!attacking) return rest + 4 * std::sin(t * 3);
  // The caller's period has to equal its kind's beat in LoopOf; otherwise the drawn loop would be
  // cut off in mid-swing.
  const float ph = Frac(t / period);
  if (ph < 0.5f) return Lerpf(30, -110, Smooth(0, 0.5f, ph));
  if (ph < 0.66f) {
    // Squaring k makes the blow gather speed: halfway through this phase the arm has covered only
    // a quarter of the 225 degrees, at -110 + 56.25 = -53.75.
    const float k = (ph - 0.5f) / 0.16f;
    return Lerpf(-110, 115, k * k);
  }
  // The follow-through ends at 30 degrees, the angle the wind-up starts from, so consecutive
  // swings join without a jump.
  return Lerpf(115, 30, Smooth(0.7f, 1, ph));
}

void Goblin(const Brush& g, bool attacking, float t) {
  const Color skin = Rgb(0x86c24e), rag = Rgb(0x8a5a34);
  const float bob = attacking ? 0 : std::sin(t * 4) * 0.03f;
  const float step = attacking ? std::sin(t * 2 * kPi / 0.55f) * 0.06f : 0;
  GroundShadow(g, 0, 0.48f, 0.13f);
  const Brush b = g.Moved(0, bob);
  b.Capsule(-0.12f, -0.42f, -0.14f - step, -0.08f, 0.15f, Shade(skin, 0.8f));
  b.Capsule(0.1f, -0.42f, 0.14f + step, -0.08f, 0.15f, skin);
  b.Ellipse(-0.1f - step, -0.05f, 0.11f, 0.06f, Rgb(0x5a3a22));
  b.Ellipse(0.18f + step, -0.05f, 0.11f, 0.06f, Rgb(0x5a3a22));
  b.Blob({{-0.26f, -0.86f}, {0.24f, -0.86f}, {0.3f, -0.4f}, {0.14f, -0.34f}, {0.02f, -0.42f}, {-0.12f, -0.33f},
          {-0.3f, -0.4f}},
         rag);
  b.Flat().Rect(-0.27f, -0.58f, 0.55f, 0.06f, Rgb(0x4a3020));
  const float hx = 0.06f, hy = -1.12f;
  b.Strip({{hx - 0.24f, hy - 0.02f}, {hx - 0.46f, hy - 0.12f}, {hx - 0.66f, hy - 0.3f}}, {0.1f, 0.07f, 0.01f},
          Shade(skin, 0.85f));
  b.Strip({{hx + 0.26f, hy - 0.04f}, {hx + 0.46f, hy - 0.16f}, {hx + 0.62f, hy - 0.34f}}, {0.09f, 0.06f, 0.01f}, skin);
  b.Circle(hx, hy, 0.34f, skin);
  b.Ellipse(hx + 0.36f, hy + 0.04f, 0.1f, 0.07f, Shade(skin, 0.85f));
  const Color eyeWhite = Rgb(0xfff06a);
  Eye(b, hx + 0.08f, hy - 0.06f, 0.08f, 0.09f, 1, eyeWhite);
  Eye(b, hx + 0.24f, hy - 0.06f, 0.07f, 0.085f, 1, eyeWhite);
  if (attacking) {
    AngryBrow(b, hx + 0.08f, hy - 0.2f, 0.07f, true);
    AngryBrow(b, hx + 0.25f, hy - 0.2f, 0.07f, false);
    b.Ellipse(hx + 0.18f, hy + 0.18f, 0.1f, 0.07f, Rgb(0x5a1a1a));
    b.Flat().Poly({{hx + 0.11f, hy + 0.13f}, {hx + 0.15f, hy + 0.13f}, {hx + 0.13f, hy + 0.19f}}, Rgb(0xffffff));
  } else {
    b.Flat().Stroke(hx + 0.08f, hy + 0.16f, hx + 0.28f, hy + 0.14f, 0.025f, kEyeDark);
    b.Flat().Poly({{hx + 0.12f, hy + 0.155f}, {hx + 0.16f, hy + 0.15f}, {hx + 0.14f, hy + 0.2f}}, Rgb(0xffffff));
  }
  const float a = SwingAngle(attacking, t, 0.55f, -40);
  const float sx = 0.1f, sy = -0.76f;
  // The hand lies 0.24 from the shoulder in the direction of the angle: at 0 degrees straight
  // above it, at 90 level with it on the +x side.
  const float handX = sx + std::sin(Deg(a)) * 0.24f, handY = sy - std::cos(Deg(a)) * 0.24f;
  // The club's points are relative to the hand and turn with the arm. This brush comes from g, so
  // the bob has to be applied again to match the body.
  const Brush club = g.Moved(0, bob).Rotated(handX, handY, a);
  club.Capsule(0, 0.08f, 0, -0.3f, 0.07f, Rgb(0x8a5a30));
  club.Blob({{-0.06f, -0.28f}, {0.06f, -0.28f}, {0.11f, -0.56f}, {0, -0.68f}, {-0.11f, -0.56f}}, Rgb(0x9a6a3a));
  club.Flat().Circle(0.06f, -0.5f, 0.025f, Rgb(0xd8d0c0));
  club.Flat().Circle(-0.05f, -0.42f, 0.025f, Rgb(0xd8d0c0));
  b.Capsule(sx, sy, handX, handY, 0.12f, skin);
  b.Circle(handX, handY, 0.07f, skin);
}

void Skeleton(const Brush& g, bool attacking, float t) {
  const Color bone = Rgb(0xf0eadb), boneDark = Rgb(0xc9bfa8);
  const float rattle = attacking ? std::sin(t * 40) * 0.015f : std::sin(t * 2.5f) * 0.02f;
  GroundShadow(g, 0, 0.46f, 0.13f);
  const Brush b = g.Moved(rattle, 0);
  b.Capsule(-0.1f, -0.5f, -0.14f, -0.06f, 0.08f, boneDark);
  b.Capsule(0.1f, -0.5f, 0.14f, -0.06f, 0.08f, bone);
  b.Ellipse(-0.1f, -0.04f, 0.1f, 0.05f, boneDark);
  b.Ellipse(0.18f, -0.04f, 0.1f, 0.05f, bone);
  b.Ellipse(0, -0.52f, 0.2f, 0.08f, bone);
  b.Flat().Ellipse(0, -0.8f, 0.2f, 0.2f, Rgb(0x3a3030, 150));
  b.Capsule(0, -0.54f, 0, -0.98f, 0.07f, boneDark);
  for (int i = 0; i < 3; ++i) {
    const float y = -0.92f + 0.12f * static_cast<float>(i);
    const float w = 0.22f - 0.03f * static_cast<float>(i);
    b.Strip({{-w, y + 0.04f}, {0, y - 0.02f}, {w, y + 0.04f}}, {0.03f, 0.035f, 0.03f}, bone);
  }
  const float hx = 0.04f, hy = -1.3f;
  // This offset moves jawbone and teeth together. Attacking, it chatters between 0.01 and 0.11;
  // idle, the max cuts off the negative half of the wave, so the mouth rests at 0.02 and opens at
  // times to 0.04.
  const float jaw = attacking ? 0.06f + 0.05f * std::sin(t * 30) : 0.02f + 0.02f * std::max(0.0f, std::sin(t * 2));
  b.RoundRect(hx - 0.14f, hy + 0.16f + jaw, 0.4f, 0.14f, 0.05f, boneDark);
  for (int i = 0; i < 4; ++i)
    b.Flat().Rect(hx - 0.06f + 0.08f * static_cast<float>(i), hy + 0.16f + jaw, 0.03f, 0.05f, Rgb(0x8a8070));
  b.Circle(hx, hy, 0.34f, bone);
  b.Flat().Ellipse(hx - 0.12f, hy - 0.14f, 0.08f, 0.06f, Rgb(0xffffff));
  const Color glow = attacking ? Rgb(0xff3a3a) : Rgb(0x7ad8ff);
  for (float ex : {hx + 0.06f, hx + 0.24f}) {
    b.Flat().Ellipse(ex, hy + 0.02f, 0.075f, 0.09f, Rgb(0x2a2020));
    b.Flat().Circle(ex + 0.01f, hy + 0.03f, 0.03f, glow);
  }
  b.Flat().Poly({{hx + 0.16f, hy + 0.1f}, {hx + 0.2f, hy + 0.18f}, {hx + 0.12f, hy + 0.18f}}, Rgb(0x2a2020));
  // The far arm hangs; the near one holds a notched old blade.
  b.Capsule(-0.12f, -0.9f, -0.2f, -0.6f, 0.06f, boneDark);
  const float a = SwingAngle(attacking, t, 0.5f, 20);
  const float sx = 0.12f, sy = -0.9f;
  const float handX = sx + std::sin(Deg(a)) * 0.28f, handY = sy - std::cos(Deg(a)) * 0.28f;
  const Brush blade = b.Rotated(handX, handY, a);
  blade.Poly({{-0.045f, -0.08f}, {0.045f, -0.08f}, {0.05f, -0.6f}, {0, -0.7f}, {-0.05f, -0.6f}}, Rgb(0xa8a090));
  blade.Flat().Poly({{0.05f, -0.3f}, {0.02f, -0.34f}, {0.05f, -0.38f}}, Rgb(0x5a5048));
  blade.Capsule(-0.11f, -0.07f, 0.11f, -0.07f, 0.05f, Rgb(0x7a5a3a));
  blade.Capsule(0, 0.06f, 0, -0.05f, 0.05f, Rgb(0x5a3a22));
  b.Capsule(sx, sy, handX, handY, 0.06f, bone);
  b.Circle(handX, handY, 0.055f, bone);
}

void Bat(const Brush& g, bool attacking, float t) {
  const Color fur = Rgb(0x6e4aa8), wing = Rgb(0x4e3480);
  float hover = 1.15f + std::sin(t * 3.5f) * 0.08f, dx = 0;
  const float flapRate = attacking ? 7.0f : 3.2f;
  if (attacking) {
    const float ph = Frac(t / 0.7f);
    // k is squared below, which makes the swoop start and end with no speed, so one flows into the
    // next. At mid-beat the bat is 0.35 forward and 0.4 lower.
    const float k = std::sin(kPi * ph);
    dx = 0.35f * k * k;
    hover -= 0.4f * k * k;
  }
  const float height = hover;
  GroundShadow(g, dx, 0.42f - 0.1f * (height - 0.7f), 0.1f, 0.8f);
  const Brush b = g.Moved(dx, -height);
  const float flap = std::sin(t * 2 * kPi * flapRate);
  for (int side = 0; side < 2; ++side) {
    const float dir = side == 0 ? -1.0f : 1.0f;
    // flap runs from -1 to 1, so the tip moves between 0.1 below and 0.6 above the body's centre.
    // The trailing edge follows with only 0.3 and 0.2 of that, which bends the wing.
    const float tipY = -0.25f - 0.35f * flap;
    const Color c = side == 0 ? Shade(wing, 0.8f) : wing;
    b.Poly({{0.04f * dir, -0.1f},
            {0.45f * dir, tipY - 0.05f},
            {0.78f * dir, tipY + 0.05f},
            {0.62f * dir, tipY * 0.3f + 0.14f},
            {0.46f * dir, tipY * 0.2f + 0.1f},
            {0.3f * dir, 0.12f},
            {0.12f * dir, 0.12f}},
           c);
    b.Flat().Stroke(0.1f * dir, -0.05f, 0.72f * dir, tipY + 0.04f, 0.03f, Shade(wing, 1.25f));
  }
  b.Poly({{-0.18f, -0.22f}, {-0.14f, -0.52f}, {-0.02f, -0.28f}}, fur);
  b.Poly({{0.06f, -0.28f}, {0.2f, -0.54f}, {0.22f, -0.22f}}, fur);
  b.Ellipse(0, 0, 0.27f, 0.3f, fur);
  b.Flat().Ellipse(0.04f, 0.08f, 0.15f, 0.16f, Rgb(0xb896e0));
  Eye(b, 0.02f, -0.08f, 0.06f, 0.075f, 1, attacking ? Rgb(0xff6a6a) : Rgb(0xffffff));
  Eye(b, 0.16f, -0.08f, 0.055f, 0.07f, 1, attacking ? Rgb(0xff6a6a) : Rgb(0xffffff));
  if (attacking) {
    b.Ellipse(0.1f, 0.08f, 0.08f, 0.06f, Rgb(0x5a1a2a));
    b.Flat().Poly({{0.04f, 0.04f}, {0.08f, 0.04f}, {0.06f, 0.12f}}, Rgb(0xffffff));
    b.Flat().Poly({{0.12f, 0.04f}, {0.16f, 0.04f}, {0.14f, 0.12f}}, Rgb(0xffffff));
  } else {
    b.Flat().Poly({{0.05f, 0.06f}, {0.09f, 0.06f}, {0.07f, 0.11f}}, Rgb(0xffffff));
    b.Flat().Poly({{0.13f, 0.06f}, {0.17f, 0.06f}, {0.15f, 0.11f}}, Rgb(0xffffff));
  }
  b.Capsule(-0.08f, 0.26f, -0.1f, 0.36f, 0.04f, Rgb(0x3a2460));
  b.Capsule(0.08f, 0.26f, 0.1f, 0.36f, 0.04f, Rgb(0x3a2460));
}

void Golem(const Brush& g, bool attacking, float t) {
  const Color stone = Rgb(0x8e9aaa), dark = Rgb(0x636e80), moss = Rgb(0x6aa84a), rune = Rgb(0x62f0ff);
  float fistLift = 0, crouch = 0, shock = -1;
  if (attacking) {
    const float ph = Frac(t / 0.9f);
    if (ph < 0.55f) {
      fistLift = Smooth(0, 0.55f, ph);
    } else if (ph < 0.68f) {
      // The fists drop in 13% of the beat after taking 55% to rise, and the body sinks as they
      // fall. At 0.68 fistLift is 0 and crouch 0.1, just where the last phase takes over.
      fistLift = 1 - (ph - 0.55f) / 0.13f;
      crouch = 0.1f * (1 - fistLift);
    } else {
      crouch = 0.1f * (1 - Smooth(0.68f, 1, ph));
      shock = (ph - 0.68f) / 0.32f;
    }
  }
  const float sway = attacking ? 0 : std::sin(t * 1.6f) * 0.03f;
  GroundShadow(g, 0, 0.85f, 0.2f);
  // shock is negative outside the last phase. The wave is drawn through g before the body, so it
  // stays on the ground and behind the golem, and its alpha falls from 170 to 0 as it spreads.
  if (shock >= 0) {
    const unsigned char a = static_cast<unsigned char>(170 * (1 - shock));
    g.Flat().Ellipse(0.6f, 0, 0.3f + 0.7f * shock, 0.1f + 0.2f * shock, Color{230, 210, 170, a});
    g.Flat().Ellipse(0.6f, 0, 0.2f + 0.6f * shock, 0.06f + 0.16f * shock, Color{120, 90, 60, static_cast<unsigned char>(a / 2)});
    for (int i = 0; i < 4; ++i) {
      const float dx = -0.3f + 0.4f * static_cast<float>(i);
      g.Rect(0.6f + dx * (1 + shock), -0.1f - 0.5f * std::sin(kPi * shock) * (0.6f + 0.15f * static_cast<float>(i)),
             0.08f, 0.08f, dark);
    }
  }
  const Brush b = g.Moved(sway, crouch);
  b.RoundRect(-0.42f, -0.5f, 0.3f, 0.5f, 0.08f, dark);
  b.RoundRect(0.12f, -0.5f, 0.3f, 0.5f, 0.08f, stone);
  // Arms: both fists come up over the head and down again.
  auto arm = [&](float shoulderX, Color c, float reachX) {
    const float sy = -1.45f;
    const float fx = Lerpf(shoulderX + reachX, shoulderX * 0.4f + 0.25f, fistLift);
    const float fy = Lerpf(-0.62f, -2.45f, fistLift);
    b.Capsule(shoulderX, sy, fx, fy, 0.26f, c);
    b.RoundRect(fx - 0.22f, fy - 0.2f, 0.44f, 0.4f, 0.12f, c);
    b.Flat().Rect(fx - 0.12f, fy - 0.02f, 0.24f, 0.04f, Shade(c, 0.75f));
  };
  // The far arm is drawn before the torso and the near arm last of all, which puts one behind the
  // body and the other in front.
  arm(-0.52f, dark, -0.12f);
  b.RoundRect(-0.62f, -1.72f, 1.24f, 1.3f, 0.28f, stone);
  b.Flat().Blob({{-0.55f, -1.6f}, {-0.2f, -1.66f}, {-0.3f, -1.45f}, {-0.56f, -1.3f}}, moss);
  b.Flat().Ellipse(0.3f, -1.55f, 0.16f, 0.06f, Shade(moss, 1.2f));
  // pulse stays between 0.4 and 1. It must not pass 1, since 255 * pulse is cast to an unsigned
  // char for the alpha.
  const float pulse = 0.7f + 0.3f * std::sin(t * (attacking ? 9.0f : 2.5f));
  const Color runeC = Color{rune.r, rune.g, rune.b, static_cast<unsigned char>(255 * pulse)};
  b.Flat().Strip({{-0.1f, -1.35f}, {0.06f, -1.15f}, {-0.06f, -0.95f}, {0.1f, -0.72f}}, {0.025f, 0.03f, 0.03f, 0.02f},
                 runeC);
  b.Flat().Circle(0.06f, -1.15f, 0.07f, runeC);
  b.Flat().Stroke(-0.4f, -0.9f, -0.22f, -0.8f, 0.03f, Shade(stone, 0.7f));
  b.RoundRect(-0.32f, -2.18f, 0.66f, 0.52f, 0.14f, stone);
  b.Flat().Rect(-0.28f, -2.14f, 0.56f, 0.08f, Shade(stone, 1.25f));
  b.Flat().Circle(0.02f, -1.93f, 0.13f * pulse, Color{rune.r, rune.g, rune.b, 80});
  b.Flat().Circle(0.24f, -1.93f, 0.13f * pulse, Color{rune.r, rune.g, rune.b, 80});
  b.Flat().RoundRect(-0.06f, -1.97f, 0.14f, 0.08f, 0.03f, attacking ? Rgb(0xff7a4a) : rune);
  b.Flat().RoundRect(0.17f, -1.97f, 0.14f, 0.08f, 0.03f, attacking ? Rgb(0xff7a4a) : rune);
  arm(0.52f, stone, 0.12f);
}

void Mushroom(const Brush& g, bool attacking, float t) {
  const Color cap = Rgb(0xe2413a), stem = Rgb(0xf4e4c4);
  // One attack beat squashes down, hops, then releases a puff; puff stays negative until that last
  // phase.
  float sx = 1, sy = 1, hop = 0, tilt = 0, puff = -1;
  if (attacking) {
    const float ph = Frac(t / 0.7f);
    if (ph < 0.3f) {
      sx = 1 + 0.18f * Smooth(0, 0.3f, ph);
      sy = 1 - 0.16f * Smooth(0, 0.3f, ph);
    } else if (ph < 0.6f) {
      hop = 0.3f * std::sin(kPi * (ph - 0.3f) / 0.3f);
      tilt = 12;
      sy = 1.08f;
    } else {
      puff = (ph - 0.6f) / 0.4f;
    }
  } else {
    const float w = std::sin(t * 2 * kPi * 0.9f);
    sx = 1 + 0.03f * w;
    sy = 1 - 0.03f * w;
    tilt = 4 * std::sin(t * 1.3f);
  }
  GroundShadow(g, 0, 0.55f * (1 - hop), 0.15f * (1 - hop));
  const Brush b = g.Moved(0, -hop);
  b.Ellipse(-0.16f, -0.05f, 0.12f, 0.07f, Rgb(0xc8a878));
  b.Ellipse(0.2f, -0.05f, 0.12f, 0.07f, Rgb(0xd8b888));
  b.RoundRect(-0.3f * sx, -0.78f * sy, 0.6f * sx, 0.72f * sy, 0.22f, stem);
  const float fy = -0.42f * sy;
  Eye(b, 0.02f, fy, 0.065f, 0.09f, 1);
  Eye(b, 0.18f, fy, 0.06f, 0.085f, 1);
  if (attacking) {
    AngryBrow(b, 0.02f, fy - 0.13f, 0.06f, true);
    AngryBrow(b, 0.19f, fy - 0.13f, 0.06f, false);
    b.Ellipse(0.12f, fy + 0.17f, 0.07f, 0.05f, Rgb(0x6a1a22));
  } else {
    b.Flat().Strip({{0.05f, fy + 0.14f}, {0.11f, fy + 0.17f}, {0.17f, fy + 0.14f}}, {0.015f, 0.018f, 0.015f}, kEyeDark);
    b.Flat().Ellipse(-0.1f, fy + 0.1f, 0.05f, 0.03f, Rgb(0xff8a80, 150));
  }
  // The cap's brush has its origin at the top of the stem, so the cap follows the squash and tilts
  // about that point. Its spots multiply x by sx to stay in place as the cap widens.
  const Brush c = b.Rotated(0, -0.8f * sy, tilt);
  c.Blob(Dome(0, 0.1f, 0.74f, 0.5f, sx, 1), cap);
  c.Flat().Ellipse(0, 0.0f, 0.6f * sx, 0.06f, Rgb(0xf0d8b0));
  struct Spot {
    float x, y, r;
  };
  for (const Spot& s : {Spot{-0.38f, -0.22f, 0.09f}, Spot{-0.02f, -0.38f, 0.11f}, Spot{0.34f, -0.2f, 0.08f},
                        Spot{0.15f, -0.12f, 0.05f}, Spot{-0.2f, -0.08f, 0.05f}})
    c.Flat().Ellipse(s.x * sx, s.y, s.r * 1.2f, s.r, Rgb(0xfff6ea));
  c.Flat().Ellipse(-0.3f * sx, -0.34f, 0.1f, 0.05f, Rgb(0xffffff, 110));
  if (puff >= 0) {
    const unsigned char a = static_cast<unsigned char>(200 * (1 - puff));
    for (int i = 0; i < 7; ++i) {
      // The seven puffs fan out from -80 to 76 degrees around straight up and travel from 0.3 to
      // 1.0 while they fade. They use b, so the cap's tilt does not turn them.
      const float ang = Deg(-80 + 26.0f * static_cast<float>(i));
      const float d = 0.3f + 0.7f * puff;
      const Color sc = i % 2 ? Color{220, 240, 120, a} : Color{200, 140, 230, a};
      b.Flat().Circle(0.3f + std::sin(ang) * d, -0.95f - std::cos(ang) * d * 0.6f, 0.06f + 0.05f * puff, sc);
    }
  }
}

// Loops the monsters are drawn from: each attack's own beat; idle sways share one loop of
// 2 pi seconds, over which their whole-number rates come round (the slime breathes faster).
struct MonsterLoop {
  float seconds;
  int frames;
};
MonsterLoop LoopOf(int variant, bool attacking) {
  // The slime's loop holds exactly five of its breaths at 1.2 per second, about 4.17 seconds. Both
  // idle loops come to about 12 pictures a second.
  if (!attacking) return variant == 0 ? MonsterLoop{5 / 1.2f, 50} : MonsterLoop{2 * kPi, 75};
  // Indexed by variant, so the order must follow the cases in PaintMonster, and each beat must
  // equal the period used inside that monster's drawing function. DrawMonster clamps the variant
  // before calling, which keeps the index in range.
  constexpr float kBeat[kMonsterArtCount] = {0.6f, 0.55f, 0.5f, 0.7f, 0.9f, 0.7f};
  const float beat = kBeat[variant];
  // Attacks get 30 pictures a second, rounded to a whole count: 0.55 * 30 = 16.5 becomes 17.
  return {beat, static_cast<int>(std::lround(beat * 30))};
}

void PaintMonster(const Brush& b, int variant, bool attacking, float t) {
  switch (variant) {
    case 0: Slime(b, attacking, t); break;
    case 1: Goblin(b, attacking, t); break;
    case 2: Skeleton(b, attacking, t); break;
    case 3: Bat(b, attacking, t); break;
    case 4: Golem(b, attacking, t); break;
    default: Mushroom(b, attacking, t); break;
  }
}

}  // namespace

// Turns the running time into one of a fixed number of loop frames, so equal frames share one
// cache key. A new parameter that changes the look must go into the key as well; the position is
// passed beside it.
void DrawMonster(eng::Canvas& c, int variant, bool attacking, float t, float x, float y, float scale,
                 bool facingLeft) {
  variant = std::clamp(variant, 0, kMonsterArtCount - 1);
  const MonsterLoop loop = LoopOf(variant, attacking);
  const LoopFrame f = FrameOf(t, loop.seconds, loop.frames);
  const uint64_t key = eng::ArtKey("monster").Add(variant).Add(attacking).Add(f.index).Add(scale).Add(facingLeft);
  // Paints at f.t, the frame's own time, and not at t: apart from its position, the picture must
  // depend only on what the key holds.
  c.DrawCached(key, {x, y}, [&](eng::Canvas& to) { PaintMonster(Brush(to, x, y, scale, facingLeft), variant, attacking, f.t); });
}
