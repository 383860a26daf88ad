#pragma once
// The mine field's art, drawn by code. Units and the home stand with their feet at (x, y);
// `scale` is screen pixels per field unit (a hero is about two units tall). Animated parts
// follow `t`, seconds of any running clock. Art faces right unless facingLeft.
#include "platform/canvas.h"

constexpr int kHeroArtCount = 9;
constexpr int kMonsterArtCount = 6;

// Heroes are drawn in hero_art.cpp, monsters in monster_art.cpp, the rest in field_art.cpp.

// Nine heroes: miner, knight, viking, dwarf, wizard, ranger, paladin, pirate, dark knight.
// attacking: the "Attack" swing; otherwise the "Walk" cycle.
void DrawHero(eng::Canvas& c, int variant, bool attacking, float t, float x, float y, float scale,
              bool facingLeft);
// Six monsters: slime, goblin, skeleton, bat, golem, mushroom. Idle unless attacking.
void DrawMonster(eng::Canvas& c, int variant, bool attacking, float t, float x, float y, float scale,
                 bool facingLeft);
// The heroes' cabin with its gold pile, about five units wide.
void DrawHome(eng::Canvas& c, float x, float y, float scale, float t);
// Ground of the field filling the rectangle (top-left x, y), seen from an oblique top.
// Drawn clipped to the rectangle; leaves no clip set.
void DrawMineField(eng::Canvas& c, float x, float y, float w, float h, float t);
// Its two layers apart: the still ground, and the glints on its veins that come and go
// (clipped to the rectangle, leaving no clip set).
void DrawMineGround(eng::Canvas& c, float x, float y, float w, float h, float t);
void DrawMineGlints(eng::Canvas& c, float x, float y, float w, float h, float t);

// A heap of coins standing on (x, y), about 1.6 units wide.
void DrawGoldPile(eng::Canvas& c, float x, float y, float scale);
// Coins springing out of (x, y) and sparkles; progress runs from 0 to 1 over the effect.
void DrawGoldBurst(eng::Canvas& c, float x, float y, float scale, float progress);
// Rays, a ring of stars and a rising glow about (x, y); progress 0 to 1.
void DrawLevelupBurst(eng::Canvas& c, float x, float y, float scale, float progress);
