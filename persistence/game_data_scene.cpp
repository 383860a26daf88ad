/*
 * Shows and hides the two backup panels by moving them between x = 0 and kHiddenX; there is no
 * separate open flag, so the position itself is the state. Buttons arrive through the message
 * table, the back key through a handler registered in Awake and removed in OnDestroy.
 */
#include "persistence/game_data_scene.h"

#include "persistence/game_data_web_mgr.h"
#include "platform/game_object.h"
#include "platform/log.h"
#include "platform/scene_objects.h"
#include "platform/world.h"
#include "ui/panel_stack.h"

namespace {
void MoveTo(const eng::ObjRef& panel, float x) {
  if (eng::GameObject* p = panel.get()) p->localPosition = {x, 0, 0};
  else eng::Log("GameDataScene: a panel is missing");
}
// The exact float comparison works because MoveTo and the scene builder write this same constant.
// A panel stopped at any other x counts as in view, a missing one does not.
bool InView(const eng::ObjRef& panel) { return panel && panel->localPosition.x != GameDataScene::kHiddenX; }
}  // namespace

eng::CompRef<GameDataScene> GameDataScene::_gameDataScene;

void GameDataScene::Awake() {
  _gameDataScene = this;
  // The handler keeps a reference that can turn empty instead of a bare this, and does nothing
  // once the component is gone.
  eng::CompRef<GameDataScene> self(this);
  gameObject()->world()->PushBackKeyOwner(gameObject(), [self] {
    if (GameDataScene* scene = self.get()) scene->OnBackKey();
  });
}

void GameDataScene::OnDestroy() {
  // Cleared only while it still points here, so that a newer instance's entry survives the end of
  // an older one.
  if (_gameDataScene.get() == this) _gameDataScene = nullptr;
  gameObject()->world()->PopBackKeyOwner(gameObject());
}

void GameDataScene::OnBackKey() {
  ui::PanelStack& panels = ui::PanelStack::Of(gameObject());
  if (panels.Top() && panels.PressTopClose()) return;  // the message box
  GameDataWebMgr* web = GameDataWebMgr::_gameDataWebMgr.get();
  // The web screens come before the panel that holds them; they also swallow the key while a
  // request is out, which keeps the panel in place.
  if (web && web->OnBackKey(InView(systemOld))) return;
  if (InView(systemOld)) HideSystemOld();
  else if (InView(systemNew)) HideSystemNew();
  else GoLobby();
}

void GameDataScene::ShowSystemOld() { MoveTo(systemOld, 0); }
void GameDataScene::HideSystemOld() { MoveTo(systemOld, kHiddenX); }
void GameDataScene::ShowSystemNew() { MoveTo(systemNew, 0); }
void GameDataScene::HideSystemNew() { MoveTo(systemNew, kHiddenX); }

void GameDataScene::GoLobby() { eng::LoadScene("Main"); }

const eng::MessageTable* GameDataScene::Messages() const {
  static const eng::MessageTable t{eng::Msg("ShowSystemOld", &GameDataScene::ShowSystemOld),
                                   eng::Msg("HideSystemOld", &GameDataScene::HideSystemOld),
                                   eng::Msg("ShowSystemNew", &GameDataScene::ShowSystemNew),
                                   eng::Msg("HideSystemNew", &GameDataScene::HideSystemNew),
                                   eng::Msg("GoLobby", &GameDataScene::GoLobby)};
  return &t;
}
