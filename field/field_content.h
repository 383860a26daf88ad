#pragma once
namespace eng {
class World;
}

// The mine field of the main scene: the ground view "MineField" with the "Home" cabin, the
// monster templates under "Unit_Monster_Group" and the hero templates under
// "Unit_Hero_Group" (inactive, their UnitMove switched off until a unit is spawned).
void BuildField(eng::World& w);
