#pragma once
// A small synthesizer for the game's sounds: oscillators with an ADSR envelope, pitch glide,
// vibrato and one-pole filters, mixed into a stereo buffer and rendered as 16-bit PCM.
// Everything is computed from the tones alone, so the same tones give the same samples.
#include <cstdint>
#include <string>
#include <vector>

namespace eng {

struct PcmClip {
  std::vector<int16_t> samples;  // interleaved left, right
  int rate = 44100;
  int channels = 2;
  size_t Frames() const { return channels > 0 ? samples.size() / static_cast<size_t>(channels) : 0; }
  float Seconds() const { return rate > 0 ? static_cast<float>(Frames()) / static_cast<float>(rate) : 0; }
};

enum class Wave { Sine, Square, Triangle, Saw, Noise };

struct Envelope {
  float attack = 0.005f, decay = 0.08f, sustain = 0.7f, release = 0.08f;  // seconds; sustain 0..1
};

struct Tone {
  Wave wave = Wave::Sine;
  float start = 0;       // seconds into the buffer
  float length = 0.1f;   // seconds held before the release
  float freq = 440;      // Hz
  float freqEnd = 0;     // > 0: glides there over the whole tone
  float gain = 0.3f;
  float pan = 0;         // -1 left .. 1 right
  float duty = 0.5f;     // square wave's high share
  float vibrato = 0;     // depth in semitones
  float vibratoRate = 5.5f;
  float lowpass = 0;     // one-pole cutoff in Hz, 0 = open
  float lowpassEnd = 0;  // > 0: the cutoff glides there
  float highpass = 0;    // Hz, 0 = none
  Envelope env;
};

// MIDI note number to Hz (69 = A4 = 440 Hz).
float NoteHz(float midi);

class Synth {
 public:
  // A looping buffer wraps tones that run past its end round to its start, so it repeats
  // without a seam.
  explicit Synth(float seconds, bool loop = false, int rate = 44100);
  // The length of the buffer such a synth renders, in frames.
  static size_t FramesFor(float seconds, int rate = 44100);
  void Add(const Tone& t);
  // Normalises down only when the mix would peak above `peak` (0..1 of full scale).
  PcmClip Render(float peak = 0.85f) const;
  size_t Frames() const { return left_.size(); }
  int Rate() const { return rate_; }

 private:
  std::vector<float> left_, right_;
  int rate_;
  bool loop_;
  uint32_t noise_ = 0x9E3779B9u;
};

// A plain RIFF/WAVE file of the clip, for listening to sounds while working on them.
bool WriteWav(const PcmClip& clip, const std::string& path);

}  // namespace eng
