#include <unordered_map>

#include "platform/audio.h"
#include "platform/clock.h"
#include "platform/scene_objects.h"

namespace eng {
namespace {

// No device: voices "play" for their clip's length in game time, so code that waits for a
// sound to end behaves the same with and without sound.
class SilentAudio : public AudioOut {
 public:
  int AddClip(std::vector<int16_t> samples) override {
    lengths_.push_back(static_cast<double>(samples.size()) / 2.0 / 44100.0);
    return static_cast<int>(lengths_.size());
  }
  // Only the length counts here: the samples are never made.
  int AddClipMadeOnPlay(size_t frames, std::function<std::vector<int16_t>()>) override {
    lengths_.push_back(static_cast<double>(frames * 2) / 2.0 / 44100.0);
    return static_cast<int>(lengths_.size());
  }
  int Play(int clip, float, bool loop) override {
    if (clip <= 0) return 0;
    played_.push_back(clip);
    const double len = clip <= static_cast<int>(lengths_.size()) ? lengths_[clip - 1] : 0;
    const double now = HasWorld() ? GameTime() : 0;
    voices_[++next_] = loop ? -1 : now + len;
    return next_;
  }
  void Stop(int voice) override { voices_.erase(voice); }
  bool IsPlaying(int voice) override {
    auto it = voices_.find(voice);
    if (it == voices_.end()) return false;
    const double now = HasWorld() ? GameTime() : 0;
    if (it->second >= 0 && now >= it->second) {
      voices_.erase(it);
      return false;
    }
    return true;
  }
  size_t ClipCount() const override { return lengths_.size(); }
  void SetVoiceVolume(int, float) override {}
  void SetMasterVolume(float v) override { master_ = v; }
  float MasterVolume() const override { return master_; }

 private:
  std::vector<double> lengths_;
  std::unordered_map<int, double> voices_;
  int next_ = 0;
  float master_ = 1;
};

}  // namespace

std::unique_ptr<AudioOut> MakeSilentAudio() { return std::make_unique<SilentAudio>(); }

}  // namespace eng
