#pragma once
// Small builders for the objects of the main screen's interface.
#include <cstdint>
#include <string>

#include "platform/canvas.h"
#include "platform/math.h"
#include "platform/widgets/image.h"

namespace eng {
class Button;
class GameObject;
class Label;
class World;
}  // namespace eng

namespace hud {

using IconFn = void (*)(eng::Canvas&, float cx, float cy, float r, float alpha);

eng::GameObject* Node(eng::World& w, const std::string& name, eng::GameObject* parent, eng::Vec3 pos,
                      eng::Vec2 size);
// An image drawn only by its painter. The image's colour alpha fades the drawing.
eng::Image* Paint(eng::GameObject* o, eng::Image::Painter painter);
// A painter drawing one icon centred in the object's box.
eng::Image::Painter IconPainter(IconFn icon, float scale = 1);
eng::GameObject* IconNode(eng::World& w, const std::string& name, eng::GameObject* parent, eng::Vec3 pos,
                          float size, IconFn icon);

eng::Label* AddLabel(eng::GameObject* o, float font, uint32_t colour, eng::TextAlign align = eng::TextAlign::Center,
                     std::string text = "");
eng::GameObject* TextNode(eng::World& w, const std::string& name, eng::GameObject* parent, eng::Vec3 pos,
                          eng::Vec2 size, float font, uint32_t colour, eng::TextAlign align = eng::TextAlign::Center,
                          std::string text = "");
// A label filled from the language table ("TRANS_" + id).
eng::GameObject* Caption(eng::World& w, const std::string& name, eng::GameObject* parent, eng::Vec3 pos,
                         eng::Vec2 size, float font, uint32_t colour, int textId,
                         eng::TextAlign align = eng::TextAlign::Center);

// The red square close button of a panel's title row (56 x 52), without its click handler.
eng::GameObject* CloseButtonNode(eng::World& w, const std::string& name, eng::GameObject* parent, eng::Vec3 pos);

// A button on o that clicks with the button sound of the sound list.
eng::Button* AddButton(eng::GameObject* o, bool clickSound = true);
// A tap calls message on target.
void SendOnTap(eng::GameObject* button, eng::GameObject* target, const std::string& message);
// Pressing calls message on target at once and again while the button is held.
void RepeatWhileHeld(eng::GameObject* button, eng::GameObject* target, const std::string& message);

}  // namespace hud
