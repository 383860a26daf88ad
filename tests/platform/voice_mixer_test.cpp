// The mixer under the window's sound: voices summed with their volumes and the master
// volume, clipped to 16 bits, ended or looped at their clip's end, and no more than the
// voices it has.
#include "platform/backends/sdl/voice_mixer.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

std::vector<int16_t> Mixed(eng::VoiceMixer& m, size_t frames) {
  std::vector<int16_t> out(frames * 2, 123);
  m.Mix(out.data(), frames);
  return out;
}

TEST(VoiceMixerTest, SumsVoicesWithTheirVolumesAndClips) {
  const std::vector<int16_t> a = {1000, -1000, 2000, -2000};  // two stereo frames
  const std::vector<int16_t> loud = {30000, -30000, 30000, -30000};
  eng::VoiceMixer m;
  const int va = m.Play(&a, 0.5f, false);
  const int vl = m.Play(&loud, 1.0f, false);
  EXPECT_NE(va, 0);
  EXPECT_NE(vl, va);
  m.SetMasterVolume(1.0f);
  EXPECT_EQ(Mixed(m, 2), (std::vector<int16_t>{30500, -30500, 31000, -31000}));
  // Both clips are over: silence, and the voices are free.
  EXPECT_EQ(Mixed(m, 1), (std::vector<int16_t>{0, 0}));
  EXPECT_FALSE(m.IsPlaying(va));

  const std::vector<int16_t> big = {32000, -32000};
  m.Play(&big, 1.0f, false);
  m.Play(&big, 1.0f, false);
  EXPECT_EQ(Mixed(m, 1), (std::vector<int16_t>{32767, -32768}));  // clipped, not wrapped

  m.SetMasterVolume(0.25f);
  const int v = m.Play(&a, 1.0f, false);
  m.SetVolume(v, 2.0f);
  EXPECT_EQ(Mixed(m, 1), (std::vector<int16_t>{500, -500}));
}

TEST(VoiceMixerTest, LoopsStopsAndRunsOutOfVoices) {
  const std::vector<int16_t> clip = {1, 2, 3, 4};
  eng::VoiceMixer m;
  const int loop = m.Play(&clip, 1.0f, true);
  EXPECT_EQ(Mixed(m, 3), (std::vector<int16_t>{1, 2, 3, 4, 1, 2}));  // over the seam
  EXPECT_EQ(Mixed(m, 1), (std::vector<int16_t>{3, 4}));
  EXPECT_TRUE(m.IsPlaying(loop));
  m.Stop(loop);
  EXPECT_FALSE(m.IsPlaying(loop));
  EXPECT_EQ(Mixed(m, 1), (std::vector<int16_t>{0, 0}));

  for (size_t i = 0; i < eng::VoiceMixer::kVoices; ++i) EXPECT_NE(m.Play(&clip, 1.0f, true), 0);
  EXPECT_EQ(m.Play(&clip, 1.0f, false), 0);  // every voice busy: skipped
  EXPECT_EQ(m.Play(nullptr, 1.0f, false), 0);
}

}  // namespace
