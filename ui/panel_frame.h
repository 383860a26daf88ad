#pragma once
// The frame of a sliding panel: a wooden body with gold trim and, above it, a title tab
// carrying the title and a round red close button. The close button hides the panel: it
// plays the panel's tween backward, or switches the panel off when it has none.
#include <string>

#include "platform/math.h"
#include "platform/widgets/image.h"

namespace eng {
class GameObject;
class Label;
class World;
}  // namespace eng

namespace ui {

struct PanelFrameLook {
  float bodyTop = 0, bodyBottom = 0;  // the body's edges, in the panel's local y
  float headerW = 340, headerH = 42;  // the title tab
  float titleFont = 26;
};

struct PanelFrame {
  eng::GameObject* header = nullptr;  // "Header", the title tab
  eng::Label* title = nullptr;        // "Label_Title" on the tab
  eng::GameObject* close = nullptr;   // the close button, named by the caller
  eng::GameObject* body = nullptr;    // "Body"
};

// Adds the frame's objects to `panel` (header first, then the body, so that content added
// afterwards lies on the body). The title is plain text; a caller showing a language text
// puts its text component on frame.title's object.
PanelFrame AddPanelFrame(eng::World& w, eng::GameObject* panel, const std::string& closeName,
                         const std::string& title, const PanelFrameLook& look);

// The frame of a tall panel over the field and the upgrades (the mailbox, the mini game):
// the body from 380 to -430 and a wide title tab showing language text titleId, fitted,
// under the name titleName.
PanelFrame AddTallPanelFrame(eng::World& w, eng::GameObject* panel, const std::string& closeName,
                             const std::string& titleName, int titleId);

eng::Image::Painter PanelBodyPainter();
eng::Image::Painter HeaderTabPainter();
eng::Image::Painter CloseButtonPainter();

}  // namespace ui
