#pragma once
#include <string>

#include "platform/component.h"
#include "platform/message.h"
#include "platform/object_ref.h"
#include "platform/routine.h"
#include "platform/widgets/label.h"

namespace eng {

// Shows a text one character at a time, starting from an empty label.
class TypeWriterEffect : public Component {
  IM_COMPONENT(TypeWriterEffect)
 public:
  CompRef<Label> uiText;
  float delay = 0.02f;  // seconds per character
  std::string currentText;

  // n characters take (n + 1) x delay (when frames come faster than the delay; otherwise a
  // frame shows several more). Characters are UTF-8 code points, so a Korean or Japanese
  // line never shows half a character. A new text stops the one still being typed,
  // so that two texts never take turns on the label.
  Routine ShowText(std::string fullText);

  const MessageTable* Messages() const override {
    static const MessageTable t{Msg("ShowText", &TypeWriterEffect::ShowText)};
    return &t;
  }

 private:
  unsigned shown_ = 0;  // counts the texts started; a routine whose text is not the last one ends
};

}  // namespace eng
