#include "persistence/game_data_scene.h"

#include <string>

#include "platform/game_object.h"
#include "platform/log.h"
#include "platform/world.h"
#include "ui/panel_stack.h"

namespace {
// What the back key closes before the scene's two panels, top first: the web backup's
// confirmation and its two sheets, each by its own button. While the loading panel shows
// an exchange is under way, and the key waits for it.
struct Closer {
  const char* panel;
  const char* button;  // null: the key does nothing while the panel shows
};
constexpr Closer kClosers[] = {
    {"Panel_Loading", nullptr},
    {"Panel_ReadHeaderInfo", "Bn_CancelReadData"},
    {"Panel_DataSave", "Bn_HidePanelDataSave"},
    {"Panel_DataLoad", "Bn_HidePanelDataLoad"},
};

void MoveTo(const eng::ObjRef& panel, float x) {
  if (eng::GameObject* p = panel.get()) p->localPosition = {x, 0, 0};
  else eng::Log("GameDataScene: a panel is missing");
}
}  // namespace

void GameDataScene::ShowSystemOld() { MoveTo(systemOld, 0); }
void GameDataScene::HideSystemOld() { MoveTo(systemOld, kHiddenX); }
void GameDataScene::ShowSystemNew() { MoveTo(systemNew, 0); }
void GameDataScene::HideSystemNew() { MoveTo(systemNew, kHiddenX); }

void GameDataScene::GoLobby() { eng::W().LoadScene("Main"); }

void GameDataScene::Awake() {
  eng::CompRef<GameDataScene> self(this);
  eng::W().SetBackKeyHandler([self] {
    if (ui::PanelStack::PressTopClose()) return;
    if (GameDataScene* s = self.get()) s->OnBackKey();
  });
}

void GameDataScene::OnBackKey() {
  for (const Closer& c : kClosers) {
    const eng::GameObject* panel = eng::W().Find(c.panel);
    if (!panel || !panel->activeInHierarchy()) continue;
    if (c.button && !eng::W().ClickButton(eng::W().Find(c.button)))
      eng::Log(std::string("GameDataScene: no button ") + c.button);
    return;
  }
  const auto shown = [](const eng::ObjRef& panel) { return panel && panel->localPosition.x == 0; };
  const char* button = shown(systemOld) ? "Bn_HideSystemOld" : shown(systemNew) ? "Bn_HideSystemNew" : "Bn_GoLobby";
  if (!eng::W().ClickButton(eng::W().Find(button))) eng::Log(std::string("GameDataScene: no button ") + button);
}

const eng::MessageTable* GameDataScene::Messages() const {
  static const eng::MessageTable t{eng::Msg("ShowSystemOld", &GameDataScene::ShowSystemOld),
                                   eng::Msg("HideSystemOld", &GameDataScene::HideSystemOld),
                                   eng::Msg("ShowSystemNew", &GameDataScene::ShowSystemNew),
                                   eng::Msg("HideSystemNew", &GameDataScene::HideSystemNew),
                                   eng::Msg("GoLobby", &GameDataScene::GoLobby)};
  return &t;
}
