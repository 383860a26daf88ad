#pragma once
// The look of the mini game's panel, in the wood-and-gold style of the interface. The hero,
// the monsters and the ground are the field's own art, handed in by the scene (this folder
// does not draw them itself).
#include <cstdint>

#include "platform/canvas.h"
#include "platform/widgets/image.h"

namespace minigame {

// A figure standing with its feet at (x, y); `scale` is pixels per figure unit (a hero is
// about two units tall); art faces right unless facingLeft.
using FigureFn = void (*)(eng::Canvas&, int variant, bool attacking, float t, float x, float y, float scale,
                          bool facingLeft);
// Ground filling the rectangle (top-left x, y, size w, h); t seconds of a running clock.
using GroundFn = void (*)(eng::Canvas&, float x, float y, float w, float h, float t);

// Two crossed swords, in the form of the interface's icons (centre, radius, alpha).
void MiniGameGlyph(eng::Canvas& c, float cx, float cy, float r, float alpha = 1);

// The arena: the ground in a sunken frame.
eng::Image::Painter ArenaPainter(GroundFn ground);
// What moves on the arena's ground by itself, and the shade of its edges over that: drawn
// apart from the arena's still picture, which then stays the same from frame to frame.
eng::Image::Painter ArenaGlintPainter(GroundFn glints);
// The figure of its object, feet at the bottom of the box, facing the way the object's
// scale turns it. The hero swings while its animator plays `attackState`.
eng::Image::Painter FigurePainter(FigureFn figure, int variant, const char* attackState = nullptr);
// A monster: which one follows the side it comes from (its mirroring).
eng::Image::Painter MonsterPainter(FigureFn figure, int fromLeft, int fromRight);
// A puff of dust and stars that spreads over its object's FxLife.
eng::Image::Painter PuffPainter();
// A small plate behind a label, and the reward card.
eng::Image::Painter PlatePainter();
eng::Image::Painter CardPainter();
// The new-best ribbon.
eng::Image::Painter RibbonPainter();
// A big turn button with an arrow pointing left (or right).
eng::Image::Painter TurnButtonPainter(bool right);

}  // namespace minigame
