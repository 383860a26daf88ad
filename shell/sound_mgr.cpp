#include "shell/sound_mgr.h"

#include "core/number_text.h"
#include "core/save_keys.h"
#include "platform/audio.h"
#include "platform/game_object.h"
#include "platform/log.h"
#include "platform/pref_store.h"
#include "platform/scene_objects.h"

void SoundMgr::Awake() {
  if (!eng::Prefs().HasKey(keys::kSoundVolume)) eng::Prefs().SetFloat(keys::kSoundVolume, 1);
}

void SoundMgr::Start() {
  // Only 0 and 1 are ever written; inf, NaN or a negative volume is damage and sounds as new.
  _soundVolume = keys::ReadFloat(eng::Prefs(), keys::kSoundVolume, 1.0f);
  eng::Log("Sound Volume is " + FloatText(_soundVolume));
  _checkMarkSound = eng::FindObject("CheckMarkSound");
  if (!_checkMarkSound) eng::Log("CheckMarkSound is missing in this scene");
  // Any other stored value leaves the mark as the scene has it.
  if (_soundVolume == 1) ShowCheckMark(true);
  else if (_soundVolume == 0) ShowCheckMark(false);
  VolumeCheck();
}

void SoundMgr::VolumeChange() {
  if (_soundVolume == 1) {
    _soundVolume = 0;
    ShowCheckMark(false);
  } else if (_soundVolume == 0) {
    _soundVolume = 1;
    ShowCheckMark(true);
  }
  VolumeCheck();
  eng::Prefs().SetFloat(keys::kSoundVolume, _soundVolume);
}

void SoundMgr::VolumeCheck() { eng::Audio().SetMasterVolume(_soundVolume); }

void SoundMgr::ShowCheckMark(bool on) {
  if (eng::GameObject* mark = _checkMarkSound.get()) mark->SetActive(on);
}
