#pragma once
#include <vector>

#include "platform/component.h"
#include "platform/object_ref.h"

namespace eng {

// The scene's sound list: clip ids set with the scene. Entry 0 is the background music,
// entry 1 the button sound; the rest are addressed by the sound numbers of the scene.
class SoundDataAssetLink : public Component {
  IM_COMPONENT(SoundDataAssetLink)
 public:
  std::vector<int> _soundDataAsset;

  // The list of the current scene, registered when it is created.
  static CompRef<SoundDataAssetLink> _soundDataAssetLink;
  // The registered list, or the one on the scene's object "SoundDataAssetLink"; null (logged)
  // when the scene has none.
  static SoundDataAssetLink* Current();

  void Awake() override { _soundDataAssetLink = this; }
  // Clip id of entry n, or 0 ("no clip", logged) for a number outside the list.
  int Clip(int n) const;
  bool Switchable() const override { return false; }
};

}  // namespace eng
