// Achievements: the rewards, the looks drawn from the store at start, slots becoming ready
// on level gains and on building and kingdom purchases, and a claim that pays once.
#include <gtest/gtest.h>

#include <string>

#include "core/texts.h"
#include "platform/widgets/bn_send_message_with_int.h"
#include "platform/widgets/button.h"
#include "platform/widgets/image.h"
#include "platform/widgets/label.h"
#include "shell/progression_fixture.h"

namespace {

using Look = AchieveMgr::Look;

// Drives the achievement slots on a booted scene: a test stores preferences, calls Boot(), causes
// level gains, purchases or clicks, and then compares the stored states with what the widgets
// show. A slot's state is 0 at first, 1 once its goal is met and 99 once claimed. The look is read
// back from the slot's own objects, so a test notices when store and screen disagree. Preferences
// have to be written before Boot(), because the start draws the slots from them. Groups 0, 1 and 2
// are stored under the letters A, B and C.
class AchieveMgrTest : public imtest::ProgressionFixture {
 protected:
  AchieveMgr* Mgr() { return AchieveMgr::_achieveMgr.get(); }
  eng::GameObject* SlotOf(int group, int n) { return Mgr()->Slot(group, n); }
  std::string Status(int group, int n) {
    return SlotOf(group, n)->FindChild("Label_Status")->GetComponent<eng::Label>()->text;
  }
  // The look a slot shows, read back from its colour, button, status and ready mark.
  Look LookOf(int group, int n) {
    eng::GameObject* s = SlotOf(group, n);
    const float grey = s->GetComponent<eng::Image>()->color.r;
    const bool usable = s->GetComponent<eng::Button>()->interactable;
    const bool mark = s->FindChild("ReadyMark")->activeSelf();
    // All four signs must agree before a look is returned, so a half-updated slot, say a full
    // colour with the mark still hidden, matches neither this line nor the next and fails the
    // expectations below.
    if (grey == 1.0f && usable && mark && Status(group, n) == Text(31)) return Look::Ready;
    if (grey == 0.7f && !usable && !mark && Status(group, n) == Text(30)) return Look::Claimed;
    // Whatever was neither ready nor claimed has to be the third look in full. These are EXPECTs
    // because gtest's ASSERT macros cannot be used in a function that returns a value.
    EXPECT_FLOAT_EQ(grey, 0.4f);
    EXPECT_FALSE(usable || mark);
    EXPECT_EQ(Status(group, n), Text(29));
    return Look::NotCompleted;
  }
  int ClearSounds() {
    int n = 0;
    // Copies already marked for destruction are not counted, so the result holds only for sounds
    // still alive when it is called, soon after the claim.
    for (auto& o : eng::SceneRoot()->children()) n += o->name == "Sound_Clear" && !o->destroyPending();
    return n - 1;  // without the template
  }
};

TEST(AchieveRewardGold, TheTableForEverySlotAndNothingForOtherIds) {
  // The first group follows no formula, so its seven rewards are spelled out, while the other two
  // rise by a fixed step: id 203 gives 300,000 + 3 × 100,000 = 600,000.
  const int64_t a[] = {5'000, 100'000, 1'500'000, 20'000'000, 250'000'000, 3'000'000'000, 35'000'000'000};
  for (int n = 0; n < 7; ++n) {
    EXPECT_EQ(AchieveMgr::AchieveRewardGold(100 + n), a[n]) << n;
    EXPECT_EQ(AchieveMgr::AchieveRewardGold(200 + n), 300'000 + 100'000 * n) << n;
    EXPECT_EQ(AchieveMgr::AchieveRewardGold(300 + n), 3'000'000 + 1'000'000 * n) << n;
  }
  // 99, 107, 207 and 307 lie just outside a group's seven slots; 150 and 198 share a hundred with
  // real ids but name no slot.
  for (int id : {-1, 0, 99, 107, 150, 198, 207, 307, 399, 400, 1000}) EXPECT_EQ(AchieveMgr::AchieveRewardGold(id), 0) << id;
}

TEST_F(AchieveMgrTest, ANewGameWritesEveryStateAndShowsNothingCompleted) {
  // AchieveA0 is the marker that the states were written before. Without it the start sets all 21
  // to 0, which must also wipe the 1 stored in AchieveB4 below.
  prefs().DeleteKey("AchieveA0");
  prefs().SetInt("AchieveB4", 1);  // no marker: written again with the rest
  Boot();
  for (int g = 0; g < 3; ++g)
    for (int n = 0; n < 7; ++n) {
      SCOPED_TRACE(std::to_string(g) + "/" + std::to_string(n));
      EXPECT_EQ(State(g == 0 ? "AchieveA" : g == 1 ? "AchieveB" : "AchieveC", n), 0);
      EXPECT_EQ(LookOf(g, n), Look::NotCompleted);
      // The number a slot's button sends is its reward id, so group 1, slot 3 sends 203, the form
      // AchieveRewardGold() takes.
      EXPECT_EQ(SlotOf(g, n)->GetComponent<eng::BN_SendMessageWithInt>()->_value, (g + 1) * 100 + n);
    }
  EXPECT_EQ(SlotOf(0, 0)->name, "AchieveA0");
  EXPECT_EQ(SlotOf(0, 6)->FindChild("Label_Title")->GetComponent<eng::Label>()->text, "Player LV.1500 reached");
  EXPECT_EQ(SlotOf(1, 3)->FindChild("Label_Title")->GetComponent<eng::Label>()->text, Text(11) + " " + Text(24));
  EXPECT_EQ(SlotOf(2, 6)->FindChild("Label_Reward")->GetComponent<eng::Label>()->text, "9,000,000");
}

TEST_F(AchieveMgrTest, TheStartDrawsEachSlotFromItsStateAndItsHolding) {
  auto& p = prefs();
  p.SetString(keys::kMyLevelLong, "120");
  const int aStates[] = {99, 1, 0, 0, 0, 0, 0};  // A2 (level 100) reached but not yet examined
  // This also stores AchieveA0, the marker, so the start keeps the states given here instead of
  // resetting them.
  for (int n = 0; n < 7; ++n) p.SetInt(keys::Indexed("AchieveA", n), aStates[n]);
  p.SetInt("BuildingLv0", 12), p.SetInt("AchieveB0", 99);
  p.SetInt("BuildingLv1", 3), p.SetInt("AchieveB1", 1);
  p.SetInt("AchieveB2", 1);  // building 2 not bought: not completed whatever the state
  p.SetInt("KingdomLv0", 2), p.SetInt("AchieveC0", 0);  // bought before the achievements
  Boot();
  EXPECT_EQ(LookOf(0, 0), Look::Claimed);
  EXPECT_EQ(LookOf(0, 1), Look::Ready);
  EXPECT_EQ(LookOf(0, 2), Look::Ready);
  // The start examines the levels itself and stores the result: level 120 has passed 100, so the 0
  // given above has become 1.
  EXPECT_EQ(State("AchieveA", 2), 1);
  EXPECT_EQ(LookOf(0, 3), Look::NotCompleted);
  EXPECT_EQ(LookOf(1, 0), Look::Claimed);
  EXPECT_EQ(LookOf(1, 1), Look::Ready);
  EXPECT_EQ(LookOf(1, 2), Look::NotCompleted);
  // The template look, until the kingdom's next level-up.
  EXPECT_EQ(LookOf(2, 0), Look::NotCompleted);
  // Unlike the level group, a kingdom owned beforehand is not caught up at the start; both its
  // state and its look stay as they were.
  EXPECT_EQ(State("AchieveC", 0), 0);
  EXPECT_TRUE(Mgr()->AnyReady(0) && Mgr()->AnyReady(1) && !Mgr()->AnyReady(2));
}

TEST_F(AchieveMgrTest, TheLevelGainFromNineToTenMakesTheFirstReadyAndItPaysOnce) {
  auto& p = prefs();
  p.SetString(keys::kMyLevelLong, "9");
  p.SetInt(keys::kRebirthLv, 3);  // E = 3
  SetGold(1000);
  Boot();
  EXPECT_EQ(LookOf(0, 0), Look::NotCompleted);
  sys->MyLevelUp(1);
  EXPECT_EQ(State("AchieveA", 0), 1);
  EXPECT_EQ(LookOf(0, 0), Look::Ready);
  EXPECT_EQ(LookOf(0, 1), Look::NotCompleted);

  Open("Bn_OpenAchievePanel");
  Click("AchieveA0");
  // The table's 5,000 is multiplied by E, so 15,000 is added to the 1,000 held.
  EXPECT_EQ(Gold(), 1000 + 5000 * 3);
  // The stored gold is compared too, since a claim has to be saved as well as shown.
  EXPECT_EQ(p.GetString(keys::kMyGold), "16000");
  EXPECT_EQ(State("AchieveA", 0), 99);
  EXPECT_EQ(LookOf(0, 0), Look::Claimed);
  EXPECT_EQ(ClearSounds(), 1);
  Click("AchieveA0");  // the claimed slot's button no longer takes a press
  // Another level-up examines the reached slot again; it must not turn 99 back into 1 and let the
  // reward be paid twice.
  sys->MyLevelUp(1);
  EXPECT_EQ(Gold(), 16000);
  EXPECT_EQ(LookOf(0, 0), Look::Claimed);
}

// A level-up examines every reached slot again; with the page closed a slot already drawn
// from its state is left alone, and a claim made on the open page is drawn as claimed after.
TEST_F(AchieveMgrTest, LevelUpsKeepEachLookItsStateGivesWithThePageOpenOrClosed) {
  auto& p = prefs();
  p.SetString(keys::kMyLevelLong, "60");  // A0 and A1 reached
  p.SetInt("AchieveA0", 99);
  SetGold(1000);
  Boot();
  for (int i = 0; i < 3; ++i) sys->MyLevelUp(1);
  EXPECT_EQ(LookOf(0, 0), Look::Claimed);
  EXPECT_EQ(LookOf(0, 1), Look::Ready);
  EXPECT_EQ(LookOf(0, 2), Look::NotCompleted);
  Open("Bn_OpenAchievePanel");
  Click("AchieveA1");
  EXPECT_EQ(State("AchieveA", 1), 99);
  Click("Bn_CloseAchievePanel");
  // Closing the panel takes some time, and the next level-up has to find the slot inactive, or the
  // closed-page case would not be tested.
  RunSeconds(1);
  ASSERT_FALSE(SlotOf(0, 1)->activeInHierarchy());
  sys->MyLevelUp(40);  // level 103: A2 reached with the page closed
  EXPECT_EQ(LookOf(0, 0), Look::Claimed);
  EXPECT_EQ(LookOf(0, 1), Look::Claimed);
  EXPECT_EQ(LookOf(0, 2), Look::Ready);
  EXPECT_EQ(State("AchieveA", 2), 1);
  EXPECT_TRUE(Mgr()->AnyReady(0));
}

TEST_F(AchieveMgrTest, BuyingABuildingOrAKingdomMakesItsSlotReady) {
  auto& p = prefs();
  for (int n = 0; n < 3; ++n) p.SetInt(keys::Indexed("BuildingLv", n), 10);  // building 3 is open
  // Enough for both purchases below. The ASSERTs on the bought levels stop the test if a purchase
  // fails, as the slots could not become ready then.
  SetGold(900'000'000);
  Boot();
  Open("Bn_OpenBuildingPanel");
  Click("Panel_Building/BuildingList/Building3/Bn_Levelup");
  ASSERT_EQ(p.GetInt("BuildingLv3"), 1);
  EXPECT_EQ(State("AchieveB", 3), 1);
  EXPECT_EQ(LookOf(1, 3), Look::Ready);
  Open("Bn_OpenKingdomPanel");
  Click("Panel_Kingdom/KingdomList/Kingdom0/Bn_Levelup");
  ASSERT_EQ(p.GetInt("KingdomLv0"), 1);
  EXPECT_EQ(LookOf(2, 0), Look::Ready);

  Open("Bn_OpenAchievePanel");
  Click("Bn_ClickShowAchieveGroupB");
  EXPECT_TRUE(Obj("Group_Achieve_B")->activeSelf());
  EXPECT_FALSE(Obj("Group_Achieve_A")->activeSelf() || Obj("Group_Achieve_C")->activeSelf());
  EXPECT_TRUE(Obj("SelectAchieveGroupB")->activeSelf());
  EXPECT_FALSE(Obj("SelectAchieveGroupA")->activeSelf());
  // Gold is read right before each claim, because the purchases have already changed it and only
  // the reward should be measured.
  int64_t before = Gold();
  Click("AchieveB3");
  EXPECT_EQ(Gold() - before, 600'000);
  Click("Bn_ClickShowAchieveGroupC");
  before = Gold();
  Click("AchieveC0");
  EXPECT_EQ(Gold() - before, 3'000'000);
  EXPECT_EQ(State("AchieveC", 0), 99);
  EXPECT_FALSE(Mgr()->AnyReady());
}

TEST_F(AchieveMgrTest, IdsOfNoSlotChangeNothing) {
  SetGold(1000);
  Boot();
  // 150 falls among the hundreds of group A, so a split into hundred and remainder without a range
  // check would touch a key AchieveA50, which is looked for below.
  for (int id : {99, 107, 150, 299, 400}) Mgr()->GetAhieveReward(id);
  Mgr()->CheckAchieveData(1, 7);
  Mgr()->CheckAchieveData(5, 3);
  // There is no fourth group, so the call must leave group A showing rather than hide all three.
  Mgr()->ClickShowAchieveGroup(3);
  EXPECT_EQ(Gold(), 1000);
  EXPECT_FALSE(prefs().HasKey("AchieveA50"));
  EXPECT_FALSE(prefs().HasKey("AchieveB7"));
  EXPECT_TRUE(Obj("Group_Achieve_A")->activeSelf());
  EXPECT_EQ(ClearSounds(), 0);
  EXPECT_TRUE(Logged("no achievement has the reward id 150"));
}

}  // namespace
