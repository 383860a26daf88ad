#pragma once
// The look of the holdings panels: rows in their three looks (locked, open, owned), their
// buy buttons, the panel frame, the tab buttons and the field icons. Row painters read the
// row's own state, so every copy of a template row draws its own slot.
#include "platform/object_ref.h"
#include "platform/widgets/image.h"

namespace eng {
class GameObject;
class Label;
}  // namespace eng

namespace holdings {

enum class Picture { Building, Kingdom, Country };

// On a row object (the row's _slotBg): the plank, greyed by the image's colour.
eng::Image::Painter RowBgPainter();
// On a child of a row: the slot's picture in a frame, padlocked while locked.
eng::Image::Painter RowThumbPainter(Picture picture);
// On the row's button: a bevelled button coloured by what the tap would do; the captions
// are language texts for an open and an owned slot.
eng::Image::Painter BuyButtonPainter(int openCaptionId, int ownedCaptionId);
// Puts on a row's button the flag its art reads: whether the purse can pay for the tap now.
// The price label turns dull red while it cannot.
void WatchAffordability(eng::GameObject* button, eng::Label* price);
// One marching hero of a conquered country.
eng::Image::Painter HeroFigurePainter(int variant);

eng::Image::Painter FieldIconPainter(Picture picture, int n);
// The plate under a country flag, under its object's label: one line high, or two when
// the score comes on two lines.
eng::Image::Painter CountPlatePainter();
eng::Image::Painter HelpButtonPainter();
eng::Image::Painter HelpCardPainter();
// A tab-bar button that lights up while its panel is shown.
eng::Image::Painter TabButtonPainter(Picture picture, eng::ObjRef panel);

}  // namespace holdings
