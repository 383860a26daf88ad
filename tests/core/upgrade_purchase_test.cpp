// Upgrade purchases through the real buttons and labels of the main screen: prices, the
// level cap, the x10 mode, the ruby buffs, the shop's offers and the level-up popup.
#include <gtest/gtest.h>

#include <string>

#include "core/main_screen_fixture.h"
#include "platform/message.h"
#include "platform/widgets/tween.h"

namespace {

// Send delivers a button's message straight to the object that carries sys, so a purchase runs
// without a touch. Tests that need the real button use Tap or PointerDown instead, and a tap also
// earns gold of its own, which exact gold checks must count.
class UpgradeTest : public imtest::MainScreenFixture {
 protected:
  void Send(const char* message) { eng::SendMessage(sys->gameObject(), message); }
  // Reads the tween's state, not the panel's position, so it is already false when closing begins,
  // while the panel still needs time to slide away.
  bool ShopShown() { return Obj("Panel_Shop")->GetComponent<eng::Tween>()->shown(); }
  // Nothing at all happened: no popup, no store write.
  void ExpectNothingShown() {
    EXPECT_TRUE(Parked("LevelupMessageGroup"));
    EXPECT_TRUE(Parked("GoldLessMessageGroup"));
  }
};

TEST_F(UpgradeTest, CostLabelShowsThePriceOfTheNextLevels) {
  struct Case {
    int count, buff, rebirth;
    const char* label;
  };
  // At level 100 one step costs 43,000,000 and ten cost 491,813,576 together. In the last case
  // discount level 6 takes off 60%, leaving 17,200,000, and rebirth level 21 brings that down to
  // about 0.79 of itself. The label ends one below 13,588,000, so the exact rounding is pinned
  // too.
  for (const Case& c : {Case{1, 1, 1, "43,000,000"}, Case{10, 1, 1, "491,813,576"}, Case{1, 6, 21, "13,587,999"}}) {
    SCOPED_TRACE(c.label);
    auto& p = prefs();
    p.SetInt(keys::kUnitDigGold, 100);
    p.SetInt(keys::kAddLevelCount, c.count);
    p.SetInt(keys::kBuffLvupGoldDown, c.buff);
    p.SetInt(keys::kRebirthLv, c.rebirth);
    Open();
    EXPECT_EQ(Text("Label_UnitDigGoldGold"), c.label);
    EXPECT_EQ(Obj("X10Indicator")->activeSelf(), c.count == 10);
  }
}

TEST_F(UpgradeTest, LevelCapIgnoresThePurchaseAndTenLevelsReach99999) {
  // 99990 is the lowest level at which a purchase is refused, even for a single step. That leaves
  // 99989 as the last level that can buy, and ten steps from there end exactly at 99999.
  prefs().SetInt(keys::kUnitSpeed, 99990);
  Open();
  // Plenty of gold in the second counter rules out the price as the reason for the refusal.
  sys->_myGoldB = 1000;
  const int64_t a = sys->_myGold, b = sys->_myGoldB;
  Send("UnitSpeedUp");
  EXPECT_EQ(StoredInt(keys::kUnitSpeed), 99990);
  EXPECT_EQ(sys->_myGold, a);
  EXPECT_EQ(sys->_myGoldB, b);
  ExpectNothingShown();

  prefs().SetInt(keys::kUnitSpeed, 99989);
  prefs().SetInt(keys::kAddLevelCount, 10);
  Open();
  sys->_myGoldB = 1000;
  Send("UnitSpeedUp");
  EXPECT_EQ(StoredInt(keys::kUnitSpeed), 99999);
  EXPECT_EQ(Text("Label_UnitSpeedLv"), "Level 99999");
  Send("UnitSpeedUp");
  EXPECT_EQ(StoredInt(keys::kUnitSpeed), 99999);
}

TEST_F(UpgradeTest, TenLevelsFromFivePayTheTenTablePricesAndRaiseThePlayerTen) {
  prefs().SetInt(keys::kUnitDigTime, 5);
  prefs().SetInt(keys::kAddLevelCount, 10);
  Open();
  SetGold(200000);
  Send("UnitDigTimeUp");
  // 160 + 320 + ... + 81920, the entries of levels 5 to 14.
  EXPECT_EQ(sys->_myGold, 200000 - 163680);
  EXPECT_EQ(StoredInt(keys::kUnitDigTime), 15);
  EXPECT_EQ(Text("Label_UnitDigTimeLv"), "Level 15");
  EXPECT_EQ(Text("Label_UnitDigTimeGold"), "3,395,925");
  // The player level rises by the number of levels bought, not by one for the purchase: 1 + 10 =
  // 11.
  EXPECT_EQ(Text("Label_MyLevel"), "Lv.11");
  EXPECT_EQ(Stored(keys::kMyLevelLong), "11");
  // The dig time shown is that of the new level. The values expected here and in the popup test
  // below fit 3 - 0.015 x level: 2.775 at 15, 2.835 at 11 and 2.82 at 12.
  EXPECT_EQ(Text("Label_LevelupMessage"), "Dig Time Level Up Lv.15\nDig Time : 2.775");
  EXPECT_TRUE(Showing("LevelupMessageGroup"));
}

TEST_F(UpgradeTest, NotEnoughGoldChangesNothingAndShowsOnlyThatPopup) {
  Open();
  SetGold(2);
  const long long writes = prefs().WriteCount();
  Send("UnitCountAdd");
  EXPECT_EQ(sys->_myGold, 2);
  EXPECT_EQ(sys->_unitCountLv, 1);
  EXPECT_EQ(Text("Label_UnitCountLv"), "Level 1");
  EXPECT_EQ(Text("Label_UnitCountGold"), "3");
  EXPECT_EQ(Text("Label_MyLevel"), "Lv.1");
  EXPECT_EQ(prefs().WriteCount(), writes);
  EXPECT_TRUE(Showing("GoldLessMessageGroup"));
  EXPECT_TRUE(Parked("LevelupMessageGroup"));
  EXPECT_EQ(Text("Label_GoldLessMessage"), "Not enough gold!");
  RunSeconds(2.05);
  EXPECT_TRUE(Parked("GoldLessMessageGroup"));
}

TEST_F(UpgradeTest, BuffsStopAtSixAndAskForRubiesBelowIt) {
  struct Case {
    const char* message;
    const char* key;
    const char* priceLabel;
    const char* infoLabel;
    int price5;
    const char* maxInfo;
  };
  for (const Case& c : {Case{"BuffUpEarnGoldUp", keys::kBuffEarnGoldUp, "Label_BuyBuffEarnGoldUpGold",
                             "Label_BuyBuffEarnGoldUpInfo", 1000, "Gold Income x6 Boost"},
                        Case{"BuffUpLvupGoldDown", keys::kBuffLvupGoldDown, "Label_BuyBuffLvupGoldDownGold",
                             "Label_BuyBuffLvupGoldDownInfo", 500, "Upgrades cost 60% less"}}) {
    SCOPED_TRACE(c.message);
    // With no rubies at all, a price check made first would bring up the popup for lack of funds.
    // Seeing neither popup shows that the maximum level is tested before the price.
    prefs().SetInt(c.key, 6);
    prefs().SetString(keys::kMyRuby, "0");
    Open();
    EXPECT_EQ(Text(c.priceLabel), "MAX");
    EXPECT_EQ(Text(c.infoLabel), c.maxInfo);
    const long long writes = prefs().WriteCount();
    Send(c.message);
    EXPECT_EQ(prefs().WriteCount(), writes);
    ExpectNothingShown();

    prefs().SetInt(c.key, 5);
    prefs().SetString(keys::kMyRuby, std::to_string(c.price5 - 1));
    Open();
    EXPECT_EQ(Text(c.priceLabel), std::to_string(c.price5));
    Send(c.message);
    EXPECT_TRUE(Showing("GoldLessMessageGroup"));
    EXPECT_EQ(sys->_myRuby, c.price5 - 1);
    EXPECT_EQ(StoredInt(c.key), 5);

    // Set on the live object without reopening: the purchase must go by the current ruby count, as
    // the store still holds one too few.
    sys->_myRuby = c.price5;
    Send(c.message);
    EXPECT_EQ(StoredInt(c.key), 6);
    EXPECT_EQ(Text("Label_MyRuby"), "0");
    EXPECT_EQ(Text(c.priceLabel), "MAX");
    EXPECT_EQ(Text(c.infoLabel), c.maxInfo);
    prefs().SetInt(c.key, 1);
  }
}

TEST_F(UpgradeTest, DiscountBuffRefreshesAllEightCostLabelsIncomeBuffNone) {
  auto& p = prefs();
  const char* order[] = {keys::kUnitCount, keys::kUnitDigGold, keys::kUnitSpeed, keys::kUnitDigTime,
                         keys::kUnitCriRate, keys::kSkillCooltime, keys::kHomeLevel, keys::kFeverCharge};
  for (int i = 0; i < 8; ++i) p.SetInt(order[i], i + 1);  // prices 3, 20, 40 ... 1280
  // Exactly enough for both purchases: 20 rubies for the discount leave the 50 checked below,
  // which then pay for the income buff.
  p.SetString(keys::kMyRuby, "70");
  Open();
  Tap(Obj("Bn_OpenShop"));
  RunSeconds(0.5);
  ASSERT_TRUE(ShopShown());
  Tap(Obj("Bn_BuffUpLvupGoldDown"));
  EXPECT_FALSE(ShopShown());
  const char* labels[] = {"Label_UnitCountGold",   "Label_UnitDigGoldGold",   "Label_UnitSpeedGold",
                          "Label_UnitDigTimeGold", "Label_UnitCriRateGold",   "Label_SkillCooltimeGold",
                          "Label_HomeLevelGold",   "Label_FeverChargeGold"};
  // Each price times 0.8 in whole gold: 3 gives 2.4 and shows 2, 1280 gives 1,024. Keys, labels
  // and prices are matched by index, so the three arrays must keep the same order.
  const char* discounted[] = {"2", "16", "32", "64", "128", "256", "512", "1,024"};
  for (int i = 0; i < 8; ++i) EXPECT_EQ(Text(labels[i]), discounted[i]) << labels[i];
  EXPECT_EQ(Text("Label_LevelupMessage"), "Cost Discount Level Up Lv.2\nCost Discount : 20%");
  // The shop line advertises the next level, 30% at level 3, while the popup reports the 20% just
  // bought.
  EXPECT_EQ(Text("Label_BuyBuffLvupGoldDownInfo"), "Upgrades cost 30% less");
  EXPECT_EQ(Text("Label_MyRuby"), "50");

  // Overwrites the labels with a mark, so that even a refresh writing the same prices again would
  // be noticed.
  for (const char* l : labels) Obj(l)->GetComponent<eng::Label>()->text = "?";
  Send("BuffUpEarnGoldUp");
  for (const char* l : labels) EXPECT_EQ(Text(l), "?") << l;
  EXPECT_EQ(Text("Label_IngameDigGold"), "8");   // 2 x 2 x E 2
  EXPECT_EQ(Text("Label_IngameTapGold"), "14");  // 7 x E 2
  EXPECT_EQ(Text("Label_MyLevel"), "Lv.3");
}

TEST_F(UpgradeTest, HoldingAnUpgradeButtonBuysAtZeroThenEveryFewTenths) {
  Open();
  SetGold(1'000'000'000);
  const eng::Vec2 at = ScreenCentre(Obj("Bn_UnitSpeedUp"));
  PointerDown(at.x, at.y);
  // Bought at 0, 1.1, 1.5 and 1.9 s of holding.
  struct Check {
    double after;
    int level;
  };
  double held = 0;
  // The checks lie 0.05 s on either side of each repeat at 1.1, 1.5 and 1.9 s. RunSeconds takes a
  // length of time, hence the difference from the previous check.
  for (const Check& c : {Check{0.05, 2}, Check{1.05, 2}, Check{1.15, 3}, Check{1.45, 3}, Check{1.55, 4},
                         Check{1.85, 4}, Check{1.95, 5}}) {
    RunSeconds(c.after - held);
    held = c.after;
    EXPECT_EQ(sys->_unitSpeedLv, c.level) << "after " << c.after << " s";
  }
  PointerUp(at.x, at.y);
  RunSeconds(2);
  EXPECT_EQ(sys->_unitSpeedLv, 5);
  EXPECT_EQ(StoredInt(keys::kUnitSpeed), 5);
}

TEST_F(UpgradeTest, SecondLevelupRewritesAtOnceAndThePanelHidesOneSecondLater) {
  prefs().SetInt(keys::kUnitDigTime, 10);
  Open();
  SetGold(1'000'000);
  Send("UnitDigTimeUp");
  EXPECT_EQ(Text("Label_LevelupMessage"), "Dig Time Level Up Lv.11\nDig Time : 2.835");
  RunSeconds(1);
  Send("UnitDigTimeUp");
  EXPECT_EQ(Text("Label_LevelupMessage"), "Dig Time Level Up Lv.12\nDig Time : 2.82");
  // The two checks fall 0.95 s and 1.05 s after the second purchase, which is 1.95 s and 2.05 s
  // after the first; the panel goes in between.
  RunSeconds(0.95);
  EXPECT_TRUE(Showing("LevelupMessageGroup"));
  RunSeconds(0.1);
  EXPECT_TRUE(Parked("LevelupMessageGroup"));
}

TEST_F(UpgradeTest, NewUnitsFromAHundredOnPayAsOverLimitUnits) {
  struct Case {
    int level;
    size_t walking;
    int overLimit;
  };
  // Buying from 50 makes 51 units and the new one walks. Buying from 99 makes 100, and the new one
  // is counted in _unitOverCount with no object on the field.
  for (const Case& c : {Case{50, 1, 0}, Case{99, 0, 1}}) {
    SCOPED_TRACE(c.level);
    prefs().SetInt(keys::kUnitCount, c.level);
    Open(HeroGroup);
    SetGold(1'000'000'000);
    Send("UnitCountAdd");  // before the start-up spawning has put anyone on the field
    RunFrames(1);
    EXPECT_EQ(eng::FindWithTag("Hero").size(), c.walking);
    EXPECT_EQ(sys->_unitOverCount, c.overLimit);
    EXPECT_EQ(sys->_isUnitOverCount, c.overLimit > 0);
  }
}

TEST_F(UpgradeTest, TheTenSwitchFlipsPricesAndItsBadge) {
  Open();
  Tap(Obj("Bn_LvCount"));
  EXPECT_EQ(StoredInt(keys::kAddLevelCount), 10);
  EXPECT_TRUE(Obj("X10Indicator")->activeSelf());
  // 3 + 20 + 40 + ... + 5120 = 10,223, the prices of levels 1 to 10 added up.
  EXPECT_EQ(Text("Label_HomeLevelGold"), "10,223");
  Tap(Obj("Bn_LvCount"));
  EXPECT_EQ(StoredInt(keys::kAddLevelCount), 1);
  EXPECT_FALSE(Obj("X10Indicator")->activeSelf());
  EXPECT_EQ(Text("Label_HomeLevelGold"), "3");
}

TEST_F(UpgradeTest, GoldPackPurchaseClosesTheShopAndShowsTheAmountBeforeTheMultiplier) {
  prefs().SetInt(keys::kBuffEarnGoldUp, 2);
  Open();
  Tap(Obj("Bn_OpenShop"));
  RunSeconds(0.5);
  sys->_myRuby = 4;
  Tap(Obj("Bn_BuyGoldA"));
  EXPECT_TRUE(Showing("GoldLessMessageGroup"));
  EXPECT_TRUE(ShopShown());
  sys->_myRuby = 5;
  // Earlier taps have earned gold as well, so the count is cleared just before the purchase that
  // is measured.
  SetGold(0);
  Tap(Obj("Bn_BuyGoldA"));
  EXPECT_EQ(sys->_myGold, 1'000'000 + 2);  // the pack times E, and the tap itself
  EXPECT_EQ(Text("Label_MyRuby"), "0");
  EXPECT_EQ(Text("Label_AssetAddMessage"), "500,000 Gold");
  EXPECT_TRUE(Showing("Panel_AssetAddMessage"));
  EXPECT_FALSE(ShopShown());
  RunSeconds(0.5);
  EXPECT_EQ(Obj("Panel_Shop")->localPosition, (eng::Vec3{0, -1500, 0}));
}

}  // namespace
