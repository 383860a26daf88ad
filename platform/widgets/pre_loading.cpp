#include "platform/widgets/pre_loading.h"

#include "platform/log.h"
#include "platform/scene_objects.h"

namespace eng {

void PreLoading::OnEnable() {
  if (_loading) return;
  _loading = true;
  // The load completes at the end of this frame; the world logs the scene's name then.
  LoadScene(_sceneName);
}

}  // namespace eng
