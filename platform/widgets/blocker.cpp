/*
 * With veil the point is ignored: the object's box being on screen is enough.
 */
#include "platform/widgets/blocker.h"

#include "platform/draw_context.h"
#include "platform/game_object.h"

namespace eng {

bool Blocker::Covers(Vec2 p) const {
  const GameObject* obj = gameObject();
  return veil ? ScreenBoxOnScreen(obj) : ScreenBoxContains(obj, p);
}

}  // namespace eng
