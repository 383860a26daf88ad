#pragma once
// A text field: a text input with the button that gives it the focus when tapped.
#include <string>

#include "platform/math.h"

namespace eng {
class GameObject;
class TextInput;
class World;
}  // namespace eng

namespace ui {

eng::TextInput* BuildTextField(eng::World& w, const std::string& name, eng::GameObject* parent, eng::Vec3 pos,
                               eng::Vec2 size, const std::string& placeholder = "", bool password = false,
                               size_t maxLength = 32);

}  // namespace ui
