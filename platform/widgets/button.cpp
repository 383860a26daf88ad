#include "platform/widgets/button.h"

#include "platform/message.h"

namespace eng {

void Button::Click() {
  if (!interactable || !isActiveAndEnabled()) return;
  // Copy: a handler may change the list (or destroy the button's object at frame end).
  auto handlers = onClick;
  for (auto& h : handlers) h();
  SendMessageQuiet(gameObject(), "OnClick");
}

}  // namespace eng
