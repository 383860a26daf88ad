/*
 * Polls the panel stack each frame and moves the object only when the answer flips, between
 * `parked` and `home_`.
 */
#include "ui/hide_under_panels.h"

#include "platform/game_object.h"
#include "ui/panel_stack.h"

namespace ui {

void HideUnderPanels::Start() { home_ = gameObject()->localPosition; }

void HideUnderPanels::Update() {
  const bool open = PanelStack::Of(gameObject()).AnyOpen();
  if (open == hidden_) return;
  hidden_ = open;
  gameObject()->localPosition = open ? parked : home_;
}

}  // namespace ui
