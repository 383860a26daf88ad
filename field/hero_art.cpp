// The nine heroes. Each is built from the same chibi body (legs, torso, arms, big head)
// dressed differently, so the walk and swing animate all of them alike.
#include <algorithm>
#include <array>
#include <cmath>

#include "field/art_util.h"
#include "field/field_art.h"

using eng::Brush;
using eng::Color;
using eng::Rgb;
using eng::Shade;
using namespace art;

namespace {

// Picks the shape in DrawWeapon and the arc radius in WeaponReach. A value without a case of its
// own would draw no weapon at all, yet WeaponReach would still give it the default 0.78.
enum class Weapon { Pickaxe, Sword, Axe, Hammer, Staff, Spear, Mace, Shovel, Scythe };
// This is more than a hat: it acts as the hero's identity for the rest of the drawing. It also
// selects the torso's dress, whether a face is drawn, the eye patch, the colour of the near hand
// and the offset of the blink.
enum class Headgear { HardHat, KnightHelm, Viking, Dwarf, Wizard, Hood, Paladin, Bandana, DarkHelm };

// Everything that sets one hero apart from another; the pose knows nothing of it. The colours are
// base tones, which the drawing code darkens or lightens with Shade for far limbs, folds and
// highlights.
struct HeroLook {
  Headgear head;
  Weapon weapon;
  Color skin, body, trim, sleeve, legs, boots;
  Color cloak;  // alpha 0: no cloak
};

// Indexed by the variant passed to DrawHero, so the row order must stay that of the list in
// field_art.h. If kHeroArtCount grows without a new row, the array still compiles, and the extra
// entry is zero-initialised to HardHat with a Pickaxe. Rgb(0, 0) in the last column is the alpha 0
// that means no cloak.
const HeroLook kLooks[kHeroArtCount] = {
    {Headgear::HardHat, Weapon::Pickaxe, Rgb(0xf6c9a0), Rgb(0x3f6fc0), Rgb(0xf0a33a), Rgb(0xe08a3a),
     Rgb(0x3f6fc0), Rgb(0x7a4a28), Rgb(0, 0)},
    {Headgear::KnightHelm, Weapon::Sword, Rgb(0xf6c9a0), Rgb(0xc4ced8), Rgb(0x2f62d6), Rgb(0xaab4c0),
     Rgb(0x8e98a6), Rgb(0x5a6270), Rgb(0x2f62d6)},
    {Headgear::Viking, Weapon::Axe, Rgb(0xf2c096), Rgb(0x9a5a34), Rgb(0xd9c08a), Rgb(0x9a5a34),
     Rgb(0x6b4a30), Rgb(0xc8a878), Rgb(0xc43a2e)},
    {Headgear::Dwarf, Weapon::Hammer, Rgb(0xeab08a), Rgb(0x4e9a3c), Rgb(0xf2c23a), Rgb(0x4e9a3c),
     Rgb(0x7a5430), Rgb(0x4a3020), Rgb(0, 0)},
    {Headgear::Wizard, Weapon::Staff, Rgb(0xf6c9a0), Rgb(0x7b4bc8), Rgb(0xf2c23a), Rgb(0x7b4bc8),
     Rgb(0x5a3496), Rgb(0x4a2c78), Rgb(0, 0)},
    {Headgear::Hood, Weapon::Spear, Rgb(0xf2c096), Rgb(0x3e8a4c), Rgb(0x8a5a30), Rgb(0x3e8a4c),
     Rgb(0x2e5a34), Rgb(0x6b4426), Rgb(0x6b8a3a)},
    {Headgear::Paladin, Weapon::Mace, Rgb(0xf6c9a0), Rgb(0xf2c646), Rgb(0xffffff), Rgb(0xe6b53a),
     Rgb(0xf4f0e6), Rgb(0xd69a2a), Rgb(0xf4f0e6)},
    {Headgear::Bandana, Weapon::Shovel, Rgb(0xe8b48c), Rgb(0x26407a), Rgb(0xf2c23a), Rgb(0x26407a),
     Rgb(0xf0ece0), Rgb(0x2a2024), Rgb(0, 0)},
    {Headgear::DarkHelm, Weapon::Scythe, Rgb(0xf6c9a0), Rgb(0x3a3a4c), Rgb(0xb04ad8), Rgb(0x3a3a4c),
     Rgb(0x2c2c3a), Rgb(0x1e1e28), Rgb(0x5e2278)},
};

// One moment of the animation, in field units and degrees, worked out by WalkPose or AttackPose
// and then only read by the drawing. Vertical offsets follow the screen, where y grows downward,
// so a negative bob raises the body; the two lifts are the exception and are positive upward.
struct Pose {
  float bob = 0;            // the upper body rises and falls
  float leanX = 0;          // the upper body shifts forward in a swing
  // Feet are placed relative to the standing point and not to the body, so they keep their place
  // when the upper body leans or bobs.
  float frontFootX = 0, frontLift = 0, backFootX = 0, backLift = 0;
  float armAngle = 0;       // front arm: degrees from straight up, positive forward
  // Same convention as armAngle, but turned about the hand: 0 points the weapon straight up, 90
  // straight ahead, and negative values tip it back over the shoulder.
  float weaponAngle = 0;
  // 180 lets the far arm hang straight down; less brings it forward, more takes it back.
  float backArmAngle = 180;
  float swing = -1;         // 0..1 while the weapon comes down, else -1
  float swingFrom = 0;      // angle the swing started at
  float impact = -1;        // 0..1 after the weapon hits the ground, else -1
};

// The whole walk comes from one phase at 1.7 cycles a second, with the feet half a cycle apart. A
// foot is lifted only while it moves forward and slides back along the ground. At phase 0 both
// feet are under the body, the front one is lifted 0.09 and the body is at its highest, -0.05; a
// quarter cycle later the front foot is down at 0.2 and the bob is 0. The rate is repeated in
// kWalkLoop, so change both together.
Pose WalkPose(float t) {
  Pose p;
  const float ph = t * 2 * kPi * 1.7f;
  const float s = std::sin(ph), c = std::cos(ph);
  p.frontFootX = 0.2f * s;
  p.backFootX = -0.2f * s;
  p.frontLift = std::max(0.0f, c) * 0.09f;
  p.backLift = std::max(0.0f, -c) * 0.09f;
  p.bob = -0.05f * std::abs(c);
  p.armAngle = 140 + 6 * s;
  p.weaponAngle = -68 + 4 * s;
  p.backArmAngle = 180 + 28 * s;
  return p;
}

// One swing every 0.6 s: a slow raise behind the head, a fast blow to the ground, recovery.
Pose AttackPose(float t) {
  // The swing and impact fields keep their -1 unless a branch below sets them, and that is how
  // DrawSwingEffects knows whether to draw the arc, the chips or neither.
  Pose p;
  // The phase is 0 at t = 0, so a caller that passes the time since the attack began, as the hero
  // sprite does, sees the raise first and not the middle of a blow.
  const float ph = Frac(t / 0.6f);
  constexpr float kRest = 40, kRaised = -120, kHit = 118;
  float a;
  if (ph < 0.5f) {
    // Angles run from rest at 40 back through 0, straight up, to -120 behind the head. The raise
    // takes half of the loop, 0.3 s.
    a = Lerpf(kRest, kRaised, Smooth(0, 0.5f, ph));
  } else if (ph < 0.66f) {
    const float k = (ph - 0.5f) / 0.16f;
    // Squaring k makes the blow gather speed: halfway through its time, at k = 0.5, it has covered
    // only a quarter of the 238 degrees and stands at -60.5. The blow lasts 0.16 of the loop, just
    // under 0.1 s.
    a = Lerpf(kRaised, kHit, k * k);
    p.swing = k;
    p.swingFrom = kRaised;
  } else {
    // The way back starts from kHit and ends at kRest, the angle the next raise starts from, so
    // the loop closes without a jump in the arm. The easing begins at 0.72, a little after the hit
    // at 0.66, while impact counts from the hit itself.
    a = Lerpf(kHit, kRest, Smooth(0.72f, 1, ph));
    p.impact = (ph - 0.66f) / 0.34f;
  }
  p.weaponAngle = a;
  p.armAngle = a;
  p.frontFootX = 0.2f;
  p.backFootX = -0.18f;
  // The forward lean and the dip outlast the blow, up to phase 0.8, so the body stays bent over
  // the hit for a moment. During the raise the body leans back instead, by up to 0.05.
  const float strike = ph >= 0.5f && ph < 0.8f ? 1.0f : 0.0f;
  p.leanX = strike * 0.09f - (ph < 0.5f ? Smooth(0, 0.5f, ph) * 0.05f : 0);
  p.bob = strike * 0.05f;
  p.backArmAngle = ph < 0.5f ? 200 : 150;
  return p;
}

// Gives a brush whose origin is the hand and whose upward axis runs along the weapon, so a point
// at (0, -0.8) lies 0.8 from the grip towards the head at whatever angle the weapon is held.
Brush WeaponFrame(const Brush& b, float hx, float hy, float degrees) { return b.Rotated(hx, hy, degrees); }

const Color kWood = Rgb(0x9a6236), kSteel = Rgb(0xc9d2dc), kIron = Rgb(0x7e8794), kGold = Rgb(0xf5c542);

// Every weapon is drawn upright with the grip at the origin: negative y leads to the head,
// positive y is the butt below the hand. A weapon whose head moves along the shaft needs its
// WeaponReach changed too, or the swing arc will miss it. The time t matters only to the staff.
void DrawWeapon(const Brush& w, Weapon kind, float t) {
  switch (kind) {
    case Weapon::Pickaxe:
      w.Capsule(0, 0.16f, 0, -0.76f, 0.075f, kWood);
      w.Strip({{-0.42f, -0.56f}, {-0.22f, -0.73f}, {0, -0.79f}, {0.22f, -0.73f}, {0.42f, -0.56f}},
              {0.012f, 0.05f, 0.075f, 0.05f, 0.012f}, kIron);
      w.Flat().Strip({{-0.3f, -0.69f}, {0, -0.81f}, {0.3f, -0.69f}}, {0.01f, 0.018f, 0.01f}, Shade(kIron, 1.5f));
      break;
    case Weapon::Sword:
      w.Poly({{-0.06f, -0.12f}, {0.06f, -0.12f}, {0.06f, -0.8f}, {0, -0.94f}, {-0.06f, -0.8f}}, kSteel);
      w.Flat().Stroke(0, -0.16f, 0, -0.8f, 0.025f, Rgb(0xffffff));
      w.Capsule(-0.15f, -0.1f, 0.15f, -0.1f, 0.065f, kGold);
      w.Capsule(0, 0.1f, 0, -0.06f, 0.07f, Rgb(0x6a3a20));
      w.Circle(0, 0.14f, 0.055f, kGold);
      break;
    case Weapon::Axe:
      w.Capsule(0, 0.16f, 0, -0.8f, 0.075f, kWood);
      w.Blob({{0.02f, -0.5f}, {0.16f, -0.53f}, {0.34f, -0.42f}, {0.4f, -0.63f}, {0.34f, -0.86f}, {0.16f, -0.75f},
              {0.02f, -0.76f}},
             kSteel);
      w.Flat().Strip({{0.36f, -0.46f}, {0.39f, -0.63f}, {0.35f, -0.82f}}, {0.012f, 0.02f, 0.012f}, Rgb(0xffffff));
      w.Poly({{-0.02f, -0.56f}, {-0.16f, -0.64f}, {-0.02f, -0.72f}}, kIron);
      break;
    case Weapon::Hammer:
      w.Capsule(0, 0.16f, 0, -0.66f, 0.08f, kWood);
      w.RoundRect(-0.25f, -0.92f, 0.5f, 0.28f, 0.05f, kIron);
      w.Flat().Rect(-0.21f, -0.88f, 0.42f, 0.05f, Shade(kIron, 1.4f));
      w.Flat().Rect(-0.1f, -0.92f, 0.05f, 0.28f, Shade(kIron, 0.75f));
      w.Flat().Rect(0.05f, -0.92f, 0.05f, 0.28f, Shade(kIron, 0.75f));
      break;
    case Weapon::Staff: {
      w.Capsule(0, 0.34f, 0, -0.8f, 0.075f, Rgb(0x7a4a26));
      w.Strip({{-0.1f, -0.78f}, {-0.13f, -0.92f}, {-0.05f, -1.03f}}, {0.03f, 0.025f, 0.01f}, Rgb(0x7a4a26));
      w.Strip({{0.1f, -0.78f}, {0.13f, -0.92f}, {0.05f, -1.03f}}, {0.03f, 0.025f, 0.01f}, Rgb(0x7a4a26));
      // The glow runs from 0 to 1, which swells the halo from 0.24 to 0.28 and the sparkle's
      // points from 0.02 to 0.1. At its low end the sparkle's outer radius equals the inner one,
      // so its rays vanish.
      const float glow = 0.5f + 0.5f * std::sin(t * 6);
      w.Flat().Circle(0, -0.93f, 0.24f + 0.04f * glow, Color{120, 230, 255, 70});
      w.Circle(0, -0.93f, 0.13f, Rgb(0x6fe0ff));
      w.Flat().Circle(-0.04f, -0.97f, 0.045f, Rgb(0xe8fcff));
      w.Flat().Star(0.13f, -1.08f, 0.08f * glow + 0.02f, 0.02f, 4, t * 90, Rgb(0xffffff));
      break;
    }
    case Weapon::Spear:
      w.Capsule(0, 0.38f, 0, -0.86f, 0.065f, kWood);
      w.Poly({{0, -1.18f}, {0.1f, -0.98f}, {0.04f, -0.86f}, {-0.04f, -0.86f}, {-0.1f, -0.98f}}, kSteel);
      w.Flat().Stroke(0, -1.12f, 0, -0.9f, 0.02f, Rgb(0xffffff));
      w.Flat().Strip({{0, -0.84f}, {-0.06f, -0.7f}, {-0.1f, -0.6f}}, {0.04f, 0.03f, 0.01f}, Rgb(0xd8342c));
      break;
    case Weapon::Mace:
      w.Capsule(0, 0.14f, 0, -0.56f, 0.08f, Rgb(0x6a3a20));
      w.Star(0, -0.72f, 0.27f, 0.15f, 8, 0, kIron);
      w.Circle(0, -0.72f, 0.17f, kGold);
      w.Flat().Circle(-0.05f, -0.77f, 0.05f, Rgb(0xfff2b0));
      break;
    case Weapon::Shovel:
      w.Capsule(0, 0.12f, 0, -0.52f, 0.065f, kWood);
      w.Capsule(-0.09f, 0.15f, 0.09f, 0.15f, 0.06f, kWood);
      w.Poly({{-0.17f, -0.5f}, {0.17f, -0.5f}, {0.16f, -0.8f}, {0, -0.95f}, {-0.16f, -0.8f}}, kSteel);
      w.Flat().Poly({{-0.1f, -0.55f}, {-0.04f, -0.55f}, {-0.05f, -0.82f}, {-0.1f, -0.78f}}, Rgb(0xffffff, 150));
      break;
    case Weapon::Scythe:
      w.Capsule(0, 0.38f, 0, -0.92f, 0.065f, Rgb(0x3a2a30));
      w.Strip({{-0.02f, -0.9f}, {0.24f, -0.98f}, {0.5f, -0.94f}, {0.7f, -0.8f}, {0.82f, -0.58f}},
              {0.07f, 0.075f, 0.055f, 0.03f, 0.005f}, Rgb(0xd6d0e8));
      w.Flat().Strip({{0.2f, -0.93f}, {0.5f, -0.9f}, {0.7f, -0.76f}}, {0.012f, 0.014f, 0.008f}, Rgb(0xc27cff));
      break;
  }
}

// The headgear's back part (behind the head) and front part (over it).
void DrawHeadBack(const Brush& b, const HeroLook& l, float hx, float hy, float t) {
  switch (l.head) {
    case Headgear::Hood:
      b.Strip({{hx - 0.2f, hy - 0.3f}, {hx - 0.52f, hy - 0.12f}, {hx - 0.68f, hy + 0.14f}},
              {0.2f, 0.13f, 0.02f}, Shade(l.cloak, 0.85f));
      // The radius is larger than the 0.4 of the head painted over it later, so the cloth shows as
      // a rim around the face.
      b.Circle(hx - 0.03f, hy - 0.02f, 0.47f, l.body);
      break;
    case Headgear::Bandana: {
      // The two tails get the flap with opposite signs, so they part and close instead of moving
      // as one piece.
      const float flap = std::sin(t * 9) * 0.04f;
      b.Strip({{hx - 0.36f, hy - 0.14f}, {hx - 0.56f, hy - 0.04f + flap}, {hx - 0.7f, hy + 0.08f + flap}},
              {0.07f, 0.05f, 0.02f}, Rgb(0xd8342c));
      b.Strip({{hx - 0.36f, hy - 0.1f}, {hx - 0.5f, hy + 0.12f}, {hx - 0.58f, hy + 0.26f - flap}},
              {0.06f, 0.045f, 0.02f}, Rgb(0xb82a24));
      break;
    }
    default: break;
  }
}

// With 0.31 cycles a second, an eye closes about every 3.2 s and stays shut for the last 0.04 of
// the cycle, about 0.13 s. The headgear's number shifts the cycle, so different heroes on the same
// clock do not blink together.
bool Blinks(const HeroLook& l, float t) { return Frac(t * 0.31f + static_cast<float>(l.head) * 0.17f) > 0.96f; }

// Both eyes sit forward of the head's centre, which turns the face towards the side the hero looks
// at. The blink is handed in, not worked out here, because the caller needs it for the picture's
// cache key as well.
void DrawFace(const Brush& b, const HeroLook& l, float hx, float hy, bool blink, bool patch) {
  const Color eye = Rgb(0x2a1a14);
  for (float ex : {hx + 0.1f, hx + 0.27f}) {
    if (blink) {
      b.Flat().Stroke(ex - 0.045f, hy + 0.02f, ex + 0.045f, hy + 0.02f, 0.03f, eye);
    } else {
      b.Flat().Ellipse(ex, hy + 0.02f, 0.048f, 0.075f, eye);
      b.Flat().Circle(ex + 0.016f, hy - 0.02f, 0.018f, Rgb(0xffffff));
    }
  }
  b.Flat().Ellipse(hx + 0.33f, hy + 0.15f, 0.06f, 0.035f, Rgb(0xff8a80, 140));
  b.Flat().Ellipse(hx + 0.04f, hy + 0.15f, 0.06f, 0.035f, Rgb(0xff8a80, 110));
  b.Flat().Stroke(hx + 0.16f, hy + 0.2f, hx + 0.24f, hy + 0.19f, 0.025f, Shade(l.skin, 0.55f));
  // Drawn last so that it covers the forward eye, the one at hx + 0.27, open or shut.
  if (patch) {
    b.Flat().Stroke(hx - 0.3f, hy - 0.2f, hx + 0.4f, hy + 0.05f, 0.03f, Rgb(0x1a1a1a));
    b.Ellipse(hx + 0.27f, hy + 0.02f, 0.08f, 0.08f, Rgb(0x1a1a1a));
  }
}

// Traces the upper half of an ellipse from its left end over the top to its right end; the closing
// edge is the flat rim at height base. As y grows downward, the angles from pi to 2 pi give the
// upper half: at i = 6 the point is (hx, base - ry). The array holds 13 points for 12 steps, so
// change both together.
void DomeCap(const Brush& b, float hx, float rx, float ry, float base, Color c) {
  std::array<eng::Point, 13> pts;
  for (int i = 0; i <= 12; ++i) {
    const float a = kPi + kPi * static_cast<float>(i) / 12.0f;
    pts[i] = {hx + std::cos(a) * rx, base + std::sin(a) * ry};
  }
  b.Blob(pts, c);
}

// Within each case the later shapes cover the earlier ones: beards come before caps, and horns and
// plumes before the helmet that hides their roots. Beards and helmets are painted over the face,
// so moving a shape up or down the list changes what it hides.
void DrawHeadFront(const Brush& b, const HeroLook& l, float hx, float hy, float t) {
  switch (l.head) {
    case Headgear::HardHat:
      DomeCap(b, hx - 0.02f, 0.43f, 0.4f, hy - 0.1f, Rgb(0xf6c629));
      b.Flat().Strip({{hx - 0.02f, hy - 0.48f}, {hx - 0.02f, hy - 0.12f}}, {0.05f, 0.05f}, Rgb(0xffe27a));
      b.Capsule(hx - 0.48f, hy - 0.1f, hx + 0.56f, hy - 0.1f, 0.08f, Rgb(0xe0aa1a));
      b.Flat().Circle(hx + 0.32f, hy - 0.32f, 0.17f, Color{255, 240, 160, 80});
      b.Circle(hx + 0.32f, hy - 0.32f, 0.085f, Rgb(0xfff4c0));
      break;
    case Headgear::KnightHelm:
      b.Strip({{hx - 0.05f, hy - 0.42f}, {hx - 0.3f, hy - 0.52f}, {hx - 0.52f, hy - 0.4f}, {hx - 0.6f, hy - 0.15f}},
              {0.09f, 0.1f, 0.07f, 0.02f}, Rgb(0xe0382e));
      // This circle is the head itself, as HidesFace keeps the skin and face from being drawn for
      // this helmet.
      b.Circle(hx, hy, 0.44f, l.body);
      b.Flat().Ellipse(hx - 0.12f, hy - 0.2f, 0.12f, 0.16f, Rgb(0xffffff, 110));
      b.RoundRect(hx + 0.02f, hy - 0.04f, 0.44f, 0.1f, 0.04f, Rgb(0x1e2430));
      b.Flat().Circle(hx + 0.13f, hy + 0.01f, 0.025f, Rgb(0x9fdcff));
      b.Flat().Circle(hx + 0.3f, hy + 0.01f, 0.025f, Rgb(0x9fdcff));
      b.Flat().Stroke(hx + 0.1f, hy + 0.16f, hx + 0.4f, hy + 0.16f, 0.03f, Shade(l.body, 0.7f));
      break;
    case Headgear::Viking:
      b.Blob({{hx - 0.02f, hy + 0.08f}, {hx + 0.38f, hy + 0.06f}, {hx + 0.44f, hy + 0.3f}, {hx + 0.3f, hy + 0.56f},
              {hx + 0.12f, hy + 0.62f}, {hx - 0.1f, hy + 0.4f}},
             Rgb(0xe07a2a));
      b.Flat().Stroke(hx + 0.16f, hy + 0.2f, hx + 0.28f, hy + 0.2f, 0.03f, Rgb(0x8a3a1a));
      b.Strip({{hx - 0.28f, hy - 0.26f}, {hx - 0.5f, hy - 0.42f}, {hx - 0.52f, hy - 0.7f}},
              {0.08f, 0.055f, 0.01f}, Rgb(0xf4ecd8));
      b.Strip({{hx + 0.24f, hy - 0.28f}, {hx + 0.46f, hy - 0.46f}, {hx + 0.48f, hy - 0.74f}},
              {0.08f, 0.055f, 0.01f}, Rgb(0xf4ecd8));
      DomeCap(b, hx, 0.44f, 0.42f, hy - 0.08f, Rgb(0xa8b2bc));
      b.Capsule(hx - 0.44f, hy - 0.1f, hx + 0.44f, hy - 0.1f, 0.09f, Rgb(0xc89a3a));
      b.Flat().Ellipse(hx - 0.1f, hy - 0.33f, 0.1f, 0.06f, Rgb(0xffffff, 120));
      break;
    case Headgear::Dwarf:
      b.Blob({{hx - 0.12f, hy + 0.02f}, {hx + 0.42f, hy + 0.02f}, {hx + 0.48f, hy + 0.34f}, {hx + 0.36f, hy + 0.7f},
              {hx + 0.14f, hy + 0.86f}, {hx - 0.06f, hy + 0.66f}, {hx - 0.2f, hy + 0.3f}},
             Rgb(0xf0ece4));
      b.Flat().Stroke(hx + 0.1f, hy + 0.3f, hx + 0.16f, hy + 0.7f, 0.025f, Rgb(0xc8c0b4));
      b.Flat().Stroke(hx + 0.3f, hy + 0.3f, hx + 0.26f, hy + 0.66f, 0.025f, Rgb(0xc8c0b4));
      b.Ellipse(hx + 0.3f, hy + 0.12f, 0.09f, 0.075f, Rgb(0xe88a70));
      DomeCap(b, hx - 0.02f, 0.45f, 0.42f, hy - 0.08f, Rgb(0x8a93a0));
      b.Capsule(hx - 0.47f, hy - 0.1f, hx + 0.45f, hy - 0.1f, 0.1f, Rgb(0xc89a3a));
      b.Poly({{hx - 0.06f, hy - 0.48f}, {hx + 0.02f, hy - 0.72f}, {hx + 0.1f, hy - 0.48f}}, Rgb(0xc89a3a));
      b.Flat().Stroke(hx + 0.12f, hy - 0.1f, hx + 0.34f, hy - 0.06f, 0.05f, Rgb(0xe8e0d6));
      break;
    case Headgear::Wizard: {
      b.Blob({{hx - 0.04f, hy + 0.16f}, {hx + 0.42f, hy + 0.14f}, {hx + 0.46f, hy + 0.32f}, {hx + 0.38f, hy + 0.56f},
              {hx + 0.28f, hy + 0.78f}, {hx + 0.2f, hy + 0.94f}, {hx + 0.1f, hy + 0.72f}, {hx - 0.02f, hy + 0.46f},
              {hx - 0.08f, hy + 0.26f}},
             Rgb(0xeceaf4));
      b.Flat().Stroke(hx + 0.12f, hy + 0.36f, hx + 0.18f, hy + 0.72f, 0.025f, Rgb(0xc4c0d4));
      b.Flat().Stroke(hx + 0.3f, hy + 0.36f, hx + 0.26f, hy + 0.64f, 0.025f, Rgb(0xc4c0d4));
      b.Ellipse(hx + 0.14f, hy + 0.22f, 0.11f, 0.05f, Rgb(0xf8f6ff));
      b.Ellipse(hx + 0.32f, hy + 0.22f, 0.1f, 0.05f, Rgb(0xf8f6ff));
      // Only the two upper points of the hat sway; the lower two stay fixed, so the cone does not
      // slide off its brim.
      const float sway = std::sin(t * 3) * 0.05f;
      b.Strip({{hx - 0.04f, hy - 0.3f}, {hx - 0.1f, hy - 0.62f}, {hx - 0.28f + sway, hy - 0.92f},
               {hx - 0.52f + sway, hy - 1.04f}},
              {0.34f, 0.22f, 0.1f, 0.015f}, l.body);
      b.Ellipse(hx, hy - 0.3f, 0.58f, 0.13f, Shade(l.body, 0.85f));
      b.Flat().Capsule(hx - 0.3f, hy - 0.37f, hx + 0.3f, hy - 0.37f, 0.06f, l.trim);
      b.Flat().Star(hx - 0.08f, hy - 0.62f, 0.08f, 0.035f, 5, 0, Rgb(0xffe27a));
      b.Flat().Star(hx - 0.24f, hy - 0.84f, 0.05f, 0.02f, 5, 20, Rgb(0xffe27a));
      break;
    }
    case Headgear::Hood:
      b.Strip({{hx - 0.3f, hy + 0.28f}, {hx - 0.26f, hy - 0.24f}, {hx + 0.08f, hy - 0.44f}, {hx + 0.42f, hy - 0.2f}},
              {0.06f, 0.09f, 0.09f, 0.05f}, l.body);
      b.Flat().Stroke(hx - 0.22f, hy - 0.16f, hx + 0.3f, hy - 0.28f, 0.03f, Shade(l.body, 1.3f));
      b.Flat().Strip({{hx + 0.3f, hy - 0.34f}, {hx + 0.5f, hy - 0.56f}, {hx + 0.58f, hy - 0.66f}},
                     {0.03f, 0.025f, 0.005f}, Rgb(0xe84a3a));
      break;
    case Headgear::Paladin:
      // Sits towards the back of the head, so the face already drawn stays open in front of it.
      b.Circle(hx - 0.18f, hy - 0.02f, 0.27f, Shade(l.body, 0.9f));
      DomeCap(b, hx, 0.45f, 0.44f, hy - 0.06f, l.body);
      b.Capsule(hx - 0.45f, hy - 0.08f, hx + 0.45f, hy - 0.08f, 0.09f, Shade(l.body, 0.8f));
      b.Strip({{hx - 0.4f, hy - 0.4f}, {hx - 0.1f, hy - 0.62f}, {hx + 0.24f, hy - 0.6f}, {hx + 0.36f, hy - 0.42f}},
              {0.03f, 0.08f, 0.07f, 0.02f}, Rgb(0x4aa8ff));
      b.Circle(hx + 0.06f, hy - 0.38f, 0.07f, Rgb(0xff4a6a));
      b.Flat().Ellipse(hx - 0.14f, hy - 0.3f, 0.1f, 0.05f, Rgb(0xffffff, 140));
      break;
    case Headgear::Bandana:
      DomeCap(b, hx - 0.01f, 0.43f, 0.4f, hy - 0.1f, Rgb(0xd8342c));
      b.Capsule(hx - 0.43f, hy - 0.12f, hx + 0.42f, hy - 0.12f, 0.07f, Rgb(0xb82a24));
      for (float d : {-0.24f, 0.0f, 0.22f}) b.Flat().Circle(hx + d, hy - 0.3f, 0.04f, Rgb(0xffffff));
      break;
    case Headgear::DarkHelm: {
      b.Poly({{hx - 0.36f, hy - 0.22f}, {hx - 0.66f, hy - 0.56f}, {hx - 0.26f, hy - 0.38f}}, Rgb(0x1e1e28));
      b.Poly({{hx + 0.3f, hy - 0.26f}, {hx + 0.56f, hy - 0.62f}, {hx + 0.18f, hy - 0.4f}}, Rgb(0x1e1e28));
      b.Circle(hx, hy, 0.44f, l.body);
      b.Flat().Ellipse(hx - 0.14f, hy - 0.22f, 0.1f, 0.13f, Rgb(0xffffff, 60));
      b.RoundRect(hx + 0.02f, hy - 0.06f, 0.44f, 0.14f, 0.05f, Rgb(0x101018));
      // The glow stays between 0.2 and 1, which keeps the alpha below between 18 and 90, within
      // the range of an unsigned char.
      const float glow = 0.6f + 0.4f * std::sin(t * 5);
      for (float ex : {hx + 0.12f, hx + 0.3f}) {
        b.Flat().Circle(ex, hy + 0.01f, 0.08f, Color{255, 40, 60, static_cast<unsigned char>(90 * glow)});
        b.Flat().Circle(ex, hy + 0.01f, 0.035f, Rgb(0xff4a5a));
      }
      b.Flat().Stroke(hx - 0.02f, hy - 0.44f, hx - 0.02f, hy - 0.08f, 0.04f, l.trim);
      break;
    }
  }
}

// A headgear listed here must paint a full head of its own in DrawHeadFront, since PaintHero then
// skips both the skin circle and the face.
bool HidesFace(Headgear h) { return h == Headgear::KnightHelm || h == Headgear::DarkHelm; }

// The sway moves only the two lowest points, so the cloak swings from the shoulders, which follow
// the body through bx and by.
void DrawCloak(const Brush& b, const HeroLook& l, float bx, float by, float sway) {
  if (l.cloak.a == 0) return;
  b.Blob({{bx - 0.18f, by - 0.98f}, {bx + 0.12f, by - 0.98f}, {bx + 0.02f, by - 0.5f}, {bx - 0.2f + sway, by - 0.3f},
          {bx - 0.48f + sway, by - 0.34f}, {bx - 0.36f, by - 0.72f}},
         Shade(l.cloak, 0.8f));
}

// Lays the shared body block first and then the dress on top of it. The wizard leaves early
// because his robe replaces the block, which makes the dwarf the only hero to reach the default
// case.
void DrawTorso(const Brush& b, const HeroLook& l, float bx, float by) {
  const float top = by - 1.08f, bottom = by - 0.4f;
  if (l.head == Headgear::Wizard) {
    // A robe down to the ankles.
    b.Poly({{bx - 0.26f, top + 0.04f}, {bx + 0.26f, top + 0.04f}, {bx + 0.36f, by - 0.12f}, {bx - 0.36f, by - 0.12f}},
           l.body);
    b.Flat().Poly({{bx - 0.05f, top + 0.1f}, {bx + 0.05f, top + 0.1f}, {bx + 0.08f, by - 0.14f}, {bx - 0.08f, by - 0.14f}},
                  l.trim);
    b.Flat().Rect(bx - 0.3f, by - 0.62f, 0.6f, 0.07f, Shade(l.body, 0.75f));
    return;
  }
  b.RoundRect(bx - 0.28f, top, 0.56f, bottom - top, 0.13f, l.body);
  switch (l.head) {
    case Headgear::HardHat:  // overalls over a work shirt
      b.Flat().RoundRect(bx - 0.27f, top + 0.02f, 0.54f, 0.2f, 0.1f, l.sleeve);
      b.Flat().Rect(bx - 0.08f, top + 0.04f, 0.05f, 0.2f, Shade(l.body, 0.8f));
      b.Flat().Circle(bx + 0.12f, top + 0.3f, 0.035f, Rgb(0xf2c23a));
      break;
    case Headgear::KnightHelm:
    case Headgear::Paladin:
    case Headgear::DarkHelm:
      b.Flat().RoundRect(bx - 0.1f, top + 0.06f, 0.2f, 0.62f, 0.05f, l.trim);
      b.Flat().Ellipse(bx - 0.14f, top + 0.2f, 0.06f, 0.12f, Rgb(0xffffff, 90));
      if (l.head == Headgear::KnightHelm) b.Flat().Rect(bx - 0.1f, top + 0.28f, 0.2f, 0.05f, kGold);
      if (l.head != Headgear::KnightHelm) b.Circle(bx, top + 0.28f, 0.06f, l.head == Headgear::Paladin ? Rgb(0x4aa8ff) : Rgb(0xff3a4a));
      break;
    case Headgear::Viking:
      b.Capsule(bx - 0.26f, top + 0.06f, bx + 0.26f, top + 0.06f, 0.16f, l.trim);
      b.Flat().Rect(bx - 0.28f, bottom - 0.18f, 0.56f, 0.07f, Rgb(0x4a3020));
      break;
    case Headgear::Hood:
      b.Flat().Stroke(bx - 0.24f, top + 0.08f, bx + 0.22f, bottom - 0.14f, 0.07f, l.trim);
      b.Flat().Rect(bx - 0.28f, bottom - 0.18f, 0.56f, 0.07f, l.trim);
      break;
    case Headgear::Bandana:
      b.Flat().Poly({{bx - 0.12f, top + 0.02f}, {bx + 0.12f, top + 0.02f}, {bx, top + 0.26f}}, Rgb(0xf0ece0));
      b.Flat().Rect(bx - 0.28f, bottom - 0.2f, 0.56f, 0.08f, Rgb(0xd8342c));
      for (float d : {0.2f, 0.34f}) b.Flat().Circle(bx + 0.16f, top + d, 0.03f, l.trim);
      break;
    default:
      b.Flat().Rect(bx - 0.28f, bottom - 0.2f, 0.56f, 0.08f, Rgb(0x4a3020));
      b.Flat().RoundRect(bx + 0.02f, bottom - 0.22f, 0.12f, 0.12f, 0.02f, l.trim);
      break;
  }
}

// The hip is fixed and does not follow the bob. The torso's lower edge is at by - 0.4, thus at
// -0.45 at the top of the walk's bob, so it still just covers the hip at -0.46. The torso must be
// drawn after the legs for this to hold.
void DrawLeg(const Brush& b, const HeroLook& l, float hipX, float footX, float lift) {
  const float fy = -0.07f - lift;
  b.Capsule(hipX, -0.46f, footX, fy - 0.06f, 0.17f, l.legs);
  b.Ellipse(footX + 0.05f, fy, 0.12f, 0.075f, l.boots);
}

// A faint arc behind the weapon head while it comes down, and chips of rock and gold after.
void DrawSwingEffects(const Brush& b, const Pose& p, float hx, float hy, float reach) {
  if (p.swing >= 0) {
    constexpr int n = 8;
    std::array<eng::Point, n + 1> pts;
    std::array<float, n + 1> hw;
    for (int i = 0; i <= n; ++i) {
      // The trail starts 35 percent of the way from the swing's start to the present angle and
      // ends at the weapon, so it lengthens as the blow goes on. At the end of the blow it spans
      // from about -37 to 118 degrees, and it widens towards the weapon.
      const float a = Deg(Lerpf(p.swingFrom + (p.weaponAngle - p.swingFrom) * 0.35f, p.weaponAngle,
                                static_cast<float>(i) / n));
      pts[i] = {hx + std::sin(a) * reach, hy - std::cos(a) * reach};
      hw[i] = 0.02f + 0.07f * static_cast<float>(i) / n;
    }
    b.Flat().Strip(pts, hw, Color{255, 255, 255, 110});
  }
  // Only the first 0.6 of the recovery shows debris; k stretches that part to 0..1, so everything
  // has faded out when the drawing stops.
  if (p.impact >= 0 && p.impact < 0.6f) {
    const float k = p.impact / 0.6f;
    // A fixed point in front of the feet, the same for each weapon and independent of its reach.
    const float ix = 0.9f, iy = -0.06f;
    const unsigned char a = static_cast<unsigned char>(200 * (1 - k));
    for (int i = 0; i < 5; ++i) {
      // Five chips fan out at -70, -35, 0, 35 and 70 degrees from straight up. Their distance
      // grows steadily while the k * k term pulls them down: the middle one starts at y = -0.15,
      // is at about -0.22 for k = 0.5 and is back at about -0.09 for k = 1.
      const float ang = Deg(-70 + 35.0f * static_cast<float>(i));
      const float d = 0.1f + 0.38f * k;
      const float px = ix + std::sin(ang) * d, py = iy - std::cos(ang) * d * 0.9f + 0.4f * k * k;
      if (i % 2 == 0) b.Flat().Star(px, py, 0.07f, 0.025f, 4, 0, Color{255, 214, 70, a});
      else b.Flat().Circle(px, py, 0.05f * (1 - k) + 0.02f, Color{150, 110, 70, a});
    }
    b.Flat().Ellipse(ix, iy + 0.02f, 0.18f + 0.25f * k, 0.05f + 0.05f * k, Color{200, 170, 130, static_cast<unsigned char>(120 * (1 - k))});
  }
}

// Distance from the grip to the weapon's head, used as the radius of the swing's arc. It follows
// the shapes in DrawWeapon, such as the staff's orb at -0.93 and the mace's head at -0.72.
float WeaponReach(Weapon w) {
  switch (w) {
    case Weapon::Staff: return 0.93f;
    case Weapon::Spear: return 1.05f;
    case Weapon::Scythe: return 0.9f;
    case Weapon::Mace: return 0.72f;
    default: return 0.78f;
  }
}

// Two steps of the walk and one swing loop; the eyes blink on their own clock.
constexpr float kWalkLoop = 2 / 1.7f, kSwingLoop = 0.6f;
// Number of still pictures each loop is cut into: about 24 a second for the walk and 30 for the
// swing. More frames move more smoothly but add pictures to the cache. The loop lengths above must
// match the rates inside WalkPose and AttackPose, or the motion jumps where the loop wraps.
constexpr int kWalkFrames = 28, kSwingFrames = 18;

// Paints from back to front, each part covering the one before, so the order of the calls is what
// gives depth. What it paints must depend only on values in DrawHero's cache key, apart from the
// position; anything else would freeze at the value it had when the picture was first made. The
// time t is already that of the frame within its loop.
void PaintHero(eng::Canvas& c, const HeroLook& l, bool attacking, float t, bool blink, float x, float y, float scale,
               bool facingLeft) {
  const Brush b(c, x, y, scale, facingLeft);
  const Pose p = attacking ? AttackPose(t) : WalkPose(t);
  const float bx = p.leanX, by = p.bob;

  GroundShadow(b, 0.02f, 0.55f, 0.15f);
  // The walking sway runs at nearly the pace of the steps, 10.7 against 2 pi * 1.7 = 10.68, so it
  // comes round almost exactly with the loop. In a swing the cloak is held still.
  DrawCloak(b, l, bx, by, attacking ? -0.04f : std::sin(t * 10.7f) * 0.06f);
  // Far arm and leg first; they sit behind the body.
  {
    const float a = Deg(p.backArmAngle);
    const float sx = bx - 0.16f, sy = by - 0.94f;
    b.Capsule(sx, sy, sx + std::sin(a) * 0.3f, sy - std::cos(a) * 0.3f, 0.14f, Shade(l.sleeve, 0.8f));
    b.Circle(sx + std::sin(a) * 0.33f, sy - std::cos(a) * 0.33f, 0.075f, Shade(l.skin, 0.85f));
  }
  DrawLeg(b, l, -0.09f, p.backFootX - 0.02f, p.backLift);
  DrawLeg(b, l, 0.1f, p.frontFootX + 0.02f, p.frontLift);
  DrawTorso(b, l, bx, by);

  // Walking, the tool rests on the shoulder behind the head; swinging, it comes over it.
  const float sx = bx + 0.1f, sy = by - 0.92f;
  const float arm = Deg(p.armAngle);
  // The angle counts from straight up, hence sine for x and minus cosine for y: at 90 the hand is
  // 0.3 ahead of the shoulder, at 180 it is 0.3 below. The weapon and the arc both hang on this
  // point.
  const float handX = sx + std::sin(arm) * 0.3f, handY = sy - std::cos(arm) * 0.3f;
  const Brush weapon = WeaponFrame(b, handX, handY, p.weaponAngle);
  if (!attacking) DrawWeapon(weapon, l.weapon, t);

  const float hx = bx + 0.04f, hy = by - 1.42f;
  DrawHeadBack(b, l, hx, hy, t);
  if (!HidesFace(l.head)) {
    b.Circle(hx, hy, 0.4f, l.skin);
    DrawFace(b, l, hx, hy, blink, l.head == Headgear::Bandana);
  }
  DrawHeadFront(b, l, hx, hy, t);

  if (attacking) {
    // The arc and chips go under the weapon, so its head stays clear at the front end of the
    // trail.
    DrawSwingEffects(b, p, handX, handY, WeaponReach(l.weapon));
    DrawWeapon(weapon, l.weapon, t);
  }
  // The near arm comes last in both states, so the sleeve and hand close over the weapon's grip.
  b.Capsule(sx, sy, handX, handY, 0.15f, l.sleeve);
  b.Circle(handX, handY, 0.085f, l.head == Headgear::KnightHelm || l.head == Headgear::DarkHelm ? Shade(l.body, 0.8f) : l.skin);
}

}  // namespace

void DrawHero(eng::Canvas& c, int variant, bool attacking, float t, float x, float y, float scale, bool facingLeft) {
  // The clamp precedes both the table lookup and the key: -1 is drawn as the first hero and 12 as
  // the last, and they share those heroes' cached pictures.
  variant = std::clamp(variant, 0, kHeroArtCount - 1);
  const HeroLook& l = kLooks[variant];
  const LoopFrame f = attacking ? FrameOf(t, kSwingLoop, kSwingFrames) : FrameOf(t, kWalkLoop, kWalkFrames);
  // Taken from the running time and not from the frame's, because a loop of at most about 1.2 s is
  // too short to hold a blink cycle of 3.2 s.
  const bool blink = Blinks(l, t);
  // Holds each input that changes the picture except the position, which is passed separately as
  // the anchor so that heroes in different places can share one picture. For one hero at one scale
  // and facing there are at most (28 + 18) * 2 = 92 keys. A new input to PaintHero belongs here as
  // well, or stale pictures will be shown.
  const uint64_t key = eng::ArtKey("hero").Add(variant).Add(attacking).Add(f.index).Add(blink).Add(scale).Add(facingLeft);
  c.DrawCached(key, {x, y}, [&](eng::Canvas& to) { PaintHero(to, l, attacking, f.t, blink, x, y, scale, facingLeft); });
}
