/*
 * Renders short tones and measures the 16-bit samples that come out: peaks for gain and envelope,
 * repeats and sign changes for pitch, bytes for the WAV file. Tones are added to a Synth of a
 * given length, which then renders a PcmClip of interleaved stereo frames, 44100 a second. So
 * index 2 * f is the left sample of frame f.
 */
#include "platform/synth.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace eng {
namespace {

// from and to count samples, not frames; to is cut to the clip's size, and an empty range gives 0.
int Peak(const PcmClip& c, size_t from = 0, size_t to = SIZE_MAX) {
  int p = 0;
  for (size_t i = from; i < std::min(to, c.samples.size()); ++i) p = std::max(p, std::abs(static_cast<int>(c.samples[i])));
  return p;
}

TEST(SynthTest, SineHasItsPitchAndGain) {
  Synth s(0.2f);
  Tone t;
  t.freq = 441;  // exactly 100 samples a period
  t.length = 0.2f;
  t.gain = 0.5f;
  t.env = Envelope{0, 0, 1, 0};
  s.Add(t);
  const PcmClip c = s.Render();
  ASSERT_EQ(c.Frames(), 8820u);
  EXPECT_NEAR(Peak(c), 0.5 * 32767, 40);
  for (size_t f = 1000; f < 1100; ++f) EXPECT_NEAR(c.samples[2 * f], c.samples[2 * (f + 100)], 40);
  EXPECT_NEAR(c.samples[2 * 1025], 16383, 60);  // a quarter period in: the crest
}

TEST(SynthTest, EnvelopeShapesTheTone) {
  Synth s(1.0f);
  Tone t;
  t.wave = Wave::Square;
  t.length = 0.5f;
  t.gain = 0.5f;
  // Rises for 0.1 s, falls to half over the next 0.1 s, holds until 0.5 s and fades until 0.7 s;
  // at 0.6 s half the fade leaves 0.25.
  t.env = Envelope{0.1f, 0.1f, 0.5f, 0.2f};
  s.Add(t);
  const PcmClip c = s.Render();
  // A square wave sits at its full height, so the peak of a 200-frame window follows the envelope:
  // from 0.01 s it ends near 0.0145 s, where the rise has reached 0.145.
  auto level = [&](float sec) {
    const size_t f = static_cast<size_t>(sec * 44100);
    return Peak(c, 2 * f, 2 * (f + 200)) / (0.5 * 32767);
  };
  EXPECT_LT(level(0.01f), 0.2);
  EXPECT_NEAR(level(0.1f), 1.0, 0.05);
  EXPECT_NEAR(level(0.35f), 0.5, 0.05);   // sustain
  EXPECT_NEAR(level(0.6f), 0.25, 0.05);   // halfway through the release
  EXPECT_EQ(level(0.75f), 0);             // over
}

TEST(SynthTest, LoopWrapsTailsToTheStartOneShotCutsThem) {
  Tone t;
  t.start = 0.9f;
  t.length = 0.3f;
  t.env = Envelope{0, 0, 1, 0};
  Synth loop(1.0f, true), once(1.0f, false);
  loop.Add(t);
  once.Add(t);
  const PcmClip l = loop.Render(), o = once.Render();
  EXPECT_GT(Peak(l, 0, 2 * 4410), 5000);  // the first 0.1 s carries the tone's last part
  EXPECT_EQ(Peak(o, 0, 2 * 4410), 0);
  EXPECT_GT(Peak(o, 2 * 40000), 5000);
  // Seamless: going from the last frame to the first is one ordinary step of the wave.
  const int step = std::abs(l.samples[0] - l.samples[l.samples.size() - 2]);
  // The steepest step of a sine is gain * 2 * pi * freq / rate, here about 616, with 50 to spare;
  // 0.3 and 440 stand for the gain and pitch the tone leaves at their defaults.
  EXPECT_LT(step, 0.3f * 2 * 3.1416f * 440 / 44100 * 32767 + 50);
}

TEST(SynthTest, RenderScalesDownOnlyWhenTooLoud) {
  Synth quiet(0.1f), loud(0.1f);
  Tone t;
  t.length = 0.1f;
  t.gain = 0.3f;
  quiet.Add(t);
  for (int i = 0; i < 5; ++i) loud.Add(t);  // 1.5 of full scale
  EXPECT_NEAR(Peak(quiet.Render(0.8f)), 0.3 * 32767, 40);
  EXPECT_NEAR(Peak(loud.Render(0.8f)), 0.8 * 32767, 40);
}

TEST(SynthTest, SameTonesSameSamplesNoiseIncluded) {
  auto make = [] {
    Synth s(0.3f);
    Tone n;
    n.wave = Wave::Noise;
    n.length = 0.2f;
    n.lowpass = 2000;
    n.lowpassEnd = 200;
    s.Add(n);
    n.start = 0.1f;
    s.Add(n);
    return s.Render();
  };
  const PcmClip a = make(), b = make();
  EXPECT_EQ(a.samples, b.samples);
  // Two silent clips would be equal too, hence the check for sound.
  EXPECT_GT(Peak(a), 1000);
}

TEST(SynthTest, GlideEndsAtItsTarget) {
  Synth s(1.0f);
  Tone t;
  t.freq = 200;
  t.freqEnd = 800;
  t.length = 1.0f;
  t.env = Envelope{0, 0, 1, 0};
  s.Add(t);
  const PcmClip c = s.Render();
  // Reads the left channel up to frame from + frames - 1, so the last window stays inside the
  // clip; zero counts as positive.
  auto crossings = [&](size_t from, size_t frames) {
    int n = 0;
    for (size_t f = from; f + 1 < from + frames; ++f) n += (c.samples[2 * f] < 0) != (c.samples[2 * f + 2] < 0);
    return n;
  };
  // 0.05 s windows: about 2 * f * 0.05 sign changes.
  EXPECT_NEAR(crossings(0, 2205), 2 * 207 * 0.05, 3);
  EXPECT_NEAR(crossings(44100 - 2205, 2205), 2 * 780 * 0.05, 4);
}

TEST(SynthTest, WavFileHoldsTheSamples) {
  PcmClip c;
  c.samples = {1, -1, 300, -300};
  const std::string path = (std::filesystem::temp_directory_path() / "idlemine_synth_test.wav").string();
  ASSERT_TRUE(WriteWav(c, path));
  std::ifstream in(path, std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::filesystem::remove(path);
  ASSERT_EQ(bytes.size(), 44u + 8);
  EXPECT_EQ(bytes.substr(0, 4), "RIFF");
  EXPECT_EQ(bytes.substr(8, 8), "WAVEfmt ");
  EXPECT_EQ(static_cast<uint8_t>(bytes[22]), 2);                       // channels
  EXPECT_EQ(static_cast<uint8_t>(bytes[24]) | static_cast<uint8_t>(bytes[25]) << 8, 44100);
  EXPECT_EQ(static_cast<uint8_t>(bytes[40]), 8);                       // data bytes
  // The third sample starts at 44 + 2 * 2 = 48; 300 is 0x012C, stored low byte first as 2C 01.
  EXPECT_EQ(static_cast<uint8_t>(bytes[48]) | static_cast<uint8_t>(bytes[49]) << 8, 300);
}

}  // namespace
}  // namespace eng
