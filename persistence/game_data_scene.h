#pragma once
// The backup scene "GameDataSave": its two panels, the web backup (systemOld) and the cloud
// save (systemNew), slide onto and off the screen; GoLobby returns to the game. The back key
// closes what is on top, one step at a time, and on the bare screen returns to the game.
#include "platform/component.h"
#include "platform/message.h"
#include "platform/object_ref.h"

class GameDataScene : public eng::Component {
  IM_COMPONENT(GameDataScene)
 public:
  static constexpr float kHiddenX = -2300;  // off the left edge

  // Set with the scene.
  eng::ObjRef systemOld;
  eng::ObjRef systemNew;

  void ShowSystemOld();
  void HideSystemOld();
  void ShowSystemNew();
  void HideSystemNew();
  // Back to the game, whose managers read the store afresh.
  void GoLobby();
  void OnBackKey();

  static eng::CompRef<GameDataScene> _gameDataScene;
  void Awake() override;
  void OnDestroy() override;

  const eng::MessageTable* Messages() const override;
  bool Switchable() const override { return false; }
};
