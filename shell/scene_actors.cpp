/*
 * Adds two kinds of animated decoration to scenes that are already built. Each is an ordinary node
 * with a behaviour component that changes its state and a paint callback that reads that state
 * back on each draw, so the callbacks keep no animation state of their own.
 */
#include "shell/scene_actors.h"

#include <cmath>
#include <string>

#include "field/auto_rotate_obj.h"
#include "field/field_art.h"
#include "field/random_animation.h"
#include "platform/clock.h"
#include "platform/game_object.h"
#include "platform/widgets/animator.h"
#include "platform/scene_objects.h"
#include "ui/hud_art.h"
#include "ui/hud_parts.h"

namespace shell {

eng::GameObject* AddSpinningCoin(eng::World& w, eng::GameObject* parent, float y) {
  if (!parent) return nullptr;
  eng::GameObject* coin = hud::Node(w, "SpinningCoin", parent, {0, y, 0}, {96, 96});
  hud::Paint(coin, [](eng::Canvas& c, float x, float cy, float wd, float h, const eng::Image& img) {
    // Seen edge-on as it turns: its width follows the cosine of its angle.
    const float turn = std::abs(std::cos(img.gameObject()->localEuler.z * 3.14159265f / 180.0f));
    const float r = wd / 2, mx = x + wd / 2, my = cy + h / 2;
    // The 0.08 floor keeps a sliver visible edge-on: at 90 degrees the cosine is 0, yet a 96-wide
    // coin still draws 48 * 0.08 = 3.84 to each side of its middle.
    c.FillEllipse(mx, my + 3, r * std::max(turn, 0.08f), r, hud::C(0x8a5a10));
    c.FillEllipse(mx, my, r * std::max(turn, 0.08f), r, hud::C(0xf0c040));
    // The inner face is left out once the coin has turned past about 70 degrees, where it would be
    // too thin to read.
    if (turn > 0.35f) c.FillEllipse(mx, my, r * 0.62f * turn, r * 0.62f, hud::C(0xffd966));
  });
  coin->AddComponent<AutoRotateObj>();
  return coin;
}

void AddWaitingMonsters(eng::World& w) {
  eng::GameObject* start = eng::FindObject(w, "Bn_MiniGameStart");
  if (!start) return;
  const int variants[2] = {1, 4};
  for (int side = 0; side < 2; ++side) {
    eng::GameObject* m = hud::Node(w, std::string("WaitingMonster_") + (side == 0 ? "Left" : "Right"), start,
                                   {side == 0 ? -215.0f : 215.0f, -14, 0}, {120, 120});
    m->AddComponent<eng::Animator>("Walk");
    m->AddComponent<RandomAnimation>();
    const int variant = variants[side];
    const bool facingLeft = side == 1;  // both face the button
    hud::Paint(m, [variant, facingLeft](eng::Canvas& c, float x, float y, float wd, float h, const eng::Image& img) {
      const auto* ani = img.gameObject()->GetComponent<eng::Animator>();
      const bool attacking = ani && ani->state == "Attack";
      // Time counts from the start of the current state, so a strike begins at its first pose
      // whenever it comes.
      const float t = static_cast<float>(eng::GameTime() - (ani ? ani->stateStart : 0));
      DrawMonster(c, variant, attacking, t, x + wd / 2, y + h, h / 2.2f, facingLeft);
    });
  }
}

}  // namespace shell
