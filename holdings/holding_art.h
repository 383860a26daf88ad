#pragma once
// Icons of the holdings panels, drawn by code. Each is centred on (x, y) and fills a square
// box of side `size` pixels.
#include "platform/canvas.h"

constexpr int kBuildingArtCount = 7;
constexpr int kKingdomArtCount = 7;
constexpr int kCountryArtCount = 5;

// Tent, hut, forge, tavern, bank, tower, castle.
void DrawBuildingIcon(eng::Canvas& c, int n, float x, float y, float size);
// Shield emblems: crown, sun, moon, tree, star, mountain, tower.
void DrawKingdomIcon(eng::Canvas& c, int n, float x, float y, float size);
// Islands under a banner: meadow, desert, snow, volcano, crystal.
void DrawCountryIcon(eng::Canvas& c, int n, float x, float y, float size);
// A small marching soldier with a pennant for the conquest rows; variant 0..8 picks colours,
// t (seconds) the moment of its march, kHeroStridesPerSecond strides a second.
inline constexpr float kHeroStridesPerSecond = 1.6f;
void DrawHeroFigure(eng::Canvas& c, int variant, float x, float y, float size, float t);
