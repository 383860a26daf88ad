/*
 * Turns entry numbers into the scene's clip ids, with a logged 0 for those outside the list.
 */
#include "platform/widgets/sound_data_asset_link.h"

#include <string>

#include "platform/game_object.h"
#include "platform/log.h"
#include "platform/scene_objects.h"

namespace eng {

CompRef<SoundDataAssetLink> SoundDataAssetLink::_soundDataAssetLink;

SoundDataAssetLink* SoundDataAssetLink::Current() {
  if (SoundDataAssetLink* link = _soundDataAssetLink.get()) return link;
  // Covers calls made before Awake has registered the list; what is found here is not stored.
  if (GameObject* obj = FindObject("SoundDataAssetLink"))
    if (auto* link = obj->GetComponent<SoundDataAssetLink>()) return link;
  Log("SoundDataAssetLink is missing in this scene");
  return nullptr;
}

int SoundDataAssetLink::Clip(int n) const {
  if (n < 0 || n >= static_cast<int>(_soundDataAsset.size())) {
    Log("SoundDataAssetLink has no sound " + std::to_string(n));
    return 0;
  }
  return _soundDataAsset[n];
}

}  // namespace eng
