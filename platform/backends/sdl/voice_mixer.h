#pragma once
// The game's mixer: up to kVoices clips at once, each with its volume, under one master
// volume, summed into 16-bit stereo. Plain state: the audio device's thread calls Mix,
// and its owner holds the device's lock around every call.
#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace eng {

class VoiceMixer {
 public:
  static constexpr size_t kVoices = 32;

  // Interleaved stereo samples; the mixer keeps a pointer, so they must stay put (and
  // alive) while a voice plays them. Returns the voice id, or 0 when every voice is busy.
  int Play(const std::vector<int16_t>* samples, float volume, bool loop);
  void Stop(int voice);
  bool IsPlaying(int voice) const;
  void SetVolume(int voice, float volume);
  void SetMasterVolume(float volume) { master_ = volume; }
  // Fills frames stereo frames of out; a voice that reaches its clip's end stops (or
  // starts over when it loops).
  void Mix(int16_t* out, size_t frames);

 private:
  struct Voice {
    const std::vector<int16_t>* samples = nullptr;  // null: free
    size_t at = 0;  // next sample
    float volume = 1;
    bool loop = false;
    int id = 0;
  };
  Voice* Find(int voice);
  std::array<Voice, kVoices> voices_{};
  std::vector<float> sum_;
  float master_ = 1;
  int next_ = 0;
};

}  // namespace eng
