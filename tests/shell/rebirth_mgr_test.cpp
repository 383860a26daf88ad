// Rebirth: the threshold, the badges and bonus texts from the rebirth level, the button at
// the threshold, the confirmation, and what the reset writes and keeps.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/pref_store.h"
#include "platform/widgets/button.h"
#include "platform/widgets/image.h"
#include "platform/widgets/label.h"
#include "shell/progression_fixture.h"
#include "progression/rebirth_mgr.h"
#include "progression/rebirth_state_reset.h"
#include "ui/panel_stack.h"

namespace {

class RebirthTest : public imtest::ProgressionFixture {
 protected:
  // Switches the session controller on, because it is what tells the rebirth panel its texts and
  // threshold.
  RebirthTest() : ProgressionFixture(true) {}
  // Hides the fixture's Boot and writes the store first, since the base version loads the scene
  // from it.
  void Boot(int rebirthLv, int64_t level) {
    prefs().SetInt(keys::kRebirthLv, rebirthLv);
    prefs().SetString(keys::kMyLevelLong, std::to_string(level));
    ProgressionFixture::Boot();
  }
  std::string TextOf(const char* label) { return Obj(label)->GetComponent<eng::Label>()->text; }
  // Counts active badges by adding up the booleans. It does not check which ones are shown.
  int BadgesShown() {
    int n = 0;
    for (int i = 0; i < RebirthMgr::kBadgeCount; ++i) n += Obj("RebirthBadge" + std::to_string(i))->activeSelf();
    return n;
  }
  eng::GameObject* Button() { return Obj("Bn_ShowRebirthMessage"); }
  bool Usable() { return Button()->GetComponent<eng::Button>()->interactable; }
};

TEST_F(RebirthTest, TheRebirthLevelGivesTheThresholdTheBadgesAndTheBonus) {
  struct Case {
    int stored, played, threshold, badges;
    std::string info;
  };
  // The stored level starts at 1, so the rebirths done and the badges are one less. The threshold
  // is 200 + 300 per level: level 5 gives 1700, with 4 badges, gold x5 and a 5% discount. Level 21
  // is the last, and a stored 25 is played as 21 with the same results.
  const std::vector<Case> cases = {
      {1, 1, 500, 0, "Rebirths : 0\nBonus (none)"},
      {5, 5, 1700, 4, "Rebirths: 4\nBonus Gold Income x5 + Cost Discount 5.0%"},
      {21, 21, 6500, 20, "Rebirths: 20\nBonus Gold Income x21 + Cost Discount 21.0%"},
      // A restored level beyond the last plays as the last.
      {25, 21, 6500, 20, "Rebirths: 20\nBonus Gold Income x21 + Cost Discount 21.0%"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored);
    // Player level 1 lies below even the lowest threshold of 500, so the button stays unusable in
    // each case.
    Boot(c.stored, 1);
    EXPECT_EQ(sys->_rebirthLv, c.played);
    EXPECT_EQ(sys->_allBuffEarnGoldUp, c.played);
    EXPECT_EQ(TextOf("Label_CanRebirthLv"), std::to_string(c.threshold));
    EXPECT_EQ(BadgesShown(), c.badges);
    EXPECT_EQ(TextOf("Label_RebirthInfo"), c.info);
    EXPECT_FALSE(Usable());
    // A rebirth level above the last is capped quietly and not reported as damage.
    EXPECT_FALSE(Logged("Damaged save"));
  }
  // Read after the loop, so it belongs to the last case: played level 21 announces the values of
  // 22.
  EXPECT_EQ(TextOf("Label_NextRebirthInfo"), "Rebirths: 21\nBonus : Gold Income x22 + Cost Discount 22.0%");
}

TEST_F(RebirthTest, TheButtonBecomesUsableAtTheThresholdAndNothingHappensBelowIt) {
  Boot(1, 499);
  EXPECT_FALSE(Usable());
  Open("Bn_OpenRebirthPanel");
  // Called directly, past the disabled button, to show that both methods check the threshold
  // themselves.
  RebirthMgr::_rebirthMgr->ShowRebirthMessage();
  RebirthMgr::_rebirthMgr->RebirthGo();
  RunFrames(2);
  EXPECT_FALSE(ui::PanelStack::Of(eng::W()).IsOpen(Obj("Panel_RebirthMessage")));
  EXPECT_EQ(prefs().GetInt(keys::kRebirthLv), 1);
  EXPECT_EQ(activeScene(), "Main");

  // One gain takes 499 to 500, so the threshold itself counts as reached. The button must follow
  // at once, as no frame runs before the check.
  sys->MyLevelUp(1);
  EXPECT_TRUE(Usable());
  const eng::ColorF tint = Button()->GetComponent<eng::Image>()->color;
  EXPECT_FLOAT_EQ(tint.r, 0.4f);
  EXPECT_FLOAT_EQ(tint.g, 0.7f);
  EXPECT_FLOAT_EQ(tint.b, 0.35f);
  Click("Bn_ShowRebirthMessage");
  RunSeconds(0.3);
  EXPECT_EQ(ui::PanelStack::Of(eng::W()).Top(), Obj("Panel_RebirthMessage"));
  // The back key closes the confirmation only.
  input().backReleased = true;
  RunSeconds(0.3);
  EXPECT_EQ(ui::PanelStack::Of(eng::W()).Top(), Obj("Panel_Rebirth"));
}

TEST_F(RebirthTest, AtTheLastRebirthLevelTheButtonAndThresholdGoAtTheThreshold) {
  // One level short of 6500 the button is still there, although no further rebirth exists; it is
  // hidden on reaching the threshold.
  Boot(21, 6499);
  EXPECT_TRUE(Button()->activeSelf());
  sys->MyLevelUp(1);
  EXPECT_FALSE(Button()->activeSelf());
  EXPECT_FALSE(Obj("Label_CanRebirthLv")->activeSelf());
  RebirthMgr::_rebirthMgr->RebirthGo();  // reached some other way: still no rebirth
  RunFrames(2);
  EXPECT_EQ(prefs().GetInt(keys::kRebirthLv), 21);
  EXPECT_EQ(activeScene(), "Main");
}

TEST_F(RebirthTest, ARebirthResetsTheProgressAndKeepsTheRest) {
  auto& p = prefs();
  const std::vector<std::pair<std::string, int>> keptInts = {
      {"BuffEarnGoldUp", 3}, {"BuffLvupGoldDown", 4}, {"AddLevelCount", 10}, {"RateIt", 1}, {"MiniGame_0", 4321}};
  const std::vector<std::pair<std::string, std::string>> keptTexts = {
      {"MyRuby", "77"}, {"UserId", "Player1"}, {"CurrentLanguage", "Czech"}, {"Post_12", "1"}};
  for (auto& [k, v] : keptInts) p.SetInt(k, v);
  for (auto& [k, v] : keptTexts) p.SetString(k, v);
  p.SetFloat("SoundVolume", 0);
  p.SetString("MyGold", "123456789"), p.SetString("MyGoldB", "3");
  for (const char* stat : keys::kStatLevels) p.SetInt(stat, 40);
  // Levels run from 15 down to 9, so no slot starts at 0 and each reset is visible.
  for (int n = 0; n < 7; ++n)
    for (const char* stem : {"BuildingLv", "KingdomLv"}) p.SetInt(keys::Indexed(stem, n), 15 - n);
  for (int n = 0; n < 7; ++n) p.SetInt(keys::Indexed("AchieveA", n), 99), p.SetInt(keys::Indexed("AchieveB", n), 1);
  p.SetString("InstallConquest", "1");
  const int countries[] = {6, 3, 5, 0, -1};  // slots 2 and 3 bought, 4 not
  for (int n = 0; n < 5; ++n) {
    p.SetInt(keys::Indexed("ConquestLv", n), countries[n]);
    p.SetString(keys::Indexed("ConquestContryCount", n), "987");
  }
  p.SetInt("BuffEarnGoldUp", 3);
  // Exactly at the first threshold, the lowest level at which the rebirth may go ahead.
  Boot(1, 500);
  Open("Bn_OpenRebirthPanel");
  Click("Bn_ShowRebirthMessage");
  RunSeconds(0.3);
  Click("Bn_RebirthGo");
  // Checked with no frames run since the click: the new level is stored by the press itself, not
  // by the scene that follows.
  EXPECT_EQ(p.GetInt(keys::kRebirthLv), 2);  // before the scene changes
  ASSERT_TRUE(RunUntil([&] { return activeScene() == "Main"; }));
  // The test starts and ends in Main, so the log is what proves that the rebirth scene was visited
  // in between.
  EXPECT_TRUE(Logged("Scene loaded: Rebirth"));

  EXPECT_EQ(p.GetInt("MyLevel"), 1);
  for (auto& [k, v] : std::vector<std::pair<std::string, std::string>>{
           {"MyLevelLong", "1"}, {"MyGold", "1"}, {"MyGoldB", "0"}})
    EXPECT_EQ(p.GetString(k), v) << k;
  // Stat levels go back to 1, whereas the holdings and achievements below go back to 0.
  for (const char* stat : keys::kStatLevels) EXPECT_EQ(p.GetInt(stat), 1) << stat;
  for (int n = 0; n < 7; ++n)
    for (const char* stem : {"BuildingLv", "KingdomLv", "AchieveA", "AchieveB", "AchieveC"})
      EXPECT_EQ(p.GetInt(keys::Indexed(stem, n)), 0) << stem << n;
  // Bought countries drop to 0 whatever their level, and the unbought slot keeps its -1, so a
  // reset neither buys nor loses a country.
  const int after[] = {0, 0, 0, 0, -1};
  for (int n = 0; n < 5; ++n) {
    EXPECT_EQ(p.GetInt(keys::Indexed("ConquestLv", n)), after[n]) << n;
    EXPECT_EQ(p.GetString(keys::Indexed("ConquestContryCount", n)), "0") << n;
  }
  // Compares the length alone, 19 characters, so the test does not depend on the time that was
  // written.
  EXPECT_EQ(p.GetString("LastPlayTime").size(), std::string("2026-12-01 12:00:00").size());
  for (auto& [k, v] : keptInts) EXPECT_EQ(p.GetInt(k), v) << k;
  for (auto& [k, v] : keptTexts) EXPECT_EQ(p.GetString(k), v) << k;
  EXPECT_EQ(p.GetFloat("SoundVolume"), 0);

  // The main scene again, with the new multipliers and threshold.
  RunSeconds(1.5);
  // The scene was rebuilt, so the controller pointer from Boot is replaced before it is used.
  sys = SystemMgr::_systemMgr;
  EXPECT_EQ(sys->_rebirthLv, 2);
  EXPECT_EQ(sys->_rebirthEarnGoldUp, 2);
  EXPECT_EQ(sys->_allBuffEarnGoldUp, 5);  // buff 3 and rebirth 2 add up
  EXPECT_FLOAT_EQ(sys->_rebirthLvupGoldDown, 0.98f);
  // Discounts multiply where the gold bonuses add: 0.6 from the buff times 0.98 from the rebirth
  // gives 0.588.
  EXPECT_FLOAT_EQ(sys->_allBuffLvupGoldDown, 0.6f * 0.98f);
  EXPECT_EQ(sys->_myLevel, 1);
  // Rebirth level 2 gives 200 + 2 * 300 = 800.
  EXPECT_EQ(TextOf("Label_CanRebirthLv"), "800");
  EXPECT_EQ(BadgesShown(), 1);
  EXPECT_FALSE(Usable());
}

TEST(ResetProgressKeys, AMissingCountryLevelStaysUnbought) {
  std::string error;
  // An in-memory database starts empty and leaves no file behind, so the keys present are the ones
  // written here.
  auto store = eng::OpenSqliteStore(":memory:", &error);
  ASSERT_TRUE(store) << error;
  eng::PrefStore& p = *store;
  p.SetInt("ConquestLv2", 4);
  ResetProgressKeys(p, "2026-12-24 01:00:00");
  EXPECT_EQ(p.GetInt("ConquestLv2"), 0);
  // The default of 7 shows that -1 was really written: a key still missing would return 7.
  EXPECT_EQ(p.GetInt("ConquestLv3", 7), -1);
  EXPECT_EQ(p.GetInt("ConquestLv4", 7), -1);
  EXPECT_EQ(p.GetString("LastPlayTime"), "2026-12-24 01:00:00");
  // The reset leaves the rebirth level alone, so raising it is up to the caller.
  EXPECT_FALSE(p.HasKey("RebirthLv"));
}

}  // namespace
