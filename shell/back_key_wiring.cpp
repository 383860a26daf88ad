#include "shell/back_key_wiring.h"

#include "platform/game_object.h"
#include "platform/message.h"
#include "platform/object_ref.h"
#include "platform/widgets/button.h"
#include "platform/world.h"
#include "shell/back_key_mgr.h"
#include "ui/panel_stack.h"

namespace shell {
namespace {

struct PanelButtons {
  const char* opener;  // shows the panel (a tab may also hide it again)
  const char* panel;
  const char* setter;  // the state while the panel is open
  const char* closer;  // what the back key presses in that state
  const char* under;   // the state the closer returns to
  eng::ObjRef BackKeyMgr::*field;
};

constexpr PanelButtons kPanels[] = {
    {"Bn_OpenBuildingPanel", "Panel_Building", "GameStateChangeBuilding", "Bn_CloseBuildingPanel",
     "GameStateChangeMain", &BackKeyMgr::_buildingBk},
    {"Bn_OpenKingdomPanel", "Panel_Kingdom", "GameStateChangeKingdom", "Bn_CloseKingdomPanel",
     "GameStateChangeMain", &BackKeyMgr::_kingdomBk},
    {"Bn_OpenAchievePanel", "Panel_Achieve", "GameStateChangeAchieve", "Bn_CloseAchievePanel",
     "GameStateChangeMain", &BackKeyMgr::_achieveBk},
    {"Bn_OpenRebirthPanel", "Panel_Rebirth", "GameStateChangeRebirth", "Bn_CloseRebirthPanel",
     "GameStateChangeMain", &BackKeyMgr::_rebirthBk},
    // The confirmation lies over the rebirth panel; the rebirth manager sets its state.
    {nullptr, "Panel_RebirthMessage", nullptr, "Bn_CloseRebirthMessagePanel", "GameStateChangeRebirth",
     &BackKeyMgr::_rebirthGoBk},
    // Purchases close the shop by pressing its close button: that returns to Main too.
    {"Bn_OpenShop", "Panel_Shop", "GameStateChangeShop", "Bn_ShopClose", "GameStateChangeMain",
     &BackKeyMgr::_shopBk},
    {"Bn_OpenOptionPanel", "Panel_Option", "GameStateChangeOption", "Bn_CloseOptionPanel", "GameStateChangeMain",
     &BackKeyMgr::_optionBk},
    {"Bn_CallQuitPanel", "Panel_Quit", "GameStateChangeQuit", "Bn_CloseQuitPanel", "GameStateChangeMain",
     &BackKeyMgr::_quitBk},
    {"Bn_OpenConquestPanel", "Panel_Conquest", "GameStateChangeConquest", "Bn_CloseConquestPanel",
     "GameStateChangeMain", &BackKeyMgr::_conquestBk},
    {"Bn_OpenPostPanel", "Panel_Post", "GameStateChangePost", "Bn_ClosePostPanel", "GameStateChangeMain",
     &BackKeyMgr::_postBk},
};

eng::Button* ButtonNamed(eng::World& w, const char* name) {
  eng::GameObject* o = name ? w.Find(name) : nullptr;
  return o ? o->GetComponent<eng::Button>() : nullptr;
}

// Runs after the button's own handlers (all of them show and hide through the stack at
// once), so the state follows what the tap did: a tab pressed on its open panel closes it.
void SetStateAfter(eng::Button* button, eng::GameObject* mgr, eng::GameObject* panel, const char* open,
                   const char* closed) {
  eng::ObjRef target = mgr, shown = panel;
  button->onClick.push_back([target, shown, open, closed] {
    eng::SendMessage(target.get(), ui::PanelStack::IsOpen(shown.get()) ? open : closed);
  });
}

}  // namespace

void BuildBackKeyMgr(eng::World& w) {
  eng::GameObject* obj = w.CreateObject("BackKeyMgr");
  auto* mgr = obj->AddComponent<BackKeyMgr>();
  mgr->_bnCallQuitPanel = w.Find("Bn_CallQuitPanel");
  for (const PanelButtons& p : kPanels) {
    eng::GameObject* panel = w.Find(p.panel);
    eng::Button* closer = ButtonNamed(w, p.closer);
    if (!panel || !closer) continue;  // not part of this scene (yet)
    mgr->*p.field = closer->gameObject();
    SetStateAfter(closer, obj, panel, p.under, p.under);
    if (eng::Button* opener = ButtonNamed(w, p.opener)) SetStateAfter(opener, obj, panel, p.setter, p.under);
  }
  // The upgrade tab closes whatever is open, and so does the mini game's opener: its panel
  // has no state of its own (the key reaches its close button through the panel stack, and
  // does nothing during a bout, when that button is hidden).
  for (const char* closesAll : {"Bn_TabUpgrade", "Bn_OpenMiniGamePanel"})
    if (eng::Button* b = ButtonNamed(w, closesAll))
      b->onClick.push_back([target = eng::ObjRef(obj)] { eng::SendMessage(target.get(), "GameStateChangeMain"); });
}

}  // namespace shell
