#pragma once
// Scene content of the rebirth and the achievements in the main scene: their managers,
// their windows and the two round buttons on the field that open them.
namespace eng {
class World;
}

// After the heads-up display (the buttons sit on its field overlay) and before the popups.
void BuildProgression(eng::World& w);
