#include "field/auto_rotate_obj.h"

#include <cmath>

#include "platform/clock.h"
#include "platform/game_object.h"

void AutoRotateObj::FixedUpdate() {
  float& z = gameObject()->localEuler.z;
  z -= eng::kFixedStep * 400.0f;
  // Kept within one turn so the angle never loses precision over a long session.
  z = std::fmod(z, 360.0f);
}
