#include "ui/scroll_list.h"

#include <algorithm>
#include <cmath>

#include "platform/draw_context.h"
#include "platform/game_object.h"
#include "platform/input.h"
#include "platform/log.h"
#include "platform/scene_objects.h"
#include "platform/widgets/button.h"

namespace ui {
namespace {

bool Stacked(const eng::GameObject& ch) { return ch.activeSelf() && !ch.destroyPending(); }

bool InBox(const eng::GameObject* o, eng::Vec2 p) {
  const eng::Vec3 wp = o->WorldPosition();
  const eng::Vec3 s = o->WorldScale();
  const float hw = o->size.x * std::abs(s.x) / 2, hh = o->size.y * std::abs(s.y) / 2;
  const float cx = 360.0f + wp.x, cy = 640.0f - wp.y;
  return std::abs(p.x - cx) <= hw && std::abs(p.y - cy) <= hh;
}

bool Within(const eng::GameObject* o, const eng::GameObject* ancestor) {
  for (; o; o = o->parent())
    if (o == ancestor) return true;
  return false;
}

}  // namespace

eng::GameObject* ScrollList::AddRow(const std::string& name) {
  eng::GameObject* tpl = templateRow.get();
  if (!tpl) {
    eng::Log("ScrollList " + gameObject()->name + ": no template row to copy " + name + " from");
    return nullptr;
  }
  eng::GameObject* row = eng::Instantiate(tpl, gameObject());
  row->name = name;
  row->SetActive(true);
  Arrange();
  return row;
}

float ScrollList::ContentHeight() const {
  float h = 2 * padding;
  int rows = 0;
  for (auto& ch : gameObject()->children()) {
    if (!Stacked(*ch)) continue;
    h += ch->size.y * ch->localScale.y;
    ++rows;
  }
  return h + spacing * static_cast<float>(std::max(0, rows - 1));
}

// Rows that overflow by no more than the padding only eat into the bottom padding: there is
// nothing hidden to scroll to.
float ScrollList::MaxOffset() const {
  const float overflow = ContentHeight() - gameObject()->size.y;
  return overflow > padding ? overflow : 0.0f;
}

void ScrollList::ScrollTo(float offset) {
  offset_ = std::clamp(offset, 0.0f, MaxOffset());
  Arrange();
}

void ScrollList::Arrange() {
  eng::GameObject* self = gameObject();
  offset_ = std::clamp(offset_, 0.0f, MaxOffset());
  float y = self->size.y / 2 - padding + offset_;
  for (auto& ch : self->children()) {
    if (!Stacked(*ch)) continue;
    const float h = ch->size.y * ch->localScale.y;
    ch->localPosition.x = 0;
    ch->localPosition.y = y - h / 2;
    y -= h + spacing;
  }
}

// A press starts a drag only where the list itself would take it: on its rows or on
// nothing at all, not on something lying over the list.
bool ScrollList::PressIsMine() const {
  const eng::Vec2 p = eng::Input().pointer;
  if (!InBox(gameObject(), p)) return false;
  bool blocked = false;
  const eng::Button* hit = eng::HitTest(p, &blocked);
  if (blocked) return false;  // a veil or a panel lies over the list here
  return !hit || Within(hit->gameObject(), gameObject());
}

void ScrollList::Update() {
  const eng::InputState& in = eng::Input();
  if (in.primaryDown && in.primaryHeld && PressIsMine()) {
    tracking_ = true;
    dragging_ = false;
    startY_ = lastY_ = in.pointer.y;
  }
  if (tracking_) {
    if (!dragging_ && std::abs(in.pointer.y - startY_) > kDragSlop) {
      dragging_ = true;
      eng::CancelPress();
      lastY_ = startY_;  // from here the rows keep to the finger, slop included
    }
    // The rows follow the finger: moving it up (smaller y) shows the rows further down.
    if (dragging_) offset_ -= in.pointer.y - lastY_;
    lastY_ = in.pointer.y;
    if (in.primaryUp || !in.primaryHeld) tracking_ = dragging_ = false;
  }
  if (in.wheel != 0 && PressIsMine()) offset_ -= in.wheel * wheelStep;
  Arrange();
}

void ScrollList::Draw(eng::DrawContext& ctx) {
  const float max = MaxOffset();
  if (max <= 0) return;
  const eng::Point c = ctx.Centre(gameObject());
  const eng::Vec2 sz = ctx.Size(gameObject());
  const float trackH = sz.y - 16, top = c.y - sz.y / 2 + 8, x = c.x + sz.x / 2 - 6;
  const float thumbH = std::max(36.0f, trackH * sz.y / (sz.y + max));
  const float thumbY = top + (trackH - thumbH) * (offset_ / max);
  ctx.canvas.FillRoundRect(x, top, 4, trackH, 2, eng::Color{0, 0, 0, 70});
  ctx.canvas.FillRoundRect(x - 1, thumbY, 6, thumbH, 3, eng::Color{240, 192, 64, 200});
}

}  // namespace ui
