#pragma once
// The parts of the main screen's heads-up display, built in this order by BuildHud.
namespace eng {
class World;
}
class SystemMgr;

void BuildTopBar(eng::World& w);
void BuildFieldOverlay(eng::World& w, SystemMgr* sys);
void BuildUpgradePanel(eng::World& w, SystemMgr* sys);
void BuildShopPanel(eng::World& w, SystemMgr* sys);
void BuildTabBar(eng::World& w);
