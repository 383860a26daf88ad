#include "shell/sound_bank.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

class SoundBankTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { clips_ = new std::vector<eng::PcmClip>(MakeGameSounds()); }
  static void TearDownTestSuite() {
    delete clips_;
    clips_ = nullptr;
  }
  static const std::vector<eng::PcmClip>& Clips() { return *clips_; }
  static int Peak(const eng::PcmClip& c) {
    int p = 0;
    for (int16_t s : c.samples) p = std::max(p, std::abs(static_cast<int>(s)));
    return p;
  }
  static std::vector<eng::PcmClip>* clips_;
};
std::vector<eng::PcmClip>* SoundBankTest::clips_ = nullptr;

TEST_F(SoundBankTest, EveryClipIsAudibleStereoPcmBelowClipping) {
  ASSERT_EQ(Clips().size(), static_cast<size_t>(kGameSoundCount));
  for (size_t i = 0; i < Clips().size(); ++i) {
    const eng::PcmClip& c = Clips()[i];
    SCOPED_TRACE("clip " + std::to_string(i));
    EXPECT_EQ(c.rate, 44100);
    EXPECT_EQ(c.channels, 2);
    ASSERT_GT(c.Frames(), 1000u);
    EXPECT_EQ(c.samples.size() % 2, 0u);
    const int peak = Peak(c);
    EXPECT_GT(peak, 3000);
    EXPECT_LT(peak, 31000);  // headroom: no clipped crests
  }
}

TEST_F(SoundBankTest, EffectsStartAndEndInSilence) {
  // A clip that starts or stops mid-wave clicks.
  for (size_t i = kSoundClick; i < Clips().size(); ++i) {
    const eng::PcmClip& c = Clips()[i];
    SCOPED_TRACE("clip " + std::to_string(i));
    for (size_t k = 0; k < 4; ++k) {
      EXPECT_LT(std::abs(c.samples[k]), 200);
      EXPECT_LT(std::abs(c.samples[c.samples.size() - 1 - k]), 50);
    }
    EXPECT_LT(c.Seconds(), 2.5f);
  }
}

TEST_F(SoundBankTest, MusicLoopsWithoutASeam) {
  const eng::PcmClip& m = Clips()[kSoundMusic];
  EXPECT_NEAR(m.Seconds(), kMusicSeconds, 0.01f);
  EXPECT_GE(m.Seconds(), 16.0f);
  EXPECT_LE(m.Seconds(), 24.0f);
  const size_t n = m.samples.size();
  for (size_t ch = 0; ch < 2; ++ch) {
    // Steps between neighbouring frames inside the music, against the step across the seam.
    std::vector<int> steps;
    for (size_t i = ch + 2; i < n; i += 2) steps.push_back(std::abs(m.samples[i] - m.samples[i - 2]));
    std::nth_element(steps.begin(), steps.begin() + steps.size() * 99 / 100, steps.end());
    const int usual = steps[steps.size() * 99 / 100];
    const int seam = std::abs(m.samples[ch] - m.samples[n - 2 + ch]);
    EXPECT_LE(seam, usual) << "channel " << ch;
  }
  // Something is sounding across the seam (the loop carries its tails round).
  int around = 0;
  for (size_t i = 0; i < 400; ++i) around = std::max(around, std::abs(static_cast<int>(m.samples[n - 1 - i])));
  EXPECT_GT(around, 500);
}

TEST_F(SoundBankTest, SameClipsEveryCall) {
  const std::vector<eng::PcmClip> again = MakeGameSounds();
  ASSERT_EQ(again.size(), Clips().size());
  for (size_t i = 0; i < again.size(); ++i) EXPECT_EQ(again[i].samples, Clips()[i].samples) << "clip " << i;
}

}  // namespace

// A silent output takes each clip's length from its recipe and never makes the clip: the
// length must be the one the made clip has, or voices end at another time.
TEST_F(SoundBankTest, RecipeLengthsAreTheMadeClipsLengths) {
  ASSERT_EQ(GameSoundRecipes().size(), Clips().size());
  for (size_t i = 0; i < Clips().size(); ++i)
    EXPECT_EQ(eng::Synth::FramesFor(GameSoundRecipes()[i].seconds), Clips()[i].Frames()) << "clip " << i;
}
