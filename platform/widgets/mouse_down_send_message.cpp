#include "platform/widgets/mouse_down_send_message.h"

#include <cmath>

#include "platform/game_object.h"
#include "platform/input.h"
#include "platform/message.h"

namespace eng {

void MouseDown_SendMessage::Update() {
  const InputState& in = Input();
  if (in.primaryDown && Contains(in.pointer)) SendMessage(_sendMessageTarget.get(), _message);
}

bool MouseDown_SendMessage::Contains(Vec2 p) const {
  // The same screen placement the drawing uses: centre of the 720 x 1280 canvas, y up.
  const GameObject* obj = gameObject();
  const Vec3 wp = obj->WorldPosition();
  const Vec3 s = obj->WorldScale();
  const float cx = 360.0f + wp.x, cy = 640.0f - wp.y;
  const float hw = obj->size.x * std::abs(s.x) / 2, hh = obj->size.y * std::abs(s.y) / 2;
  return p.x >= cx - hw && p.x <= cx + hw && p.y >= cy - hh && p.y <= cy + hh;
}

}  // namespace eng
