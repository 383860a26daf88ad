#include "platform/backends/sdl/mixer_audio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <functional>
#include <unordered_map>

#include "platform/log.h"

namespace eng {
namespace {

constexpr int kChannels = 32;

class MixerAudio : public AudioOut {
 public:
  ~MixerAudio() override {
    Mix_HaltChannel(-1);
    for (auto& c : clips_)
      if (c.chunk) Mix_FreeChunk(c.chunk);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }
  int AddClip(std::vector<int16_t> samples) override {
    Clip c;
    c.data = std::move(samples);
    c.chunk = Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(c.data.data()),
                                static_cast<Uint32>(c.data.size() * sizeof(int16_t)));
    clips_.push_back(std::move(c));
    return static_cast<int>(clips_.size());
  }
  int AddClipMadeOnPlay(size_t, std::function<std::vector<int16_t>()> make) override {
    Clip c;
    c.make = std::move(make);
    clips_.push_back(std::move(c));
    return static_cast<int>(clips_.size());
  }
  int Play(int clip, float volume, bool loop) override {
    if (clip <= 0 || clip > static_cast<int>(clips_.size())) return 0;
    played_.push_back(clip);
    Clip& c = clips_[clip - 1];
    if (!c.chunk && c.make) {
      c.data = c.make();
      c.make = nullptr;
      c.chunk = Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(c.data.data()),
                                  static_cast<Uint32>(c.data.size() * sizeof(int16_t)));
    }
    if (!c.chunk) return 0;
    const int ch = Mix_PlayChannel(-1, c.chunk, loop ? -1 : 0);
    if (ch < 0) return 0;  // every channel busy: this one sound is skipped
    Mix_Volume(ch, static_cast<int>(volume * MIX_MAX_VOLUME));
    const int voice = ++next_;
    owner_[ch] = voice;
    return voice;
  }
  void Stop(int voice) override {
    if (int ch = Channel(voice); ch >= 0) Mix_HaltChannel(ch);
  }
  bool IsPlaying(int voice) override {
    const int ch = Channel(voice);
    return ch >= 0 && Mix_Playing(ch);
  }
  void SetVoiceVolume(int voice, float v) override {
    if (int ch = Channel(voice); ch >= 0) Mix_Volume(ch, static_cast<int>(v * MIX_MAX_VOLUME));
  }
  size_t ClipCount() const override { return clips_.size(); }
  void SetMasterVolume(float v) override {
    master_ = v;
    Mix_MasterVolume(static_cast<int>(v * MIX_MAX_VOLUME));
  }
  float MasterVolume() const override { return master_; }

 private:
  struct Clip {
    std::vector<int16_t> data;
    Mix_Chunk* chunk = nullptr;
    std::function<std::vector<int16_t>()> make;  // until the first play
  };
  int Channel(int voice) const {
    for (auto& [ch, v] : owner_)
      if (v == voice) return ch;
    return -1;
  }
  std::vector<Clip> clips_;
  std::unordered_map<int, int> owner_;  // channel -> voice now on it
  int next_ = 0;
  float master_ = 1;
};

}  // namespace

std::unique_ptr<AudioOut> OpenMixerAudio() {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    Log(std::string("No sound: ") + SDL_GetError());
    return nullptr;
  }
  if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
    Log(std::string("No sound: ") + Mix_GetError());
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  Mix_AllocateChannels(kChannels);
  return std::make_unique<MixerAudio>();
}

}  // namespace eng
