#include "platform/widgets/bn_sound_call.h"

#include "platform/game_object.h"
#include "platform/widgets/sound_data_asset_link.h"

namespace eng {

void BN_SoundCall::Start() { EnsureSource(); }

// A tap in the button's very first frame arrives before its start.
AudioSource* BN_SoundCall::EnsureSource() {
  if (!_audioSource) _audioSource = gameObject()->AddComponent<AudioSource>();
  return _audioSource.get();
}

void BN_SoundCall::OnClick() {
  AudioSource* source = EnsureSource();
  SoundDataAssetLink* list = SoundDataAssetLink::Current();
  if (!source || !list) return;
  source->clip = list->Clip(_soundNum);
  source->Play();
}

}  // namespace eng
