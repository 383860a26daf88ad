#include "field/auto_rotate_obj.h"

#include <cmath>

#include "platform/game_object.h"
#include "platform/world.h"

void AutoRotateObj::FixedUpdate() {
  float& z = gameObject()->localEuler.z;
  z -= eng::World::kFixedStep * 400.0f;
  // Kept within one turn so the angle never loses precision over a long session.
  z = std::fmod(z, 360.0f);
}
