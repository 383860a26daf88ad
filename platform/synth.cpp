/*
 * Mixes tones into a stereo float buffer and turns the result into 16-bit PCM that can be written
 * out as a WAV file. A Synth fixes its length when it is built; after that each Add sums one tone
 * onto what is already there, running oscillator, filters and envelope sample by sample. Render
 * only reads the mix, so more tones may be added after it and the mix rendered again. Levels may
 * pass 1 while mixing, because scaling waits until Render.
 */
#include "platform/synth.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>

namespace eng {
namespace {

constexpr double kTwoPi = 6.283185307179586;
constexpr int kTableBits = 12;
constexpr int kTableSize = 1 << kTableBits;

// One entry more than the table size: a phase just under 1 lands in slot 4095, and the
// interpolation then reads slot 4096.
const std::array<float, kTableSize + 1>& SineTable() {
  static const std::array<float, kTableSize + 1> table = [] {
    std::array<float, kTableSize + 1> t{};
    for (int i = 0; i <= kTableSize; ++i) t[i] = static_cast<float>(std::sin(kTwoPi * i / kTableSize));
    return t;
  }();
  return table;
}

// phase in [0, 1)
float FastSin(const std::array<float, kTableSize + 1>& t, float phase) {
  const float pos = phase * kTableSize;
  const int i = static_cast<int>(pos);
  const float f = pos - static_cast<float>(i);
  return t[i] + (t[i + 1] - t[i]) * f;
}

// The release fades from the level reached at note-off, not from sustain. With attack 0.1, length
// 0.05 and release 0.2, the note gets to 0.5, and at tau 0.15 it is halfway through the release,
// at 0.25.
float Level(const Envelope& e, float length, float tau) {
  auto held = [&](float s) {
    if (s < e.attack) return e.attack > 0 ? s / e.attack : 1.0f;
    s -= e.attack;
    if (s < e.decay) return 1.0f - (1.0f - e.sustain) * (s / e.decay);
    return e.sustain;
  };
  if (tau < length) return held(tau);
  if (e.release <= 0) return 0;
  const float r = (tau - length) / e.release;
  return r >= 1 ? 0 : held(length) * (1 - r);
}

float OnePoleCoefficient(float cutoff, int rate) {
  return static_cast<float>(1.0 - std::exp(-kTwoPi * cutoff / rate));
}

}  // namespace

float NoteHz(float midi) { return 440.0f * std::pow(2.0f, (midi - 69.0f) / 12.0f); }

// Rounds to the nearest frame; a negative time gives none.
size_t Synth::FramesFor(float seconds, int rate) {
  return static_cast<size_t>(std::max(0.0f, seconds) * static_cast<float>(rate) + 0.5f);
}

Synth::Synth(float seconds, bool loop, int rate)
    : left_(FramesFor(seconds, rate), 0.0f),
      right_(left_.size(), 0.0f),
      rate_(rate),
      loop_(loop) {}

void Synth::Add(const Tone& t) {
  const size_t frames = left_.size();
  if (frames == 0 || t.gain == 0) return;
  const auto& table = SineTable();
  const float total = t.length + t.env.release;
  // The release is counted in, so a glide reaches its end value when the release ends, not at
  // note-off.
  const int n = static_cast<int>(total * static_cast<float>(rate_));
  const long first = std::lround(t.start * static_cast<float>(rate_));
  const float dt = 1.0f / static_cast<float>(rate_);
  // The centre plays both sides at full gain and panning only lowers the far side: pan 0.5 gives
  // left 0.5, right 1.
  const float gl = t.gain * std::min(1.0f, 1.0f - t.pan), gr = t.gain * std::min(1.0f, 1.0f + t.pan);
  // Glides are exponential: equal steps in pitch (or cutoff) per second.
  const double freqStep = t.freqEnd > 0 && n > 0 ? std::pow(t.freqEnd / t.freq, 1.0 / n) : 1.0;
  const double cutStep = t.lowpass > 0 && t.lowpassEnd > 0 && n > 0 ? std::pow(t.lowpassEnd / t.lowpass, 1.0 / n) : 1.0;
  double freq = t.freq, cutoff = t.lowpass;
  float lpA = t.lowpass > 0 ? OnePoleCoefficient(t.lowpass, rate_) : 1.0f;
  const float hpA = t.highpass > 0 ? OnePoleCoefficient(t.highpass, rate_) : 0.0f;
  float phase = 0, vibPhase = 0, lp = 0, hp = 0;
  uint32_t noise = noise_ ^ static_cast<uint32_t>(first * 2654435761u);
  if (noise == 0) noise = 1;  // xorshift never leaves zero
  for (int i = 0; i < n; ++i) {
    long at = first + i;
    if (at < 0) continue;
    if (static_cast<size_t>(at) >= frames) {
      if (!loop_) break;
      // In a loop, a tail past the end is added to the beginning, so the seam does not cut it:
      // with 1000 frames, position 1010 lands on 10.
      at %= static_cast<long>(frames);
    }
    const float tau = static_cast<float>(i) * dt;
    float f = static_cast<float>(freq);
    // Vibrato fades in over the first quarter second of the tone.
    if (t.vibrato > 0) {
      // 2^(d/12 * s) ~ 1 + 0.0578 d s for the small depths used here.
      f *= 1.0f + 0.05776f * t.vibrato * FastSin(table, vibPhase) * std::min(1.0f, tau * 4);
      vibPhase += t.vibratoRate * dt;
      if (vibPhase >= 1) vibPhase -= 1;
    }
    float x = 0;
    switch (t.wave) {
      case Wave::Sine: x = FastSin(table, phase); break;
      case Wave::Square: x = phase < t.duty ? 1.0f : -1.0f; break;
      // Triangle and saw are shifted to start on a zero crossing, as the sine does.
      case Wave::Triangle: {
        // A quarter cycle ahead: phase 0 gives q 0.25 and x 0, phase 0.25 gives the top, 1.
        const float q = phase < 0.75f ? phase + 0.25f : phase - 0.75f;
        x = 1.0f - 4.0f * std::abs(q - 0.5f);
        break;
      }
      case Wave::Saw: x = phase < 0.5f ? 2.0f * phase : 2.0f * phase - 2.0f; break;
      case Wave::Noise:
        noise ^= noise << 13;
        noise ^= noise >> 17;
        noise ^= noise << 5;
        x = static_cast<float>(noise & 0xFFFF) / 32767.5f - 1.0f;
        break;
    }
    phase += f * dt;  // under one cycle a sample for any audible pitch
    if (phase >= 1) phase -= std::floor(phase);
    if (t.lowpass > 0) {
      // The coefficient needs an exp, so a gliding cutoff refreshes it only every 32 samples.
      if (cutStep != 1.0 && (i & 31) == 0) lpA = OnePoleCoefficient(static_cast<float>(cutoff), rate_);
      lp += lpA * (x - lp);
      x = lp;
    }
    if (t.highpass > 0) {
      // The high-pass is the signal minus its own low-passed copy.
      hp += hpA * (x - hp);
      x -= hp;
    }
    freq *= freqStep;
    cutoff *= cutStep;
    const float v = x * Level(t.env, t.length, tau);
    left_[static_cast<size_t>(at)] += v * gl;
    right_[static_cast<size_t>(at)] += v * gr;
  }
  // Moves the seed on, so two noise tones with the same start differ.
  noise_ = noise_ * 1664525u + 1013904223u;
}

PcmClip Synth::Render(float peak) const {
  PcmClip clip;
  clip.rate = rate_;
  clip.channels = 2;
  float loudest = 0;
  for (size_t i = 0; i < left_.size(); ++i) loudest = std::max({loudest, std::abs(left_[i]), std::abs(right_[i])});
  // Only ever turns down, with one factor for both channels, which keeps the balance: peak 0.9 and
  // loudest 1.8 give 0.5.
  const float scale = loudest > peak ? peak / loudest : 1.0f;
  clip.samples.resize(left_.size() * 2);
  auto pcm = [scale](float v) {
    return static_cast<int16_t>(std::clamp(std::lround(v * scale * 32767.0f), -32767L, 32767L));
  };
  for (size_t i = 0; i < left_.size(); ++i) {
    clip.samples[2 * i] = pcm(left_[i]);
    clip.samples[2 * i + 1] = pcm(right_[i]);
  }
  return clip;
}

bool WriteWav(const PcmClip& clip, const std::string& path) {
  FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return false;
  const uint32_t dataBytes = static_cast<uint32_t>(clip.samples.size() * 2);
  // Bytes are written low first by hand, so the file is the same whatever the machine's byte
  // order.
  auto u32 = [f](uint32_t v) {
    const unsigned char b[4] = {static_cast<unsigned char>(v), static_cast<unsigned char>(v >> 8),
                                static_cast<unsigned char>(v >> 16), static_cast<unsigned char>(v >> 24)};
    std::fwrite(b, 1, 4, f);
  };
  auto u16 = [f](uint16_t v) {
    const unsigned char b[2] = {static_cast<unsigned char>(v), static_cast<unsigned char>(v >> 8)};
    std::fwrite(b, 1, 2, f);
  };
  std::fwrite("RIFF", 1, 4, f);
  // The size leaves out the first 8 bytes: 4 for WAVE, 24 for the format chunk and 8 for the data
  // header make 36.
  u32(36 + dataBytes);
  std::fwrite("WAVEfmt ", 1, 8, f);
  u32(16);
  u16(1);
  u16(static_cast<uint16_t>(clip.channels));
  u32(static_cast<uint32_t>(clip.rate));
  u32(static_cast<uint32_t>(clip.rate * clip.channels * 2));
  u16(static_cast<uint16_t>(clip.channels * 2));
  u16(16);
  std::fwrite("data", 1, 4, f);
  u32(dataBytes);
  for (int16_t s : clip.samples) u16(static_cast<uint16_t>(s));
  const bool ok = std::ferror(f) == 0;
  // fclose comes first so that the file is closed even after an error; it also flushes, so it can
  // fail itself.
  return std::fclose(f) == 0 && ok;
}

}  // namespace eng
