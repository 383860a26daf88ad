#pragma once
#include <string>
#include <string_view>

#include "platform/canvas.h"
#include "platform/component.h"

namespace eng {

// A one-line text field. A tap on its object's button gives it the focus (the keyboard's
// text goes to it, a caret blinks after the text); a press anywhere else, or Return, takes
// the focus away. At most one input of the scene has the focus.
class TextInput : public Component {
  IM_COMPONENT(TextInput)
 public:
  std::string text;
  std::string placeholder;
  size_t maxLength = 32;  // characters, not bytes
  bool password = false;  // shown as one '*' per character
  float fontSize = 28;

  // The text as the screen shows it: a password as one '*' per character.
  std::string Shown() const;
  bool focused() const { return focused_; }
  void Focus();
  void Blur();
  // Typed text, appended while it fits maxLength; control characters are dropped.
  void Insert(std::string_view utf8);
  // Drops the last character (all its UTF-8 bytes).
  void Backspace();
  // The input that has the focus, if it is still there and active.
  static TextInput* Focused();
  // Whether the caret shows at game time t: on for half a second, off for half a second,
  // counted from the focus or the last keystroke.
  bool CaretVisible(double t) const;

  void Update() override;
  void OnDisable() override { Blur(); }
  void Draw(DrawContext& ctx) override;

 private:
  bool focused_ = false;
  double caretStart_ = 0;
};

}  // namespace eng
