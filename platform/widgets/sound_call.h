#pragma once
#include "platform/component.h"
#include "platform/object_ref.h"
#include "platform/routine.h"
#include "platform/widgets/audio_source.h"

namespace eng {

class SoundDataAssetLink;

// A one-shot sound: the scene holds a switched-off template; users copy it and switch the
// copy on, which plays entry _soundNum of the sound list and then removes the copy.
class SoundCall : public Component {
  IM_COMPONENT(SoundCall)
 public:
  int _soundNum = 0;
  bool _isLoop = false;
  float _volume = 1;
  float _deleay = 0;        // seconds before playing
  float _destroyDelay = 2;  // seconds from playing to removal
  CompRef<AudioSource> _audioSource;
  SoundDataAssetLink* _soundDataAssetLink = nullptr;

  void OnEnable() override { StartRoutine(PlayOnce()); }

 private:
  Routine PlayOnce();
};

}  // namespace eng
