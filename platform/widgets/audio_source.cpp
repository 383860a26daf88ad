#include "platform/widgets/audio_source.h"

#include "platform/audio.h"
#include "platform/world.h"

namespace eng {

void AudioSource::Play() {
  if (!World::HasCurrent()) return;
  auto& audio = Audio();
  if (voice_ && audio.IsPlaying(voice_)) audio.Stop(voice_);
  voice_ = audio.Play(clip, volume, loop);
}

void AudioSource::Stop() {
  if (voice_ && World::HasCurrent()) Audio().Stop(voice_);
  voice_ = 0;
}

bool AudioSource::isPlaying() const {
  return voice_ && World::HasCurrent() && Audio().IsPlaying(voice_);
}

}  // namespace eng
