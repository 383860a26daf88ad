#include "core/hud_content.h"

#include "core/system_mgr.h"
#include "platform/game_object.h"
#include "platform/widgets/image.h"
#include "platform/widgets/label.h"
#include "platform/world.h"

namespace {
eng::GameObject* MakeLabel(eng::World& w, const char* name, eng::GameObject* parent, eng::Vec3 pos,
                           eng::Vec2 size, float font, eng::ColorF color, eng::TextAlign align) {
  eng::GameObject* o = w.CreateObject(name, parent);
  o->localPosition = pos;
  o->size = size;
  auto* l = o->AddComponent<eng::Label>("", font, color);
  l->align = align;
  return o;
}
}  // namespace

void BuildHud(eng::World& w, SystemMgr*) {
  eng::GameObject* bar = w.CreateObject("TopBar");
  bar->localPosition = {0, 590, 0};
  bar->size = {720, 100};
  bar->AddComponent<eng::Image>(eng::ColorF{0.22f, 0.14f, 0.09f, 0.95f}, eng::ImageShape::Rect);
  const eng::ColorF gold{1, 0.85f, 0.3f, 1}, white{1, 1, 1, 1}, ruby{1, 0.45f, 0.55f, 1};
  MakeLabel(w, "Label_MyLevel", bar, {-270, 0, 0}, {160, 60}, 30, white, eng::TextAlign::Left);
  MakeLabel(w, "Label_MyGold", bar, {40, 0, 0}, {380, 60}, 32, gold, eng::TextAlign::Center);
  MakeLabel(w, "Label_MyRuby", bar, {290, 0, 0}, {130, 60}, 30, ruby, eng::TextAlign::Right);
}
