#include "ui/veil.h"

#include "platform/game_object.h"
#include "platform/widgets/blocker.h"
#include "platform/widgets/image.h"
#include "ui/hud_parts.h"

namespace ui {

eng::GameObject* BuildVeil(eng::World& w, const std::string& name, eng::GameObject* parent, float dim) {
  eng::GameObject* veil = hud::Node(w, name, parent, {}, {720, 1280});
  veil->SetWorldPosition({0, 0, 0});
  veil->AddComponent<eng::Image>(eng::ColorF{0, 0, 0, dim}, eng::ImageShape::Rect);
  // It takes every press while it is shown, so nothing beneath is pressed.
  veil->AddComponent<eng::Blocker>(true);
  return veil;
}

}  // namespace ui
