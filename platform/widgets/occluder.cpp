#include "platform/widgets/occluder.h"

#include "platform/draw_context.h"
#include "platform/game_object.h"
#include "platform/widgets/image.h"

namespace eng {

bool Occluder::OpaqueBox(const DrawContext& ctx, float& x, float& y, float& w, float& h) const {
  const GameObject* obj = gameObject();
  const Image* img = obj->GetComponent<Image>();
  if (!img || !img->enabled() || img->color.a < 1 || img->fillAmount < 1) return false;
  // Drawn as an ancestor lets it (a clip, a component drawing its children itself): then it
  // may not be drawn where and when it says, and hides nothing. (A part kept as one picture
  // is drawn in place, whole: the world ends the cover where the part begins.)
  for (const GameObject* o = obj->parent(); o; o = o->parent()) {
    for (const auto& c : o->components())
      if (c->enabled() && (c->ClipsChildren() || c->DrawsChildren())) return false;
  }
  const Point p = ctx.Centre(obj);
  const Vec2 sz = ctx.Size(obj);
  x = p.x - sz.x / 2 + inset, y = p.y - sz.y / 2 + inset;
  w = sz.x - 2 * inset, h = sz.y - 2 * inset;
  return w > 0 && h > 0;
}

}  // namespace eng
