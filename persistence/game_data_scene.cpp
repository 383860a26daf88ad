#include "persistence/game_data_scene.h"

#include "platform/game_object.h"
#include "platform/log.h"
#include "platform/world.h"

namespace {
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

const eng::MessageTable* GameDataScene::Messages() const {
  static const eng::MessageTable t{eng::Msg("ShowSystemOld", &GameDataScene::ShowSystemOld),
                                   eng::Msg("HideSystemOld", &GameDataScene::HideSystemOld),
                                   eng::Msg("ShowSystemNew", &GameDataScene::ShowSystemNew),
                                   eng::Msg("HideSystemNew", &GameDataScene::HideSystemNew),
                                   eng::Msg("GoLobby", &GameDataScene::GoLobby)};
  return &t;
}
