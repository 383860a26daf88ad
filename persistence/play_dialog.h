#pragma once
// The look shared by the play services' screens: a veil over the screen with a wooden card,
// buttons with a caption from the language table, and text in the play services' own texts.
#include <cstdint>
#include <string>

#include "platform/math.h"

namespace eng {
class GameObject;
class World;
}  // namespace eng

namespace play {

struct Dialog {
  eng::GameObject* panel = nullptr;  // "Panel_<name>", the veil; registered on the panel stack
  eng::GameObject* card = nullptr;   // "Card"
  eng::GameObject* close = nullptr;  // the round close button on the card's corner
};
// Built closed; the back key and the close button close it. With no close name there is no
// close button, and the caller registers the panel with the button the back key presses.
Dialog BuildDialog(eng::World& w, const std::string& panelName, eng::Vec2 card, const std::string& closeName);

// A button with a caption: textId > 0 a language-table id, else playText (a play text name).
eng::GameObject* DialogButton(eng::World& w, const std::string& name, eng::GameObject* parent, eng::Vec3 pos,
                              eng::Vec2 size, uint32_t face, int textId, const char* playText = nullptr);
// A label showing a play text, kept in the loaded language.
eng::GameObject* PlayCaption(eng::World& w, const std::string& name, eng::GameObject* parent, eng::Vec3 pos,
                             eng::Vec2 size, float font, uint32_t colour, const char* playText);

inline constexpr uint32_t kGreen = 0x3aa04a, kRed = 0xc83a2a, kBrown = 0x7a5230, kBlue = 0x3a7bd5;

}  // namespace play
