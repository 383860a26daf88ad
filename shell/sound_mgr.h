#pragma once
// The master sound switch of the options panel, kept in the store as 1 (on) or 0 (off).
#include "platform/component.h"
#include "platform/message.h"
#include "platform/object_ref.h"

class SoundMgr : public eng::Component {
  IM_COMPONENT(SoundMgr)
 public:
  float _soundVolume = 1;
  eng::ObjRef _checkMarkSound;

  void Awake() override;
  void Start() override;
  void VolumeChange();
  void VolumeCheck();

  const eng::MessageTable* Messages() const override {
    static const eng::MessageTable t{eng::Msg("VolumeChange", &SoundMgr::VolumeChange),
                                     eng::Msg("VolumeCheck", &SoundMgr::VolumeCheck)};
    return &t;
  }
  bool Switchable() const override { return false; }

 private:
  void ShowCheckMark(bool on);
};
