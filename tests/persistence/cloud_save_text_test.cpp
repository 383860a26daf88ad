// The cloud-save text: its fixed form, the round trip, the gold text and the refusals.
#include "persistence/cloud_save_text.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "core/login_mgr.h"
#include "core/save_keys.h"
#include "support/scene_fixture.h"

namespace imtest {
namespace {

// Runs Build, Parse and GoldText against the preference store of a scene. NewGame fills the store,
// Build turns its backup keys into one line of values without names, and Parse turns such a line
// back into a batch for WriteBatch. Since position alone ties a value to its key, the tests pin
// the number of values, both ends of the text and several positions in between.
class CloudSaveTextTest : public SceneFixture {
 protected:
  // The store of a new game, as the first run writes it, with the conquest counters the
  // conquest writes when it first starts.
  void NewGame() {
    WriteNewGame(prefs(), "2026-12-24 10:00:00", "Player53121712");
    for (int i = 0; i < 5; ++i) prefs().SetString(keys::Indexed(keys::kConquestContryCount, i), "0");
  }
};

TEST_F(CloudSaveTextTest, SixtyOneValuesEachFollowedByAnUnderscore) {
  NewGame();
  // RateIt is the last value. Setting it to 1 tells it from the five zero conquest counters in
  // front of it, which gives the tail 0_0_0_0_0_1_.
  prefs().SetInt(keys::kRateIt, 1);
  const std::string text = cloudsave::Build(prefs());
  EXPECT_EQ(std::count(text.begin(), text.end(), '_'), 61);
  EXPECT_EQ(text.rfind("1_1_0_1_1_1_", 0), 0u) << text;
  EXPECT_EQ(text.substr(text.size() - 12), "0_0_0_0_0_1_");
  EXPECT_EQ(text.find('\n'), std::string::npos);
}

TEST_F(CloudSaveTextTest, ATextAppliedToAFreshStoreMakesTheSixtyOneKeysEqual) {
  NewGame();
  eng::PrefStore& p = prefs();
  p.SetString(keys::kMyGold, "123456");
  p.SetString(keys::kMyGoldB, "7");
  p.SetInt(keys::kHomeLevel, 44);
  p.SetInt(keys::kConquestLv + std::string("2"), -1);
  p.SetString(keys::kConquestContryCount + std::string("4"), "3");
  p.SetInt(keys::kRateIt, 1);
  const std::string text = cloudsave::Build(p);
  // With the keys gone, what is read further down can come from parsed.writes alone.
  for (const std::string& key : keys::BackupSet()) p.DeleteKey(key);
  const cloudsave::Parsed parsed = cloudsave::Parse(text);
  ASSERT_TRUE(parsed.ok()) << parsed.why;
  p.WriteBatch(parsed.writes);
  EXPECT_EQ(cloudsave::Build(p), text);
  EXPECT_EQ(p.GetInt(keys::kHomeLevel), 44);
  EXPECT_EQ(p.GetString(keys::kMyGoldB), "7");
  EXPECT_EQ(parsed.level, "1");
  // The B part counts units of 10^15, so 7 and 123456 make 7 * 10^15 + 123456.
  EXPECT_EQ(parsed.gold, "7,000,000,000,123,456");
}

TEST_F(CloudSaveTextTest, GoldText) {
  EXPECT_EQ(cloudsave::GoldText("5", "2"), "2,000,000,000,000,005");
  // Zero in both parts gives an empty text, not "0".
  EXPECT_EQ(cloudsave::GoldText("0", "0"), "");
  EXPECT_EQ(cloudsave::GoldText("1234567", "0"), "1,234,567");
}

TEST_F(CloudSaveTextTest, ABadTextIsRefusedWholeAndPiecesAfterTheLastValueAreIgnored) {
  NewGame();
  const std::string good = cloudsave::Build(prefs());
  // Copies the good text piece by piece and puts value in place of the piece at index, counted
  // from 0. The 62nd search finds no underscore and ends the loop.
  auto withPiece = [&](int index, const std::string& value) {
    std::string text;
    size_t at = 0;
    for (int k = 0; k <= 61; ++k) {
      const size_t end = good.find('_', at);
      if (end == std::string::npos) break;
      text += (k == index ? value : good.substr(at, end - at)) + "_";
      at = end + 1;
    }
    return text;
  };
  struct Case {
    std::string text;
    bool ok;
  };
  const Case cases[] = {
      {good, true},
      {good + "extra_pieces_", true},
      {good.substr(0, good.size() - 2), false},  // 60 values
      {"", false},
      {withPiece(5, "x"), false},               // UnitCount does not parse
      {withPiece(5, "2147483647"), false},      // outside what the game can reach
      {withPiece(4, "-7"), false},              // RebirthLv
      {withPiece(1, "lots"), false},            // MyGold is a decimal text
      {withPiece(5, "99999999999"), false},     // beyond 32 bits
  };
  for (const Case& c : cases) {
    const cloudsave::Parsed parsed = cloudsave::Parse(c.text);
    EXPECT_EQ(parsed.ok(), c.ok) << c.text << ": " << parsed.why;
    if (!c.ok) {
      // In the withPiece cases the pieces before the bad one are valid, yet none of them may reach
      // the batch.
      EXPECT_TRUE(parsed.writes.empty());
      EXPECT_FALSE(parsed.why.empty());
    }
  }
}

}  // namespace
}  // namespace imtest
