// Stored holdings values no game writes: the rows come up in a sound state and say what they
// found, and the scene keeps running.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <variant>

#include "holdings/holdings_fixture.h"
#include "platform/log.h"
#include "platform/message.h"

namespace {

class HoldingsBadSaveTest : public imtest::HoldingsFixture {};

TEST_F(HoldingsBadSaveTest, OutOfRangeValuesAreReadSafelyAndReported) {
  using Value = std::variant<int, std::string>;
  struct Case {
    const char* key;
    // The alternative held here picks the store call: an int is written with SetInt, a text with
    // SetString.
    Value value;
    // Runs after Boot(), because the rows it looks up exist only once that scene has been loaded.
    std::function<void()> check;
  };
  const Case cases[] = {
      {"BuildingLv0", -5,
       [this] {
         EXPECT_EQ(Building(0)->_buildingLv, 0);
         EXPECT_TRUE(Building(0)->onEnable);
         EXPECT_EQ(TextOf(Building(0)->_labelBuildingName), "Pickaxe Forge");
         EXPECT_EQ(TextOf(Building(0)->_labelLvupGoldLabel), "5,000");
         EXPECT_FALSE(Building(1)->onEnable);
       }},
      {"KingdomLv3", -1, [this] { EXPECT_EQ(Kingdom(3)->_kingdomLv, 0); }},
      // The 32-bit maximum is no level the game writes: it would pay billions a second.
      {"BuildingLv2", 2'147'483'647,
       [this] {
         // The level falls back to 0, and the income is the 200 this row has at level 0, not a sum
         // worked out from the stored number.
         EXPECT_EQ(Building(2)->_buildingLv, 0);
         EXPECT_EQ(Building(2)->_buildingGetGold, 2 * 100);
         EXPECT_FALSE(Building(2)->onEnable);
       }},
      {"ConquestLv3", -7,
       [this] {
         ConquestState* s = Conquest(3);
         // A country's lowest level is -1, which means locked, so -7 comes up as -1, while a
         // building's -5 comes up as 0.
         EXPECT_EQ(s->_conquestLv, -1);
         EXPECT_TRUE(s->_rubyIcon->activeSelf());
         EXPECT_EQ(s->_slotBg->color.r, 0.7f);
       }},
      {"ConquestLv0", 2'147'483'647,
       [this] {
         EXPECT_EQ(Conquest(0)->_conquestLv, 0);
         // A country's count grows with its level as time passes, so a full minute that adds
         // nothing shows that level 0 is really in use.
         RunSeconds(60);
         EXPECT_EQ(Conquest(0)->_conquestContryCount, 0);
       }},
      {"ConquestLv1", 100'000'000, [this] { EXPECT_EQ(Conquest(1)->_conquestLv, 0); }},
      {"KingdomLv0", 100'000'000, [this] { EXPECT_EQ(Kingdom(0)->_kingdomLv, 0); }},
      {"ConquestContryCount2", std::string("100000000000000000"),
       [this] { EXPECT_EQ(Conquest(2)->_conquestContryCount, 0); }},
      {"ConquestContryCount1", std::string("12abc"),
       [this] {
         // Digits followed by letters are refused as a whole: the count is 0, not the leading 12.
         EXPECT_EQ(Conquest(1)->_conquestContryCount, 0);
         EXPECT_EQ(TextOf(Conquest(1)->_labelConquestContryCountA), "0");
       }},
      {"ConquestContryCount0", std::string("-40"),
       [this] { EXPECT_EQ(Conquest(0)->_conquestContryCount, 0); }},
      {"ConquestContryCount0", std::string("123456789012345678901234"),
       [this] { EXPECT_EQ(Conquest(0)->_conquestContryCount, 0); }},
  };
  for (const Case& c : cases) {
    const std::string shown = std::holds_alternative<int>(c.value) ? std::to_string(std::get<int>(c.value))
                                                                   : std::get<std::string>(c.value);
    SCOPED_TRACE(std::string(c.key) + " = " + shown);
    // The store carries over from one case to the next, so the holdings keys go back to sound
    // values first; otherwise an earlier bad value would still be there. Countries 0 and 1 start
    // at level 0, countries 2 to 4 locked at -1.
    auto& p = prefs();
    p.SetString("InstallConquest", "1");
    for (int n = 0; n < 5; ++n) {
      p.SetInt("ConquestLv" + std::to_string(n), n < 2 ? 0 : -1);
      p.SetString("ConquestContryCount" + std::to_string(n), "0");
    }
    for (int n = 0; n < 7; ++n) {
      p.SetInt("BuildingLv" + std::to_string(n), 0);
      p.SetInt("KingdomLv" + std::to_string(n), 0);
    }
    // Written after the defaults, so that it replaces the sound value just set for the same key.
    if (auto* i = std::get_if<int>(&c.value)) p.SetInt(c.key, *i);
    else p.SetString(c.key, std::get<std::string>(c.value));
    SetGold(0, 1'000);
    // Without this, a line logged for an earlier case could satisfy the diagnostic check below.
    eng::ClearLogLines();
    Boot();
    EXPECT_TRUE(Logged(std::string(c.key) + " holds ") && Logged(shown)) << "no diagnostic line";
    c.check();
    RunSeconds(2);
  }
}

}  // namespace

namespace {

// The largest values the game itself writes (ten levels bought from just below the cap,
// a count at its ceiling) and a locked country load as they are, without a diagnostic.
TEST_F(HoldingsBadSaveTest, TheHighestValuesTheGameWritesLoadUnchanged) {
  auto& p = prefs();
  p.SetString("InstallConquest", "1");
  for (int n = 0; n < 7; ++n) {
    // One below the 100,000,000 that falls back to 0 in the test above, so the two tests hold the
    // limit from both sides.
    p.SetInt("BuildingLv" + std::to_string(n), 99'999'999);
    p.SetInt("KingdomLv" + std::to_string(n), 99'999'999);
  }
  for (int n = 0; n < 5; ++n) {
    p.SetInt("ConquestLv" + std::to_string(n), n == 2 ? -1 : 99'999'999);
    // Seventeen nines, one below the count refused above. The locked country gets it too, and its
    // count must load although its level is -1.
    p.SetString("ConquestContryCount" + std::to_string(n), "99999999999999999");
  }
  eng::ClearLogLines();
  Boot();
  EXPECT_FALSE(Logged("Damaged save"));
  for (int n = 0; n < 7; ++n) {
    EXPECT_EQ(Building(n)->_buildingLv, 99'999'999) << n;
    EXPECT_EQ(Kingdom(n)->_kingdomLv, 99'999'999) << n;
  }
  for (int n = 0; n < 5; ++n) {
    EXPECT_EQ(Conquest(n)->_conquestLv, n == 2 ? -1 : 99'999'999) << n;
    EXPECT_EQ(Conquest(n)->_conquestContryCount, 99'999'999'999'999'999) << n;
  }
}

}  // namespace
