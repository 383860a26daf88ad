#pragma once
#include "platform/component.h"

namespace eng {

// Plays one clip of the world's audio output; stops when its object goes away.
class AudioSource : public Component {
  IM_COMPONENT(AudioSource)
 public:
  int clip = 0;
  bool loop = false;
  float volume = 1;
  void Play();
  void Stop();
  bool isPlaying() const;
  void OnDisable() override { Stop(); }
  void OnDestroy() override { Stop(); }
  int voice() const { return voice_; }

 private:
  int voice_ = 0;
};

}  // namespace eng
