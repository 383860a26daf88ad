#pragma once
namespace eng {
class World;
}

// Main scene, only when the game is started with --cheats: the developer panel "Panel_Cheat"
// with the "CheatMgr" object, a button per operation (Bn_CheatAddGold, Bn_CheatAddRuby,
// Bn_CheatMaxUserLevel, Bn_CheatMaxLevel) and Bn_CheatReload, which loads "Main" again so
// that what the store-only operations wrote shows.
void BuildCheatPanel(eng::World& w);
