/*
 * Draws the field in three passes: Collect walks the active subtree and records each object to
 * draw with its summed position, a sort puts them in painting order, and a last loop projects each
 * position and paints the sprite, then the text. Items and positions are parallel lists tied by
 * the index an item keeps, so only the items are sorted.
 */
#include "platform/widgets/field_view.h"

#include <algorithm>
#include <cmath>

#include "platform/draw_context.h"
#include "platform/game_object.h"
#include "platform/scratch_vector.h"
#include "platform/widgets/animator.h"
#include "platform/widgets/text3d.h"

namespace eng {

// Screen y grows downward, so depth and height are both subtracted. With the default factors (1,
// 1, 1) lands 38 right of c and 23.56 + 34.2 = 57.76 above it.
Point FieldView::Project(const Vec3& p, Point c) const {
  return {c.x + p.x * pixelsPerUnit,
          c.y - p.z * pixelsPerUnit * depthFactor - p.y * pixelsPerUnit * heightFactor};
}

namespace {
struct Item {
  float depth;
  float bias;
  size_t order;
  GameObject* obj;
};

void Collect(GameObject* obj, const Vec3& base, std::vector<Item>& items, std::vector<Vec3>& pos) {
  for (auto& ch : obj->children()) {
    if (!ch->activeInHierarchy() || ch->destroyPending()) continue;
    // Only local positions are summed: a parent's scale or rotation does not move its children
    // here.
    const Vec3 p = base + ch->localPosition;
    auto* sprite = ch->GetComponent<FieldSprite>();
    auto* text = ch->GetComponent<Text3D>();
    if ((sprite && sprite->enabled()) || (text && text->enabled())) {
      // items.size() is read before the push, so order is the index p gets in pos. A sprite's bias
      // counts even when only the text is enabled.
      items.push_back({p.z, sprite ? sprite->sortBias : 100.0f, items.size(), ch.get()});
      pos.push_back(p);
    }
    Collect(ch.get(), p, items, pos);
  }
}
}  // namespace

void FieldView::Draw(DrawContext& ctx) {
  GameObject* self = gameObject();
  const Point c = ctx.Centre(self);
  const Vec2 sz = ctx.Size(self);
  if (background) background(ctx.canvas, c.x - sz.x / 2, c.y - sz.y / 2, sz.x, sz.y, ctx.time);
  ScratchVector<Item> itemList;
  ScratchVector<Vec3> posList;
  std::vector<Item>& items = *itemList;
  std::vector<Vec3>& pos = *posList;
  Collect(self, Vec3{}, items, pos);
  // Far (large z) first; texts and effects above models at the same depth; else in tree
  // order (a stable sort, without the buffer std::stable_sort would take from the heap).
  std::sort(items.begin(), items.end(), [](const Item& a, const Item& b) {
    if (a.depth != b.depth) return a.depth > b.depth;
    if (a.bias != b.bias) return a.bias < b.bias;
    return a.order < b.order;
  });
  for (const Item& it : items) {
    GameObject* o = it.obj;
    const Point s = Project(pos[it.order], c);
    const Vec3 sc = o->WorldScale();
    if (auto* sprite = o->GetComponent<FieldSprite>(); sprite && sprite->enabled() && sprite->painter) {
      const Animator* anim = o->GetComponentInChildren<Animator>();
      // Left means turned by more than 90 and less than 270 degrees, either way round; 450 wraps
      // to 90 and faces right.
      const bool left = std::fmod(std::abs(o->localEuler.z), 360.0f) > 90.0f &&
                        std::fmod(std::abs(o->localEuler.z), 360.0f) < 270.0f;
      SpriteContext sc2{s.x, s.y, pixelsPerUnit * std::abs(sc.y), left,
                        anim ? &anim->state : nullptr, anim ? ctx.time - anim->stateStart : 0, ctx.time};
      sprite->painter(ctx.canvas, sc2);
    }
    if (auto* t = o->GetComponent<Text3D>(); t && t->enabled() && !t->text.empty()) {
      const Color col = t->color.ToColor();
      ctx.canvas.Text(t->text, s.x + 2, s.y + 2, t->fontSize, Color{40, 20, 0, 200});
      ctx.canvas.Text(t->text, s.x, s.y, t->fontSize, col);
    }
  }
}

}  // namespace eng
