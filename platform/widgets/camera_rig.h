#pragma once
#include "platform/component.h"

namespace eng {

class GameObject;
class World;

// The rig every scene carries: when it starts, the camera among its children gets the
// game's fixed portrait aspect (9 : 16) whatever the shape of the screen; the front end
// letterboxes the picture to it.
class CameraRig : public Component {
  IM_COMPONENT(CameraRig)
 public:
  static constexpr float kAspect = 0.5625f;
  void Start() override;
  bool Switchable() const override { return false; }
};

// "CameraRig" with its "Camera", as every scene of the game carries them.
GameObject* BuildCameraRig(World& w);

}  // namespace eng
