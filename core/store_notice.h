#pragma once
// The player's notice that progress is not saved yet: while the store holds writes it
// could not make (another program holds the save file, the disk is full), the child
// object Label_StoreNotice is shown. The store is asked to try them again once a second,
// so that the notice goes soon after the file can be written again, even when the game
// writes nothing new meanwhile.
#include "platform/component.h"

namespace eng {
class World;
class GameObject;
}  // namespace eng

class StoreNotice : public eng::Component {
  IM_COMPONENT(StoreNotice)
 public:
  static constexpr const char* kObjectName = "StoreNotice";
  static constexpr const char* kLabelName = "Label_StoreNotice";
  static constexpr float kRetrySeconds = 1.0f;

  // The notice object with its label line, centred at localY under parent (hidden).
  static StoreNotice* Build(eng::World& w, eng::GameObject* parent, float localY);

  void Start() override;
  void Update() override;

 private:
  void Show(bool on);
  float sinceRetry_ = 0;
};
