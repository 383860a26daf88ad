/*
 * One routine sets up the audio source, waits, plays, waits again and destroys the object.
 */
#include "platform/widgets/sound_call.h"

#include "platform/game_object.h"
#include "platform/scene_objects.h"
#include "platform/widgets/sound_data_asset_link.h"

namespace eng {

Routine SoundCall::PlayOnce() {
  _audioSource = gameObject()->GetComponent<AudioSource>();
  if (!_audioSource) _audioSource = gameObject()->AddComponent<AudioSource>();
  _soundDataAssetLink = SoundDataAssetLink::Current();
  AudioSource* source = _audioSource.get();
  source->loop = _isLoop;
  source->volume = _volume;
  // Without a sound list the clip is 0, and the object is still removed on time.
  source->clip = _soundDataAssetLink ? _soundDataAssetLink->Clip(_soundNum) : 0;
  // No delay plays in this very frame rather than the next.
  if (_deleay > 0) co_await WaitSeconds{_deleay};
  // Looked up again, as the source may have gone during the wait.
  if (AudioSource* s = _audioSource.get()) s->Play();
  co_await WaitSeconds{_destroyDelay};
  DestroyObject(gameObject());
}

}  // namespace eng
