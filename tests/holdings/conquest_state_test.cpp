// Conquest: the first-run countries, opening with rubies, levels bought with gold, the score
// per minute online and for the time away, and its ceiling.
#include "holdings/conquest_state.h"

#include <gtest/gtest.h>

#include <string>

#include "holdings/holdings_fixture.h"
#include "platform/log.h"
#include "platform/message.h"
#include "platform/widgets/button.h"
#include "platform/widgets/image.h"

namespace {

// Seventeen nines, 10^17 - 1: the highest count a country can hold.
constexpr int64_t kMax = 99'999'999'999'999'999;

// Tests fill the store first and call Boot afterwards, since the rows take their levels and counts
// from it. A level of -1 is a locked country, 0 an open one not yet conquered, and 1 or more a
// conquered one that scores.
class ConquestTest : public imtest::HoldingsFixture {
 protected:
  // A store that has had its first conquest data, with these levels and counts.
  void Countries(std::initializer_list<int> levels, const std::string& count0 = "0") {
    auto& p = prefs();
    // The mark a first run leaves behind; with it set, the levels written below count as the
    // player's own instead of first-run data.
    p.SetString("InstallConquest", "1");
    int n = 0;
    for (int lv : levels) {
      p.SetInt("ConquestLv" + std::to_string(n), lv);
      // Only country 0 can start with points; the others begin at 0, so a gain that lands on the
      // wrong row shows.
      p.SetString("ConquestContryCount" + std::to_string(n), n == 0 ? count0 : "0");
      ++n;
    }
  }
  int HeroesShown(int n) {
    int shown = 0;
    for (const auto& h : Conquest(n)->_conquestHero) shown += h->activeSelf();
    return shown;
  }
  // The gain arrives a second later, so callers must run time before reading the count.
  void Away(float minutes) { eng::SendMessage(Obj("ConquestMgr"), "SubmitDelayTimeCount", minutes); }
  std::string StoredCount(int n) { return prefs().GetString("ConquestContryCount" + std::to_string(n)); }
};

TEST_F(ConquestTest, FirstRunWritesTheDataAndShowsTwoOpenAndThreeLockedCountries) {
  Boot();
  auto& p = prefs();
  EXPECT_EQ(p.GetString("InstallConquest"), "1");
  const int levels[] = {0, 0, -1, -1, -1};
  const char* names[] = {"Olis", "Ellond", "Lothlonde", "Einaland", "Gondolien"};
  for (int n = 0; n < 5; ++n) {
    SCOPED_TRACE(n);
    ConquestState* s = Conquest(n);
    const bool open = n < 2;
    EXPECT_EQ(p.GetInt("ConquestLv" + std::to_string(n)), levels[n]);
    EXPECT_EQ(StoredCount(n), "0");
    EXPECT_EQ(TextOf(s->_labelConquestName), names[n]);
    EXPECT_EQ(TextOf(s->_labelConquestInfo), open ? "Ready to conquer!" : "Not yours yet");
    EXPECT_EQ(TextOf(s->_labelLvupGoldLabel), open ? "1,000,000,000,000,000" : "");
    EXPECT_EQ(s->_slotBg->color.r, open ? 1.0f : 0.7f);
    EXPECT_EQ(s->_rubyIcon->activeSelf(), !open);
    EXPECT_EQ(TextOf(s->_labelConquestContryCountA), "0");
    EXPECT_EQ(TextOf(s->_labelConquestContryCountB), "0");
    // Hidden for the two open countries too: the icon shows only once a first level is bought.
    EXPECT_FALSE(Obj("Icon_Conquest" + std::to_string(n))->activeSelf());
  }
}

TEST_F(ConquestTest, ThirtyRubiesOpenALockedCountryAndTwentyNineDoNot) {
  for (int rubies : {30, 29}) {
    SCOPED_TRACE(rubies);
    eng::ClearLogLines();
    Countries({0, 0, -1, -1, -1});
    prefs().SetString("MyRuby", std::to_string(rubies));
    Boot();
    eng::SendMessage(Obj("Conquest2"), "OnClick");
    const bool opens = rubies >= 30;
    EXPECT_EQ(sys->_myRuby, opens ? 0 : rubies);
    EXPECT_EQ(prefs().GetInt("ConquestLv2"), opens ? 0 : -1);
    EXPECT_EQ(Conquest(2)->_rubyIcon->activeSelf(), !opens);
    EXPECT_EQ(TextOf(Conquest(2)->_labelConquestInfo), opens ? "Ready to conquer!" : "Not yours yet");
    EXPECT_TRUE(Logged(opens ? "Conquest SLot Bought!!" : "Not enought Ruby!!"));
    EXPECT_EQ(sys->_myLevel, 1);  // opening raises no level
  }
}

// Too few rubies for a locked country, too little gold for an open one: nothing is bought and
// the player sees why.
TEST_F(ConquestTest, APurchaseThePlayerCannotPayShowsTheGoldLessPopup) {
  // Row 2 is locked and one ruby short of 30; row 0 is open and lacks the gold for its first
  // level.
  for (int row : {2, 0}) {
    SCOPED_TRACE(row);
    Countries({0, 0, -1, -1, -1});
    prefs().SetString("MyRuby", "29");
    withPopups = true;
    Boot();
    ASSERT_FALSE(Showing("GoldLessMessageGroup"));
    eng::SendMessage(Obj("Conquest" + std::to_string(row)), "OnClick");
    EXPECT_TRUE(Showing("GoldLessMessageGroup"));
    EXPECT_EQ(sys->_myRuby, 29);
    EXPECT_EQ(Conquest(row)->_conquestLv, row == 2 ? -1 : 0);
  }
}

TEST_F(ConquestTest, TheRowButtonRunsOneClickPerTap) {
  Countries({0, 0, -1, -1, -1});
  prefs().SetString("MyRuby", "100");
  Boot();
  OpenPanel("Bn_OpenConquestPanel");
  // Goes through the row's own button, where the other tests send OnClick to the row; one opening
  // takes 30 of the 100 rubies.
  ASSERT_TRUE(eng::ClickButton(Obj("Conquest3")->FindChild("Bn_Conquest")));
  EXPECT_EQ(sys->_myRuby, 70);
}

TEST_F(ConquestTest, ALevelCostsTenToTheFifteenAndStaysOneLevelInTenMode) {
  Countries({0, 0, -1, -1, -1});
  prefs().SetInt("AddLevelCount", 10);
  SetGold(5, 1);  // 10^15 + 5
  Boot();
  // Ten-level mode is on, yet the click takes a single price of 10^15 and leaves the 5.
  eng::SendMessage(Obj("Conquest0"), "OnClick");
  EXPECT_EQ(Gold(), 5);
  EXPECT_EQ(Conquest(0)->_conquestLv, 1);
  EXPECT_EQ(prefs().GetInt("ConquestLv0"), 1);
  // A conquest level is worth 50 player levels: 1 + 50.
  EXPECT_EQ(sys->_myLevel, 51);
  EXPECT_EQ(TextOf(Conquest(0)->_labelConquestInfo), "1 pt/min");
  EXPECT_TRUE(Obj("Icon_Conquest0")->activeSelf());
  EXPECT_EQ(HeroesShown(0), 1);

  eng::SendMessage(Obj("Conquest0"), "OnClick");  // 5 gold left
  EXPECT_EQ(Conquest(0)->_conquestLv, 1);
  EXPECT_TRUE(Logged("Not enought Gold!!"));
}

TEST_F(ConquestTest, LevelThreeScoresThreeAMinuteOnline) {
  Countries({3, 0, -1, -1, -1});
  Boot();  // the timer starts with the row, in the first frame
  // The first minute began during Boot, so it ends between 58 and 59 seconds after it: still 0,
  // then one tick of 3.
  RunSeconds(58);
  EXPECT_EQ(Conquest(0)->_conquestContryCount, 0);
  RunSeconds(1);
  EXPECT_EQ(Conquest(0)->_conquestContryCount, 3);
  RunSeconds(60);
  EXPECT_EQ(Conquest(0)->_conquestContryCount, 6);
  EXPECT_EQ(StoredCount(0), "6");
  EXPECT_EQ(TextOf(Conquest(0)->_labelConquestContryCountA), "6");
  EXPECT_EQ(Obj("Label_ConquestCount0")->GetComponent<eng::Label>()->text, "6");
  EXPECT_EQ(Conquest(1)->_conquestContryCount, 0);  // open, not conquered
}

TEST_F(ConquestTest, AwayTimeAddsLevelTimesWholeMinutesAfterASecond) {
  struct Case {
    float minutes;
    int64_t gain;
  };
  // Whole minutes times level 3: 120.9 gives 120 * 3 = 360, 0.99 gives nothing, and a negative
  // time takes nothing away.
  for (const Case& c : {Case{120.9f, 360}, Case{1.0f, 3}, Case{0.99f, 0}, Case{-5.0f, 0}}) {
    SCOPED_TRACE(c.minutes);
    Countries({3, 0, -1, -1, -1}, "1000");
    Boot();
    Away(c.minutes);
    // The two checks bracket the one-second wait; 1.1 s is also far short of the first online
    // minute, so no online points mix in.
    RunSeconds(0.9);
    EXPECT_EQ(Conquest(0)->_conquestContryCount, 1000);
    RunSeconds(0.2);
    EXPECT_EQ(Conquest(0)->_conquestContryCount, 1000 + c.gain);
    EXPECT_EQ(StoredCount(0), std::to_string(1000 + c.gain));
    EXPECT_EQ(Conquest(1)->_conquestContryCount, 0);
  }
}

TEST_F(ConquestTest, TheCountStopsAtItsCeiling) {
  // One below the ceiling, so the online tick of 3 can add only 1.
  Countries({3, 0, -1, -1, -1}, std::to_string(kMax - 1));
  Boot();
  RunSeconds(60);
  EXPECT_EQ(Conquest(0)->_conquestContryCount, kMax);
  EXPECT_EQ(TextOf(Conquest(0)->_labelConquestContryCountB), "99,999,999,999,999,999");
  // 1e30 minutes is far beyond what int64_t holds, and the count must still stay at the ceiling,
  // not wrap round.
  Away(1e30f);
  RunSeconds(1.1);
  EXPECT_EQ(Conquest(0)->_conquestContryCount, kMax);
  EXPECT_EQ(StoredCount(0), std::to_string(kMax));
}

TEST_F(ConquestTest, OneHeroFigurePerLevelUpToFive) {
  Countries({-1, 0, 1, 3, 7});
  Boot();
  // Levels -1 and 0 show no figure, 3 shows three, and 7 is held at five.
  const int shown[] = {0, 0, 1, 3, 5};
  for (int n = 0; n < 5; ++n) EXPECT_EQ(HeroesShown(n), shown[n]) << n;
}

}  // namespace
