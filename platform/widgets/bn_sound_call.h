#pragma once
#include "platform/component.h"
#include "platform/message.h"
#include "platform/object_ref.h"
#include "platform/widgets/audio_source.h"

namespace eng {

// A button that plays entry _soundNum of the sound list on each tap (a tap during playback
// restarts the clip).
class BN_SoundCall : public Component {
  IM_COMPONENT(BN_SoundCall)
 public:
  int _soundNum = 0;
  CompRef<AudioSource> _audioSource;

  void Start() override;
  void OnClick();

  const MessageTable* Messages() const override {
    static const MessageTable t{Msg("OnClick", &BN_SoundCall::OnClick)};
    return &t;
  }

 private:
  AudioSource* EnsureSource();
};

}  // namespace eng
