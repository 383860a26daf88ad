#pragma once
// Sound output: clips of 16-bit stereo PCM at 44.1 kHz, voices, one master volume.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace eng {

class AudioOut {
 public:
  virtual ~AudioOut() = default;
  // Takes interleaved stereo samples; returns the clip id (0 is "no clip").
  virtual int AddClip(std::vector<int16_t> samples) = 0;
  // A clip of that many stereo frames whose samples are made only when it is first played
  // (never by an output that plays nothing). This default makes them at once.
  virtual int AddClipMadeOnPlay(size_t frames, std::function<std::vector<int16_t>()> make) {
    (void)frames;
    return AddClip(make());
  }
  // Starts a voice; returns its id, or 0 when nothing plays.
  virtual int Play(int clip, float volume, bool loop) = 0;
  virtual void Stop(int voice) = 0;
  virtual bool IsPlaying(int voice) = 0;
  virtual void SetVoiceVolume(int voice, float volume) = 0;
  virtual void SetMasterVolume(float volume) = 0;
  virtual float MasterVolume() const = 0;
  virtual size_t ClipCount() const = 0;
  // The latest Play calls (up to kPlaysKept), for tests: clip ids, oldest first.
  const std::vector<int>& played() const { return played_; }
  static constexpr size_t kPlaysKept = 256;

 protected:
  AudioOut() { played_.reserve(kPlaysKept); }
  // Full, the older half is forgotten: a long session plays sounds without end, and the
  // list keeps the room it was made with.
  void NotePlay(int clip) {
    if (played_.size() == kPlaysKept) played_.erase(played_.begin(), played_.begin() + kPlaysKept / 2);
    played_.push_back(clip);
  }

 private:
  std::vector<int> played_;
};

// Silent output: keeps clip lengths so voices end on time in game seconds.
std::unique_ptr<AudioOut> MakeSilentAudio();

// The current world's sound output.
AudioOut& Audio();

}  // namespace eng
