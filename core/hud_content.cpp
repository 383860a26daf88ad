#include "core/hud_content.h"

#include "core/hud_panels.h"
#include "core/system_mgr_view.h"
#include "platform/game_object.h"
#include "platform/scene_objects.h"

void BuildHud(eng::World& w, SystemMgr* sys) {
  BuildTopBar(w);
  BuildFieldOverlay(w, sys);
  BuildUpgradePanel(w, sys);
  BuildShopPanel(w, sys);
  BuildTabBar(w);
  // The controller's labels, found once the whole screen exists.
  eng::CreateObject(w, "SystemMgrView")->AddComponent<SystemMgrView>();
}
