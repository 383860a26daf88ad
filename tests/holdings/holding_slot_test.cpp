// Buildings and kingdoms: prices, income ticks, purchases and the opening of the next slot.
#include "holdings/holding_slot.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "core/number_text.h"
#include "holdings/holdings_fixture.h"
#include "platform/message.h"
#include "platform/widgets/button.h"
#include "platform/widgets/image.h"

namespace {

// Slot n at level L asks cost * (L + n + 1) for its next level, the last factor being the bracket,
// and ticks E * (L + n) * income, where E is _allBuffEarnGoldUp. Slot 6 of the buildings at level
// 0 thus costs 7 * 5,000 = 35,000.
struct Kind {
  const char* stem;     // row objects
  const char* key;      // stored levels
  int64_t cost;         // single price at bracket 1
  int64_t income;       // tick at (L + n) = 1, before E
  int levels;           // player levels per purchase
  const char* notBought;
  const char* firstName;
};
const Kind kBuildings{"Building", "BuildingLv", 5'000, 100, 1, "Not built yet", "Pickaxe Forge"};
const Kind kKingdoms{"Kingdom", "KingdomLv", 1'000'000, 1'000, 2, "Not yours yet", "Green Shire"};
// googletest finds this by the argument's type and prints the stem instead of the struct's raw
// bytes.
void PrintTo(const Kind& k, std::ostream* os) { *os << k.stem; }

using HoldingsTest = imtest::HoldingsFixture;

class HoldingSlotTest : public imtest::HoldingsFixture, public ::testing::WithParamInterface<Kind> {
 protected:
  const Kind& K() const { return GetParam(); }
  std::string Name(int n) const { return K().stem + std::to_string(n); }
  std::string Key(int n) const { return K().key + std::to_string(n); }
  HoldingSlot* Slot(int n) { return Row<HoldingSlot>(Name(n)); }
  std::string Label(int n, const char* child) {
    eng::GameObject* o = Obj(Name(n))->FindDescendant(child);
    return o ? o->GetComponent<eng::Label>()->text : "<none>";
  }
  eng::Button* ButtonOf(int n) { return Obj(Name(n))->GetComponentInChildren<eng::Button>(); }
  float Grey(int n) { return Slot(n)->_slotBg->color.r; }
  // Sent to the row itself, without going through the button, so a locked row's own refusal is
  // tested too.
  void Buy(int n) { eng::SendMessage(Obj(Name(n)), "ClickLevelup"); }
};

INSTANTIATE_TEST_SUITE_P(Kinds, HoldingSlotTest, ::testing::Values(kBuildings, kKingdoms),
                         [](const auto& info) { return std::string(info.param.stem); });

TEST_F(HoldingsTest, FirstPricesAndTicksOfTheFirstAndLastSlots) {
  struct Case {
    const char* row;
    int64_t price;
    const char* priceLabel;
    int64_t tickAtLevel1;  // for E = 1
  };
  const Case cases[] = {{"Building0", 5'000, "5,000", 100},
                        {"Building6", 35'000, "35,000", 700},
                        {"Kingdom0", 1'000'000, "1,000,000", 1'000},
                        {"Kingdom6", 7'000'000, "7,000,000", 7'000}};
  // E multiplies the ticks and leaves the prices alone: Building6 ticks 3 * 700 = 2,100 but still
  // costs 35,000.
  Boot([&] { sys->_allBuffEarnGoldUp = 3; });
  for (const Case& c : cases) {
    SCOPED_TRACE(c.row);
    auto* s = Row<HoldingSlot>(c.row);
    EXPECT_EQ(s->LevelupGold(0), c.price);
    EXPECT_EQ(Obj(c.row)->FindDescendant("Label_Price")->GetComponent<eng::Label>()->text, c.priceLabel);
    EXPECT_EQ(s->GetGoldCount(1), 3 * c.tickAtLevel1);
  }
}

TEST_P(HoldingSlotTest, TenModeBuysTenLevelsForTheSumOfTenPricesAndOpensTheNextSlot) {
  prefs().SetInt("AddLevelCount", 10);
  SetGold(1'000'000'000);
  Boot();
  // 1 + 2 + ... + 10 = 55, so 275,000 for buildings and 55,000,000 for kingdoms.
  const int64_t sum = K().cost * 55;  // brackets 1 to 10
  EXPECT_EQ(Slot(0)->SlotPrice(), sum);
  const std::string lockNote = Label(1, "Label_Info");
  EXPECT_EQ(lockNote, std::string(K().notBought) + "\n(" + K().firstName + " Lv10 required)");
  EXPECT_FALSE(Slot(1)->onEnable);
  EXPECT_EQ(Grey(1), 0.5f);
  EXPECT_FALSE(ButtonOf(1)->interactable);

  const int64_t before = Gold();
  Buy(0);
  // The income timer starts with the purchase and pays its first tick at once.
  EXPECT_EQ(Gold(), before - sum + 10 * K().income);
  EXPECT_EQ(Slot(0)->SlotLevel(), 10);
  EXPECT_EQ(prefs().GetInt(Key(0)), 10);
  // 11 for buildings, 21 for kingdoms, whose levels count double.
  EXPECT_EQ(sys->_myLevel, 1 + 10 * K().levels);
  EXPECT_EQ(Label(0, "Label_Name"), std::string("Lv.10 ") + K().firstName);

  // Opened at once, and its lock note goes with the lock.
  EXPECT_TRUE(Slot(1)->onEnable);
  EXPECT_EQ(Grey(1), 1.0f);
  EXPECT_TRUE(ButtonOf(1)->interactable);
  EXPECT_EQ(Label(1, "Label_Info"), K().notBought);
  // The toggle reprices the rows; the lock note must not come back with it.
  sys->ToggleAddLevelupCount();
  EXPECT_EQ(Label(1, "Label_Info"), K().notBought);
  EXPECT_EQ(Slot(1)->SlotPrice(), 2 * K().cost);  // back to single levels: bracket 2
}

TEST_P(HoldingSlotTest, TheNextSlotOpensWhenAPurchaseReachesLevelTen) {
  // From 8 the purchase reaches 9 and slot 1 stays locked; from 9 it reaches 10 and opens it.
  for (int start : {8, 9}) {
    SCOPED_TRACE(start);
    prefs().SetInt(Key(0), start);
    SetGold(1'000'000'000);
    Boot();
    // Gold is ample, so only the lock can refuse, and no time runs before the check, so slot 0's
    // income cannot blur it.
    const int64_t gold = Gold();
    Buy(1);  // locked: nothing at all happens
    EXPECT_EQ(Gold(), gold);
    EXPECT_EQ(Slot(1)->SlotLevel(), 0);
    Buy(0);
    EXPECT_EQ(Slot(0)->SlotLevel(), start + 1);
    EXPECT_EQ(Slot(1)->onEnable, start + 1 >= 10);
    EXPECT_EQ(ButtonOf(1)->interactable, start + 1 >= 10);
  }
}

TEST_P(HoldingSlotTest, NotEnoughGoldChangesNothingAndShowsTheGoldLessPopup) {
  withPopups = true;
  // No gold is given here: the player starts with 1, below either kind's first price.
  Boot();
  ASSERT_FALSE(Showing("GoldLessMessageGroup"));
  Buy(0);
  EXPECT_TRUE(Showing("GoldLessMessageGroup"));
  EXPECT_EQ(Gold(), 1);
  EXPECT_EQ(Slot(0)->SlotLevel(), 0);
  EXPECT_EQ(prefs().GetInt(Key(0)), 0);
  EXPECT_EQ(sys->_myLevel, 1);
  RunSeconds(2.05);
  EXPECT_FALSE(Showing("GoldLessMessageGroup"));
}

TEST_P(HoldingSlotTest, PurchasesStopAtTheHighestBuyableLevel) {
  // 99,999,989 still takes one purchase; at 99,999,990 the click raises nothing.
  for (int start : {99'999'989, 99'999'990}) {
    SCOPED_TRACE(start);
    prefs().SetInt(Key(0), start);
    prefs().SetInt(Key(1), 10);
    // 1,000 * 10^15 gold, far above either price there (about 10^14 for kingdoms), so only the
    // level limit can stop the purchase.
    SetGold(0, 1'000);
    Boot();
    Buy(0);
    EXPECT_EQ(Slot(0)->SlotLevel(), 99'999'990);
  }
}

TEST_P(HoldingSlotTest, OneIncomeTimerPaysETimesTheTickEverySecond) {
  prefs().SetInt(Key(0), 1);
  SetGold(1'000'000'000);
  Boot([&] { sys->_allBuffEarnGoldUp = 2; });
  const int64_t tick = 2 * K().income;  // E * (L + n) * income
  EXPECT_EQ(Label(0, "Label_Info"), GroupedText(tick) + " Gold / sec");
  int64_t before = Gold();
  RunSeconds(3);
  // With E = 2 a building at level 1 shows 200, and the payment applies E once more: 400 a second,
  // 1,200 in three.
  EXPECT_EQ(Gold() - before, 3 * 2 * tick);

  // A purchase raises the following ticks; it starts no second timer.
  Buy(0);
  // Read after the purchase, so the price paid is left out. Level 2 doubles the tick; a second
  // timer would add further payments on top.
  before = Gold();
  RunSeconds(3);
  EXPECT_EQ(Gold() - before, 3 * 2 * (2 * tick));
}

TEST_P(HoldingSlotTest, IncomeEffectShowsTheTickBesideTheIconAndGoesAway) {
  prefs().SetInt(Key(0), 3);
  Boot();
  const std::string iconName = std::string("Icon_") + K().stem + "0";
  const eng::Vec3 iconAt = Obj(iconName)->WorldPosition();
  const std::string fxName = std::string("Fx_") + K().stem + "Gold";
  // Counts only visible copies; inactive objects and those already marked for destruction are left
  // out.
  auto copies = [&] {
    std::vector<eng::GameObject*> out;
    for (auto& ch : Obj("HoldingIcons")->children())
      if (ch->name == fxName && ch->activeSelf() && !ch->destroyPending()) out.push_back(ch.get());
    return out;
  };
  // Waits for a tick's copy to stand at the icon's height, since a tick comes only once a second.
  RunUntil([&] { return !copies().empty() && copies().back()->WorldPosition().y == iconAt.y; }, 70);
  auto now = copies();
  ASSERT_FALSE(now.empty());
  EXPECT_EQ(now.back()->WorldPosition().x, iconAt.x + 30);
  EXPECT_EQ(now.back()->child(0)->GetComponent<eng::Label>()->text, PlainText(3 * K().income));
  RunSeconds(5);
  // Five seconds bring about five ticks, so copies that stayed would exceed two.
  EXPECT_LE(copies().size(), 2u);  // each copy removes itself after about a second
}

TEST_P(HoldingSlotTest, PricesPassThroughA32BitFloat) {
  // Above 2^27 (buildings) and 2^30 (kingdoms) a float holds only every 16th or 128th
  // integer: the odd brackets round to an even neighbour.
  const int level = K().cost == 5'000 ? 26'844 : 1'074;
  // 26,845 * 5,000 = 134,225,000 lies midway between two multiples of 16 and goes down to
  // 134,224,992; 1,075 * 1,000,000 = 1,075,000,000 lies midway between two multiples of 128 and
  // goes up to 1,075,000,064. A tie goes to the even significand.
  const int64_t expected = K().cost == 5'000 ? 134'224'992 : 1'075'000'064;
  prefs().SetInt(Key(0), level);
  Boot();
  EXPECT_EQ(Slot(0)->SlotPrice(), expected);
  EXPECT_EQ(Label(0, "Label_Price"), GroupedText(expected));
}

// Every row of both kinds shows the price of the new mode (the controller tells the holdings,
// which reset kingdom n, then building n).
TEST_F(HoldingsTest, ToggleRepricesEveryKingdomAndBuilding) {
  Boot();
  auto price = [&](const std::string& row) {
    eng::GameObject* o = Obj(row)->FindDescendant("Label_Price");
    return o ? o->GetComponent<eng::Label>()->text : "<none>";
  };
  std::vector<std::string> rows, before;
  for (int n = 0; n < 7; ++n)
    for (const char* stem : {"Kingdom", "Building"}) {
      rows.push_back(stem + std::to_string(n));
      before.push_back(price(rows.back()));
    }
  sys->ToggleAddLevelupCount();
  for (size_t i = 0; i < rows.size(); ++i) EXPECT_NE(price(rows[i]), before[i]) << rows[i];
  EXPECT_EQ(Building(0)->_buildingLvUpGold, 5'000 * 55);
  sys->ToggleAddLevelupCount();
  EXPECT_EQ(Building(0)->_buildingLvUpGold, 5'000);
  for (size_t i = 0; i < rows.size(); ++i) EXPECT_EQ(price(rows[i]), before[i]) << rows[i];
}

}  // namespace
