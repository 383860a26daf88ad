#include "platform/backends/sdl/mixer_audio.h"

#include <SDL.h>

#include <functional>
#include <memory>

#include "platform/backends/sdl/voice_mixer.h"
#include "platform/log.h"

namespace eng {
namespace {

// The device's thread pulls the mix; every change from the game holds the device's lock.
class MixerAudio : public AudioOut {
 public:
  ~MixerAudio() override {
    if (device_) SDL_CloseAudioDevice(device_);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }

  bool Open() {
    SDL_AudioSpec want{};
    want.freq = 44100;
    want.format = AUDIO_S16SYS;
    want.channels = 2;
    want.samples = 1024;
    want.callback = [](void* self, Uint8* stream, int len) {
      static_cast<MixerAudio*>(self)->mixer_.Mix(reinterpret_cast<int16_t*>(stream),
                                                 static_cast<size_t>(len) / (2 * sizeof(int16_t)));
    };
    want.userdata = this;
    // The format asked for is the format given: SDL converts for the device if it must.
    device_ = SDL_OpenAudioDevice(nullptr, 0, &want, nullptr, 0);
    if (device_ == 0) return false;
    SDL_PauseAudioDevice(device_, 0);
    return true;
  }

  int AddClip(std::vector<int16_t> samples) override {
    auto clip = std::make_unique<Clip>();
    clip->data = std::move(samples);
    clips_.push_back(std::move(clip));
    return static_cast<int>(clips_.size());
  }
  int AddClipMadeOnPlay(size_t, std::function<std::vector<int16_t>()> make) override {
    auto clip = std::make_unique<Clip>();
    clip->make = std::move(make);
    clips_.push_back(std::move(clip));
    return static_cast<int>(clips_.size());
  }
  int Play(int clip, float volume, bool loop) override {
    if (clip <= 0 || clip > static_cast<int>(clips_.size())) return 0;
    NotePlay(clip);
    Clip& c = *clips_[clip - 1];
    if (c.make) {  // the device's thread never sees a clip before it is made
      c.data = c.make();
      c.make = nullptr;
    }
    Locked lock(device_);
    return mixer_.Play(&c.data, volume, loop);  // 0: every voice busy, this one sound is skipped
  }
  void Stop(int voice) override {
    Locked lock(device_);
    mixer_.Stop(voice);
  }
  bool IsPlaying(int voice) override {
    Locked lock(device_);
    return mixer_.IsPlaying(voice);
  }
  void SetVoiceVolume(int voice, float v) override {
    Locked lock(device_);
    mixer_.SetVolume(voice, v);
  }
  size_t ClipCount() const override { return clips_.size(); }
  void SetMasterVolume(float v) override {
    master_ = v;
    Locked lock(device_);
    mixer_.SetMasterVolume(v);
  }
  float MasterVolume() const override { return master_; }

 private:
  struct Clip {
    std::vector<int16_t> data;  // stays put once made: a voice reads it
    std::function<std::vector<int16_t>()> make;  // until the first play
  };
  struct Locked {
    explicit Locked(SDL_AudioDeviceID d) : device(d) { SDL_LockAudioDevice(device); }
    ~Locked() { SDL_UnlockAudioDevice(device); }
    SDL_AudioDeviceID device;
  };
  SDL_AudioDeviceID device_ = 0;
  std::vector<std::unique_ptr<Clip>> clips_;
  VoiceMixer mixer_;
  float master_ = 1;
};

}  // namespace

std::unique_ptr<AudioOut> OpenMixerAudio() {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    Log(std::string("No sound: ") + SDL_GetError());
    return nullptr;
  }
  auto audio = std::make_unique<MixerAudio>();
  if (!audio->Open()) {
    Log(std::string("No sound: ") + SDL_GetError());
    return nullptr;  // the destructor lets the audio subsystem go
  }
  return audio;
}

}  // namespace eng
