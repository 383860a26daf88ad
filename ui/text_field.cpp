/*
 * Puts a text input and a button on the same object, so the box that holds the text is also the
 * one that takes the tap.
 */
#include "ui/text_field.h"

#include "platform/game_object.h"
#include "platform/widgets/button.h"
#include "platform/widgets/text_input.h"
#include "ui/hud_parts.h"

namespace ui {

eng::TextInput* BuildTextField(eng::World& w, const std::string& name, eng::GameObject* parent, eng::Vec3 pos,
                               eng::Vec2 size, const std::string& placeholder, bool password, size_t maxLength) {
  eng::GameObject* o = hud::Node(w, name, parent, pos, size);
  auto* input = o->AddComponent<eng::TextInput>();
  input->placeholder = placeholder;
  input->password = password;
  input->maxLength = maxLength;
  // The text scales with the box: a field 48 high gets size 24.
  input->fontSize = size.y * 0.5f;
  hud::AddButton(o, false);
  return input;
}

}  // namespace ui
