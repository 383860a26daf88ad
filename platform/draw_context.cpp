/*
 * Places world objects on the 720 x 1280 logical screen and keeps the stack of nested clips. World
 * (0, 0) lands on the screen's middle, (360, 640), and y is subtracted because it grows upwards in
 * the world and downwards on the screen. Each PushClip that returns true needs one PopClip, and
 * one that returns false needs none.
 */
#include "platform/draw_context.h"

#include <algorithm>
#include <cmath>

#include "platform/game_object.h"

namespace eng {

Point DrawContext::Centre(const GameObject* obj) const {
  const Vec3 p = obj->WorldPosition();
  return {360.0f + p.x, 640.0f - p.y};
}

Vec2 DrawContext::Size(const GameObject* obj) const {
  const Vec3 s = obj->WorldScale();
  return {obj->size.x * std::abs(s.x), obj->size.y * std::abs(s.y)};
}

bool ScreenBoxContains(const GameObject* o, Vec2 p, float inset) {
  const Vec3 wp = o->WorldPosition();
  const Vec3 s = o->WorldScale();
  const float cx = 360.0f + wp.x, cy = 640.0f - wp.y;
  // A mirrored object has a negative scale: without abs its half sizes would be negative and no
  // point could hit it.
  const float hw = o->size.x * std::abs(s.x) / 2 - inset, hh = o->size.y * std::abs(s.y) / 2 - inset;
  return p.x >= cx - hw && p.x <= cx + hw && p.y >= cy - hh && p.y <= cy + hh;
}

bool ScreenBoxOnScreen(const GameObject* obj) {
  const Vec3 wp = obj->WorldPosition();
  const Vec3 s = obj->WorldScale();
  const float cx = 360.0f + wp.x, cy = 640.0f - wp.y;
  const float hw = obj->size.x * std::abs(s.x) / 2, hh = obj->size.y * std::abs(s.y) / 2;
  return cx + hw >= 0 && cx - hw <= 720 && cy + hh >= 0 && cy - hh <= 1280;
}

bool DrawContext::PushClip(float x, float y, float w, float h) {
  if (!clips_.empty()) {
    const Rect& o = clips_.back();
    // The far edges are taken before x and y move, as w and h count from the old corner: x 0, w
    // 100 inside x 50, w 150 becomes x 50, w 50.
    const float x1 = std::min(x + w, o.x + o.w), y1 = std::min(y + h, o.y + o.h);
    x = std::max(x, o.x);
    y = std::max(y, o.y);
    w = x1 - x;
    h = y1 - y;
  }
  if (w <= 0 || h <= 0) return false;
  clips_.push_back({x, y, w, h});
  canvas.SetClip(x, y, w, h);
  return true;
}

void DrawContext::PopClip() {
  if (clips_.empty()) return;
  clips_.pop_back();
  if (clips_.empty()) canvas.SetClip(0, 0, 0, 0);
  else canvas.SetClip(clips_.back().x, clips_.back().y, clips_.back().w, clips_.back().h);
}

}  // namespace eng
