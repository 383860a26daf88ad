/*
 * Holds one voice at a time, with 0 for none: Play stops a voice still sounding before it starts
 * another.
 */
#include "platform/widgets/audio_source.h"

#include "platform/audio.h"
#include "platform/scene_objects.h"

namespace eng {

void AudioSource::Play() {
  if (!HasWorld()) return;
  auto& audio = Audio();
  if (voice_ && audio.IsPlaying(voice_)) audio.Stop(voice_);
  voice_ = audio.Play(clip, volume, loop);
}

void AudioSource::Stop() {
  if (voice_ && HasWorld()) Audio().Stop(voice_);
  // Cleared even without a world, so repeated stops are harmless.
  voice_ = 0;
}

bool AudioSource::isPlaying() const {
  return voice_ && HasWorld() && Audio().IsPlaying(voice_);
}

}  // namespace eng
