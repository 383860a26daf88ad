#include "core/hud_content.h"

#include "core/hud_panels.h"

void BuildHud(eng::World& w, SystemMgr* sys) {
  BuildTopBar(w);
  BuildFieldOverlay(w, sys);
  BuildUpgradePanel(w, sys);
  BuildShopPanel(w, sys);
  BuildTabBar(w);
}
