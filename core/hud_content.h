#pragma once
namespace eng {
class World;
}
class SystemMgr;
// The main screen's heads-up display: the top bar, the upgrade panel, the shop, the skill
// button, the popups and the effect templates, wired to the session controller.
void BuildHud(eng::World& w, SystemMgr* sys);
