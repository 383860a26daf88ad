#pragma once
namespace eng {
class World;
}
class SystemMgr;
// The main screen's heads-up display: the top bar, the overlays of the mine field with the
// skill button, the upgrade panel, the shop and the tab bar, wired to the session controller
// (its level-up buttons and in-game labels are set here; SystemMgrView shows the rest).
void BuildHud(eng::World& w, SystemMgr* sys);
