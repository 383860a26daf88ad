#include "platform/widgets/camera_rig.h"

#include "platform/game_object.h"
#include "platform/log.h"
#include "platform/widgets/camera.h"
#include "platform/world.h"

namespace eng {

void CameraRig::Start() {
  Camera* cam = nullptr;
  for (auto& ch : gameObject()->children())
    if ((cam = ch->GetComponentInChildren<Camera>())) break;
  if (!cam) {
    Log("CameraRig: no camera under " + gameObject()->name);
    return;
  }
  cam->aspect = kAspect;
}

GameObject* BuildCameraRig(World& w) {
  GameObject* rig = w.CreateObject("CameraRig");
  rig->AddComponent<CameraRig>();
  w.CreateObject("Camera", rig)->AddComponent<Camera>();
  return rig;
}

}  // namespace eng
