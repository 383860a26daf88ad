#pragma once
// The backup scene "GameDataSave": its two panels, the web backup (systemOld) and the cloud
// save (systemNew), slide onto and off the screen; GoLobby returns to the game. The back key
// (Escape) closes a dialog of the stack, else the web backup's confirmation or sheet, else
// the panel showing, else returns to the game: each by pressing the button that does it on
// screen (and waits while an exchange is under way).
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

  void Awake() override;
  void OnBackKey();

  const eng::MessageTable* Messages() const override;
  bool Switchable() const override { return false; }
};
