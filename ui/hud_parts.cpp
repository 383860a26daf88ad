/*
 * Builds interface objects in layers: a bare node with a position and size comes first, then an
 * image, label or button component is added to it. Painters run later, when the object is drawn,
 * and are handed the box to fill, so they capture no more than an icon and its scale. The message
 * helpers only store a target and a message name; the components they add decide when to send.
 */
#include "ui/hud_parts.h"

#include <algorithm>

#include "localization/language_mgr.h"
#include "platform/game_object.h"
#include "platform/widgets/bn_send_message.h"
#include "platform/widgets/bn_send_message_loop.h"
#include "platform/widgets/bn_sound_call.h"
#include "platform/widgets/button.h"
#include "platform/widgets/label.h"
#include "platform/scene_objects.h"
#include "ui/hud_art.h"

namespace hud {

eng::GameObject* Node(eng::World& w, const std::string& name, eng::GameObject* parent, eng::Vec3 pos,
                      eng::Vec2 size) {
  eng::GameObject* o = eng::CreateObject(w, name, parent);
  o->localPosition = pos;
  o->size = size;
  return o;
}

eng::GameObject* CloseButtonNode(eng::World& w, const std::string& name, eng::GameObject* parent, eng::Vec3 pos) {
  eng::GameObject* close = Node(w, name, parent, pos, {56, 52});
  Paint(close, [](eng::Canvas& c, float x, float y, float wd, float h, const eng::Image& img) {
    const bool down = Pressed(img);
    BevelButton(c, x, y, wd, h, 12, C(0xc83a2a), down);
    // The cross sits 3 above the box's middle and drops to the middle while the button is down, to
    // follow the sinking face: in a box drawn 52 high, from 23 to 26 below the top edge.
    CloseCross(c, x + wd / 2, y + h / 2 - 3 + (down ? 3 : 0), 15);
  });
  return close;
}

// The image starts white at full alpha, so a painter that passes its alpha on, as IconPainter's
// does, draws at full strength until something fades it.
eng::Image* Paint(eng::GameObject* o, eng::Image::Painter painter) {
  auto* img = o->AddComponent<eng::Image>(eng::ColorF{1, 1, 1, 1}, eng::ImageShape::None);
  img->painter = std::move(painter);
  return img;
}

eng::Image::Painter IconPainter(IconFn icon, float scale) {
  return [icon, scale](eng::Canvas& c, float x, float y, float w, float h, const eng::Image& img) {
    // The shorter side sets the radius, so the icon stays round in an oblong box: 60 x 40 at scale
    // 0.5 gives a radius of 10.
    icon(c, x + w / 2, y + h / 2, std::min(w, h) / 2 * scale, img.color.a);
  };
}

eng::GameObject* IconNode(eng::World& w, const std::string& name, eng::GameObject* parent, eng::Vec3 pos,
                          float size, IconFn icon) {
  eng::GameObject* o = Node(w, name, parent, pos, {size, size});
  Paint(o, IconPainter(icon));
  return o;
}

eng::Label* AddLabel(eng::GameObject* o, float font, uint32_t colour, eng::TextAlign align, std::string text) {
  auto* l = o->AddComponent<eng::Label>(std::move(text), font, Cf(colour));
  l->align = align;
  return l;
}

eng::GameObject* TextNode(eng::World& w, const std::string& name, eng::GameObject* parent, eng::Vec3 pos,
                          eng::Vec2 size, float font, uint32_t colour, eng::TextAlign align, std::string text) {
  eng::GameObject* o = Node(w, name, parent, pos, size);
  AddLabel(o, font, colour, align, std::move(text));
  return o;
}

eng::GameObject* Caption(eng::World& w, const std::string& name, eng::GameObject* parent, eng::Vec3 pos,
                         eng::Vec2 size, float font, uint32_t colour, int textId, eng::TextAlign align) {
  eng::GameObject* o = TextNode(w, name, parent, pos, size, font, colour, align);
  // The label is made empty and the key names its text: id 125 gives "TRANS_125".
  o->AddComponent<LanguageMgr>("TRANS_" + std::to_string(textId));
  return o;
}

eng::Button* AddButton(eng::GameObject* o, bool clickSound) {
  auto* b = o->AddComponent<eng::Button>();
  // Without clickSound no sound component is added, which suits a button that only the back key
  // presses.
  if (clickSound) o->AddComponent<eng::BN_SoundCall>()->_soundNum = 1;
  return b;
}

// Adds the sender alone; making the object a button is left to AddButton.
void SendOnTap(eng::GameObject* button, eng::GameObject* target, const std::string& message) {
  auto* s = button->AddComponent<eng::BN_SendMessage>();
  s->_sendMessageTarget = target;
  s->_message = message;
}

void RepeatWhileHeld(eng::GameObject* button, eng::GameObject* target, const std::string& message) {
  auto* s = button->AddComponent<eng::BN_SendMessageLoop>();
  s->_sendMessageTarget = target;
  s->_message = message;
}

}  // namespace hud
