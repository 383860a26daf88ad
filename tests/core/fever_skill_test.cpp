// Fever payouts and the skill button of the main screen.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "core/cooltime_button.h"
#include "core/main_screen_fixture.h"
#include "platform/message.h"
#include "platform/widgets/image.h"

namespace {

class FeverSkillTest : public imtest::MainScreenFixture {
 protected:
  void Arrive() { eng::SendMessage(sys->gameObject(), "FeverCharge"); }
  CooltimeButton* Skill() { return Obj("Bn_Skill")->GetComponent<CooltimeButton>(); }
  bool SkillReady() { return Obj("Bn_Skill")->GetComponent<eng::Button>()->interactable; }
};

TEST_F(FeverSkillTest, TheArrivalThatReachesAHundredPaysOneLoadPerUnitAndRestartsAtZero) {
  struct Case {
    int level;
    int arrivals;
    const char* before;  // the counter just before the payout
  };
  for (const Case& c : {Case{1, 200, "99.5"}, Case{90, 3, "90"}}) {
    SCOPED_TRACE(c.level);
    auto& p = prefs();
    p.SetInt(keys::kFeverCharge, c.level);
    p.SetInt(keys::kUnitDigGold, 20);       // 80 a load
    p.SetInt(keys::kUnitCount, 10);
    p.SetInt(keys::kBuffEarnGoldUp, 2);     // E = 2: 160 a load, 1,600 for ten units
    Open();
    SetGold(0);
    for (int i = 1; i < c.arrivals; ++i) Arrive();
    EXPECT_EQ(Text("Label_FeverCount"), c.before);
    EXPECT_TRUE(Parked("FeverMessageGroup"));
    EXPECT_EQ(sys->_myGold, 0);
    Arrive();
    EXPECT_EQ(Text("Label_FeverCount"), "0");
    EXPECT_EQ(sys->_myGold, 1600 * 2);
    EXPECT_EQ(Stored(keys::kMyGold), "3200");
    EXPECT_EQ(Text("Label_FeverMessage"), "1,600 Fever Gold!");
    EXPECT_TRUE(Showing("FeverMessageGroup"));
    Arrive();  // the excess was dropped, not carried over
    EXPECT_EQ(sys->_feverCount, sys->_feverCharge);
  }
}

TEST_F(FeverSkillTest, RechargeLastsOneOverTheSpeedWithTheCoverShrinking) {
  struct Case {
    int level;
    double seconds;  // 1 / (level x 0.005 + 0.01)
  };
  for (const Case& c : {Case{1, 66.667}, Case{100, 1.961}}) {
    SCOPED_TRACE(c.level);
    prefs().SetInt(keys::kSkillCooltime, c.level);
    Open();
    RunSeconds(c.seconds / 2);
    EXPECT_NEAR(Obj("SkillCover")->GetComponent<eng::Image>()->fillAmount, 0.5f, 0.02f);
    EXPECT_FALSE(SkillReady());
    EXPECT_FALSE(Obj("SkillGlow")->activeSelf());
    RunSeconds(c.seconds / 2 - 0.05);
    EXPECT_FALSE(SkillReady());
    RunSeconds(0.1);
    EXPECT_TRUE(SkillReady());
    EXPECT_TRUE(Obj("SkillGlow")->activeSelf());
  }
}

TEST_F(FeverSkillTest, SkillPaysTapGoldAHundredTimesOverTwentySecondsAndSavesTwice) {
  prefs().SetInt(keys::kSkillCooltime, 100);
  prefs().SetInt(keys::kHomeLevel, 10);  // 20 a step
  Open();
  ASSERT_TRUE(RunUntil([&] { return SkillReady(); }, 200));
  // Only the skill may touch the purse from here: the timed incomes are stopped.
  sys->StopAllRoutines();
  // The statistics write on their own clock; only the skill's saves are counted here.
  sys->_gameStats.writeEvery = 1e9;
  SetGold(1000);
  sys->SaveGold();
  const long long writes = prefs().WriteCount();
  Tap(Obj("Bn_Skill"));
  const double started = time();
  const int64_t base = 1000 + 20;  // the tap on the button is a tap like any other
  EXPECT_EQ(sys->_myGold, base);
  EXPECT_FALSE(SkillReady());
  EXPECT_FALSE(Obj("SkillGlow")->activeSelf());
  EXPECT_TRUE(Obj("Label_SkillDuringTime")->activeSelf());
  EXPECT_EQ(Text("Label_SkillDuringTime"), "20");

  // The countdown shown at each step, and the stored purse along the way.
  std::vector<std::string> shown;
  std::map<int, std::string> storedAtStep;
  int64_t last = sys->_myGold;
  ASSERT_TRUE(RunUntil(
      [&] {
        if (sys->_myGold != last) {
          EXPECT_EQ(sys->_myGold - last, 20);
          last = sys->_myGold;
          shown.push_back(Text("Label_SkillDuringTime"));
          storedAtStep[static_cast<int>(shown.size())] = Stored(keys::kMyGold);
        }
        return !Obj("Label_SkillDuringTime")->activeSelf();
      },
      60 * 25));
  const double ended = time();
  EXPECT_NEAR(ended - started, 101 * 0.2, 0.03);
  ASSERT_EQ(shown.size(), 100u);
  EXPECT_EQ(sys->_myGold, base + 100 * 20);
  EXPECT_EQ(shown.front(), "20");
  EXPECT_EQ(shown[1], "19");
  // The countdown steps in 32-bit floats: 20 - 5 x 0.2 taken step by step is 18.999998, so
  // 19 shows four times, not five.
  EXPECT_EQ(std::count(shown.begin(), shown.end(), "19"), 4);
  EXPECT_EQ(shown.back(), "0");
  for (size_t i = 1; i < shown.size(); ++i) EXPECT_LE(std::stoi(shown[i]), std::stoi(shown[i - 1])) << i;
  // First save after the eleventh step (before the twelfth), the second at the end.
  EXPECT_EQ(storedAtStep[11], "1000");
  EXPECT_EQ(storedAtStep[12], std::to_string(base + 11 * 20));
  EXPECT_EQ(storedAtStep[100], std::to_string(base + 11 * 20));
  EXPECT_EQ(Stored(keys::kMyGold), std::to_string(base + 100 * 20));
  // Two saves of the low part; the high part did not change and is already stored.
  EXPECT_EQ(prefs().WriteCount(), writes + 2);
  EXPECT_EQ(Stored(keys::kMyGoldB), "0");
  EXPECT_FALSE(Obj("SkillFx")->activeSelf());
  EXPECT_FALSE(Skill()->_fever);  // recharging again from a full cover
}

TEST_F(FeverSkillTest, RunningSkillCannotBePressedAgain) {
  prefs().SetInt(keys::kSkillCooltime, 100);
  Open();
  ASSERT_TRUE(RunUntil([&] { return SkillReady(); }, 200));
  Tap(Obj("Bn_Skill"));
  EXPECT_FALSE(Obj("SkillFx")->activeSelf());  // the effect joins after the first 0.2 s
  RunSeconds(3);
  EXPECT_TRUE(Obj("SkillFx")->activeSelf());
  Tap(Obj("Bn_Skill"));
  // A second start would have set the countdown back to 20.
  EXPECT_NE(Text("Label_SkillDuringTime"), "20");
  // The cover stays full while it runs: no recharge before the hundred steps are done.
  RunSeconds(10);
  EXPECT_FLOAT_EQ(Obj("SkillCover")->GetComponent<eng::Image>()->fillAmount, 1.0f);
  EXPECT_FALSE(SkillReady());
}

}  // namespace
