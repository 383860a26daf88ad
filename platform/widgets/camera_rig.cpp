/*
 * Builds the rig with its camera as a child and, when the rig starts, writes the fixed aspect into
 * the camera found below it.
 */
#include "platform/widgets/camera_rig.h"

#include "platform/game_object.h"
#include "platform/log.h"
#include "platform/widgets/camera.h"
#include "platform/scene_objects.h"

namespace eng {

void CameraRig::Start() {
  Camera* cam = nullptr;
  // The first child with a camera wins; later ones keep their own aspect.
  for (auto& ch : gameObject()->children())
    if ((cam = ch->GetComponentInChildren<Camera>())) break;
  if (!cam) {
    Log("CameraRig: no camera under " + gameObject()->name);
    return;
  }
  cam->aspect = kAspect;
}

GameObject* BuildCameraRig(World& w) {
  GameObject* rig = eng::CreateObject(w, "CameraRig");
  rig->AddComponent<CameraRig>();
  eng::CreateObject(w, "Camera", rig)->AddComponent<Camera>();
  return rig;
}

}  // namespace eng
