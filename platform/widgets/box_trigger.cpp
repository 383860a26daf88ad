/*
 * Tests two boxes for overlap from world positions and scales; z and rotation play no part.
 */
#include "platform/widgets/box_trigger.h"

#include <cmath>

#include "platform/game_object.h"

namespace eng {

bool BoxTrigger2D::Overlaps(const BoxTrigger2D& o) const {
  const Vec3 a = gameObject()->WorldPosition(), b = o.gameObject()->WorldPosition();
  const Vec3 sa = gameObject()->WorldScale(), sb = o.gameObject()->WorldScale();
  const float ax = boxSize.x * std::abs(sa.x) / 2, ay = boxSize.y * std::abs(sa.y) / 2;
  const float bx = o.boxSize.x * std::abs(sb.x) / 2, by = o.boxSize.y * std::abs(sb.y) / 2;
  // Touching edges count: two unscaled boxes 50 wide, 50 apart in x, still meet (25 + 25).
  return std::abs(a.x - b.x) <= ax + bx && std::abs(a.y - b.y) <= ay + by;
}

}  // namespace eng
