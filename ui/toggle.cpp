/*
 * Keeps the switch's state in isOn and lets the knob catch up with it. A tap flips isOn and
 * reports it at once, and Update then slides the knob a step per frame; Set and Awake put the knob
 * straight at its side. The track is coloured from isOn, so it changes before the knob arrives.
 */
#include "ui/toggle.h"

#include <algorithm>
#include <cmath>

#include "platform/clock.h"
#include "platform/draw_context.h"
#include "platform/game_object.h"
#include "platform/widgets/button.h"
#include "ui/hud_art.h"
#include "ui/hud_parts.h"

namespace ui {

float Toggle::KnobX(bool on) const {
  const eng::GameObject* o = gameObject();
  // A 96 by 48 track gives 24, so the knob rests at -24 or 24. A track taller than wide gives 0
  // and the knob stays centred.
  const float travel = std::max(0.0f, (o->size.x - o->size.y) / 2);
  return on ? travel : -travel;
}

void Toggle::Set(bool on) {
  isOn = on;
  if (eng::GameObject* k = knob.get()) k->localPosition.x = KnobX(on);
}

void Toggle::OnClick() {
  isOn = !isOn;
  // The state has already flipped, so both listeners see the new value; the message goes out
  // before onChanged.
  if (eng::GameObject* t = target.get(); t && !message.empty()) eng::SendMessage(t, message, isOn ? 1 : 0);
  if (onChanged) onChanged(isOn);
}

void Toggle::Awake() { Set(isOn); }

void Toggle::Update() {
  eng::GameObject* k = knob.get();
  if (!k) return;
  const float goal = KnobX(isOn);
  // The full way takes kSlideSeconds: 48 pixels in 0.12 s is 400 a second. The floor of 1 keeps
  // the speed above zero when there is no travel.
  const float speed = 2 * std::max(1.0f, std::abs(KnobX(true))) / kSlideSeconds;
  const float step = speed * eng::DeltaTime();
  float& x = k->localPosition.x;
  // Clamping to the goal stops a long frame from overshooting, and a knob already there stays put.
  x = x < goal ? std::min(goal, x + step) : std::max(goal, x - step);
}

void Toggle::Draw(eng::DrawContext& ctx) {
  const eng::Point p = ctx.Centre(gameObject());
  const eng::Vec2 sz = ctx.Size(gameObject());
  const float x = p.x - sz.x / 2, y = p.y - sz.y / 2, r = sz.y / 2;
  ctx.canvas.FillRoundRect(x - 2, y - 2, sz.x + 4, sz.y + 4, r + 2, hud::C(hud::kInk));
  ctx.canvas.FillRoundRect(x, y, sz.x, sz.y, r, hud::C(isOn ? hud::kTrim : 0x6a5a48));
  ctx.canvas.FillRoundRect(x + 3, y + 3, sz.x - 6, sz.y - 6, r - 3, hud::C(isOn ? 0x4cae3a : 0x2a1a0e));
  ctx.canvas.FillRect(x + r, y + 5, sz.x - 2 * r, 3, hud::C(0x000000, 0.25f));
}

Toggle* BuildToggle(eng::World& w, const std::string& name, eng::GameObject* parent, eng::Vec3 pos, eng::Vec2 size,
                    bool on) {
  eng::GameObject* o = hud::Node(w, name, parent, pos, size);
  auto* t = o->AddComponent<Toggle>();
  hud::AddButton(o);
  // Six less than the track's height leaves a margin of 3 around the knob, also at both ends of
  // its slide.
  eng::GameObject* knob = hud::Node(w, "Knob", o, {}, {size.y - 6, size.y - 6});
  hud::Paint(knob, [](eng::Canvas& c, float x, float y, float kw, float kh, const eng::Image& img) {
    const bool down = hud::Pressed(img);
    const float r = std::min(kw, kh) / 2;
    c.FillCircle(x + kw / 2, y + kh / 2 + 2, r, hud::C(0x000000, 0.35f));
    c.FillCircle(x + kw / 2, y + kh / 2, r, hud::C(hud::kInk));
    c.FillCircle(x + kw / 2, y + kh / 2, r - 2, hud::C(down ? 0xd8c8a8 : hud::kCream));
    c.FillCircle(x + kw / 2 - r * 0.25f, y + kh / 2 - r * 0.3f, r * 0.3f, hud::C(0xffffff, 0.6f));
  });
  t->knob = knob;
  // Comes after the knob is assigned, since Set can only move a knob it knows.
  t->Set(on);
  return t;
}

}  // namespace ui
