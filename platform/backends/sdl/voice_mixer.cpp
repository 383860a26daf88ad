/*
 * Mixes playing clips into 16-bit stereo. A clip takes a free slot in a fixed array, and a slot is
 * free exactly while its samples pointer is null, so stopping a voice means resetting its slot.
 * Mix moves each voice's position on, adds the samples into a float buffer and clamps only the
 * total.
 */
#include "platform/backends/sdl/voice_mixer.h"

#include <algorithm>
#include <cmath>

namespace eng {

int VoiceMixer::Play(const std::vector<int16_t>* samples, float volume, bool loop) {
  if (!samples || samples->size() < 2) return 0;
  for (Voice& v : voices_)
    if (!v.samples) {
      // Ids count up from 1, so 0 can mean no voice.
      v = Voice{samples, 0, volume, loop, ++next_};
      return v.id;
    }
  return 0;
}

VoiceMixer::Voice* VoiceMixer::Find(int voice) {
  if (voice <= 0) return nullptr;
  for (Voice& v : voices_)
    if (v.samples && v.id == voice) return &v;
  return nullptr;
}

void VoiceMixer::Stop(int voice) {
  if (Voice* v = Find(voice)) *v = Voice{};
}

bool VoiceMixer::IsPlaying(int voice) const { return const_cast<VoiceMixer*>(this)->Find(voice) != nullptr; }

void VoiceMixer::SetVolume(int voice, float volume) {
  if (Voice* v = Find(voice)) v->volume = volume;
}

void VoiceMixer::Mix(int16_t* out, size_t frames) {
  const size_t n = frames * 2;
  sum_.assign(n, 0.0f);
  for (Voice& v : voices_) {
    if (!v.samples) continue;
    const std::vector<int16_t>& s = *v.samples;
    const float gain = v.volume * master_;
    for (size_t i = 0; i < n; ++i) {
      if (v.at >= s.size()) {
        if (!v.loop) {
          v = Voice{};
          break;
        }
        v.at = 0;
      }
      sum_[i] += static_cast<float>(s[v.at++]) * gain;
    }
  }
  // Two samples of 30000 at full gain come out as 32767 instead of wrapping.
  for (size_t i = 0; i < n; ++i) out[i] = static_cast<int16_t>(std::clamp(std::lround(sum_[i]), -32768L, 32767L));
}

}  // namespace eng
