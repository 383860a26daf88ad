// A level-up button's affordable flag follows the purse and its own price, also when a
// purchase spends first and raises the price after, and when the one-or-ten switch changes
// every price without touching the purse; a press while short still says so. The shop's
// ruby cards follow the rubies the same way.
#include "core/afford_state.h"

#include <gtest/gtest.h>

#include "core/main_screen_fixture.h"
#include "platform/message.h"
#include "platform/widgets/label.h"
#include "ui/hud_art.h"

namespace {

class AffordStateTest : public imtest::MainScreenFixture {
 protected:
  bool Affordable(const char* button) { return LooksAffordable(Obj(button)); }
  eng::ColorF PriceColour(const char* label) { return Obj(label)->GetComponent<eng::Label>()->color; }
  void Buy(const char* operation) {
    eng::SendMessage(sys->gameObject(), operation);
    RunFrames(1);
  }
};

TEST_F(AffordStateTest, FollowsThePurseAndTheNewPriceAfterEachPurchase) {
  Open();
  // A new game holds 1 gold; the first level of every statistic costs 3.
  EXPECT_FALSE(Affordable("Bn_UnitSpeedUp"));
  EXPECT_EQ(PriceColour("Label_UnitSpeedGold"), hud::Cf(hud::kShortText));
  Tap(Obj("Bn_UnitSpeedUp"));
  EXPECT_TRUE(Showing("GoldLessMessageGroup"));

  sys->SubmitEventGold(5);  // 7 with the tap's gold: level 2 costs 3, level 3 then 20
  RunFrames(1);
  EXPECT_TRUE(Affordable("Bn_UnitSpeedUp"));
  EXPECT_EQ(PriceColour("Label_UnitSpeedGold"), hud::Cf(hud::kGoldText));
  Buy("UnitSpeedUp");
  EXPECT_FALSE(Affordable("Bn_UnitSpeedUp"));  // 4 left: enough for the old price, not the new
  EXPECT_TRUE(Affordable("Bn_UnitDigGoldUp"));
  sys->SubmitEventGold(17);
  RunFrames(1);
  EXPECT_TRUE(Affordable("Bn_UnitSpeedUp"));
  Buy("UnitSpeedUp");
  EXPECT_FALSE(Affordable("Bn_UnitSpeedUp"));
  EXPECT_FALSE(Affordable("Bn_UnitCountAdd"));

  sys->SubmitEventGold(100);
  RunFrames(1);
  EXPECT_TRUE(Affordable("Bn_UnitCountAdd"));
  Buy("ToggleAddLevelupCount");  // ten levels at once cost 10,223; the purse is untouched
  EXPECT_FALSE(Affordable("Bn_UnitCountAdd"));
  Buy("ToggleAddLevelupCount");
  EXPECT_TRUE(Affordable("Bn_UnitCountAdd"));
}

// A new game holds 1 ruby; the buffs' first levels cost 50 and 20, the packs 5 and 20.
TEST_F(AffordStateTest, ShopCardsFollowTheRubiesAndTheBuffPrice) {
  Open();
  Click("Bn_OpenShop");
  RunSeconds(0.5);
  for (const char* card : {"Bn_BuffUpEarnGoldUp", "Bn_BuffUpLvupGoldDown", "Bn_BuyGoldA", "Bn_BuyGoldB"})
    EXPECT_FALSE(Affordable(card)) << card;
  EXPECT_EQ(PriceColour("Label_BuyGoldAPrice"), hud::Cf(hud::kShortText));

  sys->SubmitEventRuby(19);  // 20
  RunFrames(1);
  EXPECT_FALSE(Affordable("Bn_BuffUpEarnGoldUp"));
  EXPECT_TRUE(Affordable("Bn_BuffUpLvupGoldDown"));
  EXPECT_TRUE(Affordable("Bn_BuyGoldB"));
  EXPECT_EQ(PriceColour("Label_BuyGoldAPrice"), (eng::ColorF{1, 1, 1, 1}));  // white on the green pill

  Buy("BuffUpLvupGoldDown");  // 0 rubies left, and the next level costs more
  for (const char* card : {"Bn_BuffUpLvupGoldDown", "Bn_BuyGoldA", "Bn_BuyGoldB"})
    EXPECT_FALSE(Affordable(card)) << card;
  EXPECT_EQ(Obj("Bn_CallGetFreeRuby")->GetComponent<AffordState>(), nullptr);  // free: never short
}

}  // namespace
