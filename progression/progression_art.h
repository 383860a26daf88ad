#pragma once
// The look of the rebirth and achievements panels, in the wood-and-gold style of the rest
// of the interface (ui/hud_art.h). Painters read the state of their own object (colour,
// button, children), so copies of a template row each draw their own slot.
#include <functional>

#include "platform/object_ref.h"
#include "platform/widgets/image.h"
#include "ui/hud_parts.h"

namespace progression {

// Icons, in the form of the interface's icons (centre, radius, alpha).
void RebirthGlyph(eng::Canvas& c, float cx, float cy, float r, float alpha = 1);
void BuildingGlyph(eng::Canvas& c, float cx, float cy, float r, float alpha = 1);
void CrownGlyph(eng::Canvas& c, float cx, float cy, float r, float alpha = 1);
void TrophyGlyph(eng::Canvas& c, float cx, float cy, float r, float alpha = 1);

// A window of the main screen: the wooden frame with a title band of height `bandH`.
eng::Image::Painter WindowPainter(float bandH);
eng::Image::Painter CloseButtonPainter();
// A round button of the field with its icon; `attention` puts a red dot on it.
eng::Image::Painter RoundOpenerPainter(hud::IconFn icon, uint32_t face, std::function<bool()> attention);
// A dark sunken box; with `slots`, a grid of empty badge places (columns, rows, step).
eng::Image::Painter InsetPainter(int columns = 0, int rows = 0, float step = 0);
// One rebirth badge.
eng::Image::Painter BadgePainter();
// A card of bonus text; the next bonus is trimmed in green.
eng::Image::Painter InfoCardPainter(bool next);
// A big button whose face is the image's colour (the scene sets the look); with `glow` it
// shines while it can be pressed.
eng::Image::Painter FaceButtonPainter(bool glow);
// A small downward arrow between two cards.
eng::Image::Painter ChevronPainter();
// A dialog's veil over the whole screen, and its card.
eng::Image::Painter VeilPainter();
eng::Image::Painter DialogCardPainter();
// An achievement slot: its image colour is its look (0.4 not completed, 1 ready, 0.7 claimed).
eng::Image::Painter AchieveSlotPainter();
// The picture of a slot's group (by the slot's name, "AchieveA3"), greyed with the slot
// and ticked once claimed.
eng::Image::Painter SlotThumbPainter();
// The pulsing mark of a reward that can be claimed.
eng::Image::Painter ReadyMarkPainter();
// A tab of the achievements panel, lit while `highlight` is shown.
eng::Image::Painter GroupTabPainter(eng::ObjRef highlight, hud::IconFn icon, std::function<bool()> attention);

}  // namespace progression
