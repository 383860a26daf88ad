/*
 * Draws the ring of dots straight from the game time and builds the panel that shows it. The
 * spinner keeps no animation state: Draw asks HeadDot which dot leads at ctx.time and styles the
 * others by how far they trail it.
 */
#include "ui/spinner.h"

#include <algorithm>
#include <cmath>

#include "platform/draw_context.h"
#include "platform/game_object.h"
#include "platform/widgets/image.h"
#include "ui/hud_art.h"
#include "ui/hud_parts.h"
#include "ui/veil.h"

namespace ui {

// Only the fraction of the current turn counts: at one second per turn, t = 2.37 leaves 0.37 and
// gives dot 3. A zero, negative or NaN period rests on dot 0, and the min keeps a fraction rounded
// up to 1 from giving kDots.
int Spinner::HeadDot(double t) const {
  if (!(secondsPerTurn > 0)) return 0;
  const double turns = t / secondsPerTurn;
  const double frac = turns - std::floor(turns);
  return std::min(kDots - 1, static_cast<int>(frac * kDots));
}

void Spinner::Draw(eng::DrawContext& ctx) {
  const eng::Point c = ctx.Centre(gameObject());
  const eng::Vec2 sz = ctx.Size(gameObject());
  const float ring = std::min(sz.x, sz.y) / 2 * 0.75f;
  const float dot = std::min(sz.x, sz.y) / 2 * 0.18f;
  const int head = HeadDot(ctx.time);
  constexpr float kTwoPi = 6.2831853f;
  for (int i = 0; i < kDots; ++i) {
    // Adding kDots keeps the remainder from going negative: with the head at 2, dot 9 is (2 - 9 +
    // 10) % 10 = 3 behind.
    const int behind = (head - i + kDots) % kDots;  // 0: the head
    const float a = kTwoPi * static_cast<float>(i) / kDots;
    const float x = c.x + ring * std::sin(a), y = c.y - ring * std::cos(a);
    // Runs from 1 at the head down to 0.1 at the last dot, which is still drawn at 0.64 of the
    // full radius.
    const float fade = 1.0f - static_cast<float>(behind) / kDots;
    const float r = dot * (0.6f + 0.4f * fade);
    ctx.canvas.FillCircle(x, y + 1.5f, r + 1.5f, hud::C(hud::kInk, 0.5f + 0.5f * fade));
    ctx.canvas.FillCircle(x, y, r, hud::C(behind == 0 ? 0xfff0b0 : hud::kGoldText, 0.25f + 0.75f * fade));
  }
}

Spinner* BuildSpinner(eng::World& w, const std::string& name, eng::GameObject* parent, eng::Vec3 pos, float size) {
  return hud::Node(w, name, parent, pos, {size, size})->AddComponent<Spinner>();
}

eng::GameObject* BuildLoadingPanel(eng::World& w, const std::string& name, eng::GameObject* parent,
                                   const std::string& caption) {
  eng::GameObject* veil = BuildVeil(w, name, parent, 0.65f);
  eng::GameObject* plate = hud::Node(w, "Plate", veil, {0, 20, 0}, {150, 150});
  plate->AddComponent<eng::Image>(hud::Cf(hud::kInk, 0.7f), eng::ImageShape::Circle);
  BuildSpinner(w, "Spinner", veil, {0, 20, 0}, 110);
  hud::TextNode(w, "Label_Loading", veil, {0, -70, 0}, {600, 40}, 28, hud::kCream, eng::TextAlign::Center, caption);
  // Plate, spinner and label are all children of the veil, so switching the returned object shows
  // or hides them together.
  veil->SetActive(false);
  return veil;
}

}  // namespace ui
