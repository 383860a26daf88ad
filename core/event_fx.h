#pragma once
namespace eng {
class GameObject;
class World;
}  // namespace eng
class SystemMgr;
// The controller's three effect templates, switched off under layer: [0] the level-up burst,
// [1] gold from a unit, [2] gold from a tap.
void BuildEventFx(eng::World& w, eng::GameObject* layer, SystemMgr* sys);
