#include <algorithm>
#include <vector>

#include "platform/audio.h"
#include "platform/clock.h"
#include "platform/scene_objects.h"

namespace eng {
namespace {

// No device: voices "play" for their clip's length in game time, so code that waits for a
// sound to end behaves the same with and without sound.
class SilentAudio : public AudioOut {
 public:
  SilentAudio() { voices_.reserve(kVoiceRoom); }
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
    NotePlay(clip);
    const double len = clip <= static_cast<int>(lengths_.size()) ? lengths_[clip - 1] : 0;
    const double now = HasWorld() ? GameTime() : 0;
    // Voices that ended give up their places first: a sound nobody asks about again (most
    // of them) leaves no trace, and the table keeps its room.
    std::erase_if(voices_, [now](const Voice& v) { return v.end >= 0 && now >= v.end; });
    voices_.push_back({++next_, loop ? -1 : now + len});
    return next_;
  }
  void Stop(int voice) override {
    if (auto it = Find(voice); it != voices_.end()) voices_.erase(it);
  }
  bool IsPlaying(int voice) override {
    auto it = Find(voice);
    if (it == voices_.end()) return false;
    const double now = HasWorld() ? GameTime() : 0;
    if (it->end >= 0 && now >= it->end) {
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
  struct Voice {
    int id;
    double end;  // game time it ends at; -1 while it loops
  };
  static constexpr size_t kVoiceRoom = 64;  // more at once than a mixer would play
  std::vector<Voice>::iterator Find(int voice) {
    return std::find_if(voices_.begin(), voices_.end(), [voice](const Voice& v) { return v.id == voice; });
  }
  std::vector<double> lengths_;
  std::vector<Voice> voices_;
  int next_ = 0;
  float master_ = 1;
};

}  // namespace

std::unique_ptr<AudioOut> MakeSilentAudio() { return std::make_unique<SilentAudio>(); }

}  // namespace eng
