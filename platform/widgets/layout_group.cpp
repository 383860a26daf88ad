/*
 * Restacks the children on each update, so one hidden or resized leaves no lasting gap.
 */
#include "platform/widgets/layout_group.h"

#include "platform/game_object.h"

namespace eng {

void LayoutGroup::Update() { Arrange(); }

void LayoutGroup::Arrange() {
  GameObject* self = gameObject();
  float y = self->size.y / 2 - padding;
  for (auto& ch : self->children()) {
    if (!ch->activeSelf() || ch->destroyPending()) continue;
    const float h = ch->size.y * ch->localScale.y;
    ch->localPosition.x = 0;
    // With height 200 and padding 8, a first child 40 high sits at 92 - 20 = 72.
    ch->localPosition.y = y - h / 2;
    y -= h + spacing;
  }
}

}  // namespace eng
