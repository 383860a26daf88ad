// The session controller in the real main screen: creation from the store, the income
// paths and their timers, unit spawning with the walking limit, taps.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/cooltime_button.h"
#include "core/main_screen_fixture.h"
#include "platform/log.h"
#include "platform/message.h"

namespace {

// Every test begins with a new game already in the store. Values set through prefs() before Open
// are the ones the controller loads; sys is null until Open returns.
class SessionTest : public imtest::MainScreenFixture {};

TEST_F(SessionTest, PlayerLevelComesFromTheLongTextOrTheOldInt) {
  // An empty optional leaves that key out of the store altogether, which is not the same as
  // storing a zero.
  struct Case {
    std::optional<int> myLevel;
    std::optional<std::string> myLevelLong;
    std::string stored, label;
  };
  // The long text wins over the int when both exist, so 7 beside "1234567" gives 1234567. A
  // negative text loses its sign, and the int counts only when there is no long text.
  for (const Case& c : {Case{std::nullopt, "-42", "42", "Lv.42"}, Case{250, std::nullopt, "250", "Lv.250"},
                        Case{7, "1234567", "1234567", "Lv.1,234,567"}}) {
    SCOPED_TRACE(c.stored);
    auto& p = prefs();
    // Open writes the long text back, so without these deletions the "42" of the first round would
    // still be there and win over the 250 of the second.
    p.DeleteKey(keys::kMyLevel);
    p.DeleteKey(keys::kMyLevelLong);
    if (c.myLevel) p.SetInt(keys::kMyLevel, *c.myLevel);
    if (c.myLevelLong) p.SetString(keys::kMyLevelLong, *c.myLevelLong);
    Open();
    EXPECT_EQ(Stored(keys::kMyLevelLong), c.stored);
    EXPECT_EQ(sys->_myLevel, std::stoll(c.stored));
    EXPECT_EQ(Text("Label_MyLevel"), c.label);
  }
}

TEST_F(SessionTest, DamagedPurseTextIsReportedAndReadAsANewGame) {
  prefs().SetString(keys::kMyGold, "12x4");
  prefs().SetString(keys::kMyRuby, "");
  Open();
  EXPECT_TRUE(Logged("MyGold holds \"12x4\"; using 1"));
  EXPECT_TRUE(Logged("MyRuby holds \"\"; using 1"));
  EXPECT_EQ(sys->_myGold, 1);
  EXPECT_EQ(GoldLabel(), "1");
  EXPECT_EQ(Text("Label_MyRuby"), "1");
  // Only memory is repaired; the store keeps the text until the purse is next saved.
  EXPECT_EQ(Stored(keys::kMyGold), "12x4");
}

// Stored values no game writes are read as a new game's: no negative gold shown or saved,
// no fortune from a level at the 32-bit maximum.
TEST_F(SessionTest, OutOfRangeValuesAreReadAsANewGamesAndPayNormally) {
  auto& p = prefs();
  p.SetInt(keys::kUnitCount, INT32_MIN);
  p.SetInt(keys::kHomeLevel, -1);
  p.SetInt(keys::kUnitDigGold, INT32_MAX);
  p.SetString(keys::kMyGold, "-5");
  Open();
  for (const char* line : {"UnitCount holds -2147483648", "HomeLevel holds -1", "UnitDigGold holds 2147483647",
                           "MyGold holds \"-5\""})
    EXPECT_TRUE(Logged(line)) << line;
  EXPECT_EQ(sys->_unitCountLv, 1);
  EXPECT_EQ(sys->_homeLevelLv, 1);
  EXPECT_EQ(sys->_unitDigGold, 2);
  // The extra 0.05 s makes sure the fifth one-second payment falls inside the run.
  RunSeconds(5.05);
  EXPECT_EQ(sys->_myGold, 1 + 5);  // one unit, tap gold 1: one gold a second
  // The payment saves the purse, so the damaged "-5" in the store is replaced by the repaired
  // total.
  EXPECT_EQ(Stored(keys::kMyGold), "6");
  EXPECT_EQ(GoldLabel(), "6");
}

TEST_F(SessionTest, NewGameFillsEveryLabelTheControllerOwns) {
  Open();
  EXPECT_EQ(Text("Label_MyLevel"), "Lv.1");
  EXPECT_EQ(GoldLabel(), "1");
  EXPECT_EQ(Text("Label_MyRuby"), "1");
  EXPECT_EQ(Text("Label_FeverCount"), "0");
  for (const char* stat : {"UnitCount", "UnitDigGold", "UnitSpeed", "UnitDigTime", "UnitCriRate", "SkillCooltime",
                           "HomeLevel", "FeverCharge"}) {
    SCOPED_TRACE(stat);
    EXPECT_EQ(Text(std::string("Label_") + stat + "Lv"), "Level 1");
    EXPECT_EQ(Text(std::string("Label_") + stat + "Gold"), "3");
  }
  EXPECT_EQ(Text("Label_IngameDigGold"), "2");
  EXPECT_EQ(Text("Label_IngameTapGold"), "1");
  EXPECT_EQ(Text("Label_BuyBuffEarnGoldUpGold"), "50");
  EXPECT_EQ(Text("Label_BuyBuffLvupGoldDownGold"), "20");
  EXPECT_EQ(Text("Label_BuyBuffEarnGoldUpInfo"), "Gold Income x2 Boost");
  EXPECT_EQ(Text("Label_BuyBuffLvupGoldDownInfo"), "Upgrades cost 20% less");
  EXPECT_FLOAT_EQ(sys->_bnSkill->_speed, 0.015f);
  // Every object the controller looks for is on the screen; only the field's is not.
  for (const std::string& line : eng::LogLines()) {
    // The hero group may be reported as absent because Open is called here without HeroGroup; a
    // report about another object fails the test.
    if (line.find("the scene has no") != std::string::npos) {
      EXPECT_NE(line.find("Unit_Hero_Group"), std::string::npos) << line;
    }
  }
}

TEST_F(SessionTest, PerSecondIncomeIsHalfOfUnitsTimesTapGoldAndAtLeastOne) {
  struct Case {
    int units, home;
    int64_t perSecond;
  };
  // Half is cut to a whole number: 3 units at tap gold 5 make 15 / 2 = 7, and 4 at tap gold 20
  // make 40. A single unit at tap gold 1 would get 0 and is raised to 1.
  for (const Case& c : {Case{1, 1, 1}, Case{3, 5, 7}, Case{4, 10, 40}}) {
    SCOPED_TRACE(c.perSecond);
    // The round before saved its earnings, so the purse is put back to 1 for the sums below to
    // hold.
    prefs().SetString(keys::kMyGold, "1");
    prefs().SetInt(keys::kUnitCount, c.units);
    prefs().SetInt(keys::kHomeLevel, c.home);
    Open();
    // The three runs end near 0.9, 1.1 and 3.1 s, well clear of the whole seconds, so they see no
    // payment, one and three.
    RunSeconds(0.9);
    EXPECT_EQ(sys->_myGold, 1);
    RunSeconds(0.2);
    EXPECT_EQ(sys->_myGold, 1 + c.perSecond);
    EXPECT_EQ(Stored(keys::kMyGold), std::to_string(1 + c.perSecond));
    RunSeconds(2);
    EXPECT_EQ(sys->_myGold, 1 + 3 * c.perSecond);
    EXPECT_EQ(GoldLabel(), std::to_string(1 + 3 * c.perSecond));
  }
}

TEST_F(SessionTest, HundredUnitsWalkAndTheRestPayTogetherEachPeriod) {
  auto& p = prefs();
  p.SetInt(keys::kUnitCount, 130);
  p.SetInt(keys::kUnitDigGold, 1000);  // 8000 a load: the over-limit pay stands out
  Open(HeroGroup);
  // Counts afresh at each call, so it can be used inside the waiting conditions below.
  auto heroes = [&] { return eng::FindWithTag("Hero").size(); };

  RunSeconds(0.95);
  EXPECT_EQ(heroes(), 0u);
  std::vector<double> spawnTimes;
  // The condition doubles as a recorder: each hero not seen before gets the current time, and the
  // inner loop keeps one entry per hero even if several appear between two checks.
  ASSERT_TRUE(RunUntil(
      [&] {
        while (spawnTimes.size() < heroes()) spawnTimes.push_back(time());
        return heroes() >= 100;
      },
      60 * 60));
  // Spawns come 0.3 to 0.5 s apart; the 0.02 allows for a spawn being noticed only at the next
  // check.
  for (size_t i = 1; i < spawnTimes.size(); ++i) {
    const double gap = spawnTimes[i] - spawnTimes[i - 1];
    EXPECT_GE(gap, 0.3 - 0.02) << i;
    EXPECT_LE(gap, 0.5 + 0.02) << i;
  }
  // 130 units less the 100 that may walk.
  EXPECT_EQ(sys->_unitOverCount, 30);
  EXPECT_TRUE(sys->_isUnitOverCount);
  for (int i = 0; i < 100; ++i) EXPECT_NE(eng::FindObject(world(), "Unit_" + std::to_string(i)), nullptr) << i;

  // Over-limit pay: 30 x 8000 every 2.985 + 2 x 9.9 = 22.785 s from the end of the spawning.
  const double start = time();
  std::vector<double> payTimes;
  // Updated at every check, so a gain covers one step only and the small per-second payments
  // cannot add up to look like an over-limit one.
  int64_t last = sys->_myGold;
  RunUntil(
      [&] {
        const int64_t gain = sys->_myGold - last;
        last = sys->_myGold;
        // 30 x 8000 = 240000 arrives in one sum, while a per-second payment alone is 65, so the
        // threshold tells them apart.
        if (gain >= 240000) {
          EXPECT_LE(gain - 240000, 65);  // a per-second tick (130 x 1 / 2) may fall in the same frame
          payTimes.push_back(time());
        }
        return payTimes.size() == 2;
      },
      60 * 50);
  ASSERT_EQ(payTimes.size(), 2u);
  // The first payment also waits a full period after the last spawn instead of coming at once.
  EXPECT_NEAR(payTimes[0] - start, 22.785, 0.02);
  EXPECT_NEAR(payTimes[1] - payTimes[0], 22.785, 0.02);
  // The 30 units over the limit exist only as a count; paying them creates no more heroes.
  EXPECT_EQ(heroes(), 100u);
}

TEST_F(SessionTest, ATapAnywhereAddsTapGoldWithoutSaving) {
  prefs().SetInt(keys::kHomeLevel, 10);  // 20 a tap
  Open();
  struct Where {
    const char* what;
    float x, y;
  };
  // Taps on buttons are included because a tap earns gold even where a widget also takes the
  // press.
  const eng::Vec2 toggle = ScreenCentre(Obj("Bn_LvCount"));
  const eng::Vec2 tab = ScreenCentre(Obj("Bn_TabUpgrade"));
  int64_t expected = 1;
  for (const Where& w : {Where{"field", 200, 400}, Where{"the x10 switch", toggle.x, toggle.y},
                         Where{"a tab", tab.x, tab.y}}) {
    SCOPED_TRACE(w.what);
    Tap(w.x, w.y);
    expected += 20;
    EXPECT_EQ(sys->_myGold, expected);
    EXPECT_EQ(GoldLabel(), std::to_string(expected));
  }
  // This holds only while the taps finish within the first second, since the per-second payment
  // would add gold and save the purse.
  EXPECT_EQ(Stored(keys::kMyGold), "1");
  // A press of the secondary button earns the same 20 as a tap.
  input().secondaryDown = true;
  RunFrames(1);
  EXPECT_EQ(sys->_myGold, expected + 20);
  // The next purse save writes the taps.
  RunSeconds(1);
  // Compared with memory and not with expected, because the payment that does the saving also adds
  // its own income.
  EXPECT_EQ(Stored(keys::kMyGold), std::to_string(sys->_myGold));
}

TEST_F(SessionTest, AwayPayoutNeedsThreeMinutesAndShowsTheGoldBeforeTheMultiplier) {
  prefs().SetInt(keys::kBuffEarnGoldUp, 3);  // E = 3, dig gold 6, one unit
  Open();
  const int64_t before = sys->_myGold;
  // The argument is in minutes. Just under three there is neither gold nor a label.
  sys->SubmitDelayTimeGold(2.9f);
  EXPECT_EQ(sys->_myGold, before);
  EXPECT_TRUE(Parked("Label_DelayTimeGold"));
  sys->SubmitDelayTimeGold(10.0f);  // 6 x 10 x 1 x 0.5 = 30, times E
  // The multiplier of 3 is already inside the dig gold of 6 and applies again to the credited sum:
  // 30 shown, 90 paid. No frame runs between the call and this check, so no timed income can mix
  // in.
  EXPECT_EQ(sys->_myGold, before + 90);
  EXPECT_EQ(Text("Label_DelayTimeGold"), "30");
  EXPECT_TRUE(Showing("Label_DelayTimeGold"));
  // The label goes back to its parked place after about two seconds.
  RunSeconds(2.05);
  EXPECT_TRUE(Parked("Label_DelayTimeGold"));
}
}  // namespace

namespace {

// Operations reached by name (a script's message line) refuse what no part of the game
// asks for, say why, and change neither memory nor the store.
TEST_F(SessionTest, MessagesRefuseGainsTheGameNeverMakes) {
  Open();
  eng::GameObject* obj = eng::FindObject(world(), "SystemMgr");
  // A gain that is accepted comes first, 1 + 5 = 6, to prove that the name reaches the method;
  // otherwise an unchanged purse after the refusals would prove nothing.
  eng::SendMessage(obj, "SubmitEventRuby", eng::Arg(5));
  ASSERT_EQ(sys->_myRuby, 6);
  eng::ClearLogLines();
  eng::SendMessage(obj, "SubmitEventRuby", eng::Arg(-48));
  EXPECT_EQ(sys->_myRuby, 6);
  EXPECT_EQ(prefs().GetString(keys::kMyRuby), "6");
  EXPECT_TRUE(eng::LogContains("SubmitEventRuby -48 refused"));
  const int64_t level = sys->_myLevel;
  eng::SendMessage(obj, "MyLevelUp", eng::Arg(-5));
  EXPECT_EQ(sys->_myLevel, level);
  EXPECT_EQ(prefs().GetString(keys::kMyLevelLong), std::to_string(level));
  EXPECT_TRUE(eng::LogContains("MyLevelUp -5 refused"));
  // A valid step still works after a refusal.
  eng::SendMessage(obj, "MyLevelUp", eng::Arg(2));
  EXPECT_EQ(sys->_myLevel, level + 2);
}

// Scenes are built from copies of components: a copy's economy fields must be its own.
TEST_F(SessionTest, ACopiedControllerNamesItsOwnEconomy) {
  Open();
  // Values unlike a new game's, so a copy that merely started afresh would be noticed.
  sys->_feverCount = 3.5f;
  sys->_unitOverCount = 7;
  sys->_lastDelayMinutes = 12.0f;
  sys->_myGold = 4321;
  sys->_unitCountLv = 50;
  // Every alias with the field of the object it names.
  auto fields = [](SystemMgr& m) {
    // The short names are references, so taking the address of one gives the field it is bound to.
    // The pairs are untyped pointers because the fields differ in type. An alias added to the
    // controller is checked only once it has a line here.
    return std::vector<std::pair<const void*, const void*>>{
        {&m._myGold, &m._wallet._myGold},
        {&m._myGoldB, &m._wallet._myGoldB},
        {&m._myRuby, &m._wallet._myRuby},
        {&m._unitDigGold, &m._stats._unitDigGold},
        {&m._unitSpeed, &m._stats._unitSpeed},
        {&m._unitDigTime, &m._stats._unitDigTime},
        {&m._unitCount, &m._stats._unitCount},
        {&m._unitCriRate, &m._stats._unitCriRate},
        {&m._homeLevel, &m._stats._homeLevel},
        {&m._feverCharge, &m._stats._feverCharge},
        {&m._skillCooltime, &m._stats._skillCooltime},
        {&m._tapGold, &m._stats._tapGold},
        {&m._myLevel, &m._stats._myLevel},
        {&m._unitCountLv, &m._stats._unitCountLv},
        {&m._unitDigGoldLv, &m._stats._unitDigGoldLv},
        {&m._unitSpeedLv, &m._stats._unitSpeedLv},
        {&m._unitDigTimeLv, &m._stats._unitDigTimeLv},
        {&m._unitCriRateLv, &m._stats._unitCriRateLv},
        {&m._skillCooltimeLv, &m._stats._skillCooltimeLv},
        {&m._homeLevelLv, &m._stats._homeLevelLv},
        {&m._feverChargeLv, &m._stats._feverChargeLv},
        {&m._buffEarnGoldUpLv, &m._stats._buffEarnGoldUpLv},
        {&m._buffLvupGoldDownLv, &m._stats._buffLvupGoldDownLv},
        {&m._rebirthLv, &m._stats._rebirthLv},
        {&m._buffEarnGoldUp, &m._stats._buffEarnGoldUp},
        {&m._rebirthEarnGoldUp, &m._stats._rebirthEarnGoldUp},
        {&m._allBuffEarnGoldUp, &m._stats._allBuffEarnGoldUp},
        {&m._buffLvupGoldDown, &m._stats._buffLvupGoldDown},
        {&m._rebirthLvupGoldDown, &m._stats._rebirthLvupGoldDown},
        {&m._allBuffLvupGoldDown, &m._stats._allBuffLvupGoldDown},
        {&m._addLevelCount, &m._stats._addLevelCount},
    };
  };
  std::unique_ptr<eng::Component> cloned = sys->Clone();
  SystemMgr rebuilt;
  // Copying into an object that already exists is a separate path from Clone, and its references
  // were bound when it was constructed.
  rebuilt.RebuildFrom(*sys);
  for (SystemMgr* copy : {static_cast<SystemMgr*>(cloned.get()), &rebuilt}) {
    SCOPED_TRACE(copy == &rebuilt ? "rebuilt in place" : "cloned");
    const auto mine = fields(*copy), original = fields(*sys);
    for (size_t i = 0; i < mine.size(); ++i) {
      SCOPED_TRACE(i);
      EXPECT_EQ(mine[i].first, mine[i].second);
      // Guards against a copy whose names still lead to the original, where spending from one
      // purse would empty the other.
      EXPECT_NE(mine[i].first, original[i].first);
    }
    EXPECT_EQ(copy->_myGold, 4321);
    EXPECT_EQ(copy->_feverCount, 3.5f);
    EXPECT_EQ(copy->_unitOverCount, 7);
    EXPECT_EQ(copy->_lastDelayMinutes, 12.0f);
    // The store is the one thing both are meant to share.
    EXPECT_EQ(copy->_shop.Store(), sys->_shop.Store());
    // The copy's shop prices the copy's levels.
    copy->_unitCountLv = 20;
    // A shop still tied to the original would give the price for level 50 here instead of level
    // 20.
    EXPECT_EQ(copy->_shop.Price(Stat::UnitCount), copy->LevelupGoldCount(20));
    EXPECT_EQ(sys->_unitCountLv, 50);
    copy->_myGold = 1;
    // Both copies were made before the loop, so the writes to the first cannot reach the second,
    // and the original must keep its gold through both rounds.
    EXPECT_EQ(sys->_myGold, 4321);
  }
}

}  // namespace
