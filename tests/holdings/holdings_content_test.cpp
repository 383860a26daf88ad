// The holdings' scene content: panels opened from the tab bar, rows that fit their panel,
// icons that follow the levels, and the conquest help.
#include "holdings/holdings_content.h"

#include <gtest/gtest.h>

#include <string>

#include "core/afford_state.h"
#include "ui/hud_art.h"
#include "holdings/holding_panel.h"
#include "holdings/holdings_fixture.h"
#include "platform/widgets/image.h"
#include "platform/widgets/tween.h"
#include "ui/scroll_list.h"

namespace {

class HoldingsContentTest : public imtest::HoldingsFixture {
 protected:
  bool Shown(const char* panel) { return Obj(panel)->localPosition == holdings::kPanelShown; }
  bool Hidden(const char* panel) { return Obj(panel)->localPosition == holdings::kPanelHidden; }
};

TEST_F(HoldingsContentTest, TabButtonsShowOnePanelAtATimeAndToggle) {
  Boot();
  EXPECT_TRUE(Hidden("Panel_Building") && Hidden("Panel_Kingdom") && Hidden("Panel_Conquest"));
  Click("Bn_OpenBuildingPanel");
  RunSeconds(0.5);
  EXPECT_TRUE(Shown("Panel_Building"));
  Click("Bn_OpenKingdomPanel");
  RunSeconds(0.5);
  EXPECT_TRUE(Hidden("Panel_Building"));
  EXPECT_TRUE(Shown("Panel_Kingdom"));
  Click("Bn_OpenKingdomPanel");
  RunSeconds(0.5);
  EXPECT_TRUE(Hidden("Panel_Kingdom"));
  Click("Bn_OpenConquestPanel");
  RunSeconds(0.5);
  EXPECT_TRUE(Shown("Panel_Conquest"));
  Click("Bn_CloseConquestPanel");
  RunSeconds(0.5);
  EXPECT_TRUE(Hidden("Panel_Conquest"));
}

// Every row inside its list, none over another, and the list clear of the tab bar.
TEST_F(HoldingsContentTest, AllRowsFitTheirPanelAboveTheTabBar) {
  Boot();
  struct List {
    const char* name;
    const char* opener;
    size_t rows;
  };
  for (const List& l : {List{"BuildingList", "Bn_OpenBuildingPanel", 7}, List{"KingdomList", "Bn_OpenKingdomPanel", 7},
                        List{"ConquestList", "Bn_OpenConquestPanel", 5}}) {
    SCOPED_TRACE(l.name);
    OpenPanel(l.opener);  // a closed list is not laid out
    eng::GameObject* list = Obj(l.name);
    const float top = list->size.y / 2, bottom = -list->size.y / 2;
    EXPECT_GE(list->localPosition.y + bottom + holdings::kPanelShown.y, -560.0f);
    float previousBottom = top;
    size_t rows = 0;
    for (auto& row : list->children()) {
      if (!row->activeSelf()) continue;
      ++rows;
      const float rowTop = row->localPosition.y + row->size.y / 2;
      const float rowBottom = row->localPosition.y - row->size.y / 2;
      EXPECT_LE(rowTop, previousBottom) << row->name;
      EXPECT_GE(rowBottom, bottom) << row->name;
      EXPECT_GE(row->size.y, 66.0f) << row->name;
      previousBottom = rowBottom;
    }
    EXPECT_EQ(rows, l.rows);
  }
}

// The seven buildings fill the body exactly; three more rows make it scroll. A drag that
// starts on a buy button buys nothing, and a button scrolled out of the body cannot be
// pressed where it now lies.
TEST_F(HoldingsContentTest, BuildingListScrollsOnceRowsExceedTheBody) {
  SetGold(1'000'000'000);
  Boot();
  Click("Bn_OpenBuildingPanel");
  RunSeconds(0.5);
  eng::GameObject* listObj = Obj("BuildingList");
  auto* list = listObj->GetComponent<ui::ScrollList>();
  ASSERT_NE(list, nullptr);
  EXPECT_FLOAT_EQ(list->MaxOffset(), 0);
  for (int n = 7; n < 10; ++n) {
    eng::GameObject* filler = eng::CreateObject(world(), "Filler" + std::to_string(n), listObj);
    filler->size = {704, 70};
  }
  RunFrames(1);
  EXPECT_FLOAT_EQ(list->MaxOffset(), 3 * 72);

  const int level = Building(0)->_buildingLv;
  eng::GameObject* buy = Obj("Panel_Building/BuildingList/Building0/Bn_Levelup");
  const eng::Vec2 at = ScreenCentre(buy);
  PointerDown(at.x, at.y);
  for (int i = 1; i <= 10; ++i) {
    input().pointer = {at.x, at.y - 30.0f * static_cast<float>(i)};
    RunFrames(1);
  }
  PointerUp(at.x, at.y - 300);
  EXPECT_FLOAT_EQ(list->offset(), list->MaxOffset());
  EXPECT_EQ(Building(0)->_buildingLv, level);
  // Building 0 now lies above the body's top edge.
  const eng::Vec2 moved = ScreenCentre(buy);
  EXPECT_LT(moved.y + 29, ScreenCentre(listObj).y - listObj->size.y / 2);
  Tap(moved.x, moved.y);
  EXPECT_EQ(Building(0)->_buildingLv, level);
  list->ScrollTo(0);
  RunFrames(1);
  Tap(buy);
  EXPECT_EQ(Building(0)->_buildingLv, level + 1);

  // A drag that starts on a row's text, with no button under it but the panel's body, scrolls too.
  list->ScrollTo(0);
  RunFrames(1);
  const eng::Vec2 name = ScreenCentre(Obj("Panel_Building/BuildingList/Building0/Label_Name"));
  PointerDown(name.x, name.y);
  for (int i = 1; i <= 10; ++i) {
    input().pointer = {name.x, name.y - 30.0f * static_cast<float>(i)};
    RunFrames(1);
  }
  PointerUp(name.x, name.y - 300);
  EXPECT_FLOAT_EQ(list->offset(), list->MaxOffset());
}

// The flag the buy buttons' art reads: can the purse pay for the tap now? A locked row's price
// stays gold, the lock is what stands in the way.
TEST_F(HoldingsContentTest, BuyButtonsKnowWhetherThePurseCanPay) {
  SetGold(5000);  // the first building costs 5,000
  Boot();
  Click("Bn_OpenBuildingPanel");
  RunSeconds(0.5);
  const std::string first = "Panel_Building/BuildingList/Building0/Bn_Levelup";
  const std::string second = "Panel_Building/BuildingList/Building1/Bn_Levelup";
  auto affordable = [&](const std::string& bn) { return Obj(bn)->GetComponent<AffordState>()->_affordable; };
  auto priceColour = [&](const std::string& bn) {
    return Obj(bn + "/Label_Price")->GetComponent<eng::Label>()->color;
  };
  EXPECT_TRUE(affordable(first));
  EXPECT_EQ(priceColour(first), hud::Cf(hud::kGoldText));
  EXPECT_FALSE(affordable(second));
  EXPECT_EQ(priceColour(second), hud::Cf(hud::kGoldText));
  Click(first);
  RunFrames(1);
  ASSERT_LT(Gold(), Building(0)->SlotPrice());
  EXPECT_FALSE(affordable(first));
  EXPECT_EQ(priceColour(first), hud::Cf(hud::kShortText));
  Click(first);  // a press while short still reaches the row, which refuses it
  EXPECT_EQ(Building(0)->SlotLevel(), 1);
}

TEST_F(HoldingsContentTest, FieldIconsAppearOnlyForOwnedHoldings) {
  auto& p = prefs();
  p.SetInt("BuildingLv0", 1);
  p.SetInt("KingdomLv0", 12);
  p.SetInt("KingdomLv1", 1);
  p.SetString("InstallConquest", "1");
  for (int n = 0; n < 5; ++n) {
    p.SetInt("ConquestLv" + std::to_string(n), n == 4 ? 2 : 0);
    p.SetString("ConquestContryCount" + std::to_string(n), n == 4 ? "1234" : "0");
  }
  Boot();
  auto imageOn = [&](const std::string& name) { return Obj(name)->GetComponent<eng::Image>()->enabled(); };
  EXPECT_TRUE(imageOn("Icon_Building0"));
  EXPECT_FALSE(imageOn("Icon_Building1"));
  EXPECT_TRUE(imageOn("Icon_Kingdom0"));
  EXPECT_TRUE(imageOn("Icon_Kingdom1"));
  EXPECT_FALSE(imageOn("Icon_Kingdom2"));
  for (int n = 0; n < 5; ++n) EXPECT_EQ(Obj("Icon_Conquest" + std::to_string(n))->activeSelf(), n == 4) << n;
  EXPECT_EQ(Obj("Label_ConquestCount4")->GetComponent<eng::Label>()->text, "1,234");
}

// The rows live in panels that are switched off while closed; their income and score do
// not stop with them, from the start and after panels have opened and closed.
TEST_F(HoldingsContentTest, IncomeAndScoreGoOnWhileThePanelsAreClosed) {
  auto& p = prefs();
  p.SetInt("BuildingLv0", 3);
  p.SetInt("KingdomLv1", 2);
  p.SetString("InstallConquest", "1");
  for (int n = 0; n < 5; ++n) {
    p.SetInt("ConquestLv" + std::to_string(n), n == 0 ? 4 : 0);
    p.SetString("ConquestContryCount" + std::to_string(n), "0");
  }
  Boot();
  const int64_t perSecond = Building(0)->_buildingGetGold + Kingdom(1)->_kingdomGetGold;
  ASSERT_GT(perSecond, 0);
  auto gainOver = [&](double seconds) {
    const int64_t before = Gold();
    RunSeconds(seconds);
    return Gold() - before;
  };
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round == 0 ? "never opened" : "after open and close");
    EXPECT_FALSE(Obj("Panel_Building")->activeSelf());
    EXPECT_EQ(gainOver(10), 10 * perSecond);
    const int64_t count = Conquest(0)->_conquestContryCount;
    RunSeconds(60);
    EXPECT_EQ(Conquest(0)->_conquestContryCount, count + 4);
    for (const char* opener : {"Bn_OpenBuildingPanel", "Bn_OpenKingdomPanel", "Bn_OpenConquestPanel"}) {
      OpenPanel(opener);
      OpenPanel(opener);  // the second press closes it
    }
  }
}

// The ticks run on the managers: a row that goes first takes its tick with it.
TEST_F(HoldingsContentTest, ARowDestroyedBeforeItsManagerStopsPaying) {
  prefs().SetInt("BuildingLv0", 3);
  prefs().SetString("InstallConquest", "1");
  prefs().SetInt("ConquestLv0", 4);
  prefs().SetString("ConquestContryCount0", "0");
  Boot();
  eng::DestroyObject(Obj("Building0"));
  eng::DestroyObject(Obj("Conquest0"));
  RunFrames(1);
  const int64_t gold = Gold();
  RunSeconds(61);
  EXPECT_EQ(Gold(), gold);
  EXPECT_EQ(prefs().GetString("ConquestContryCount0"), "0");
}

TEST_F(HoldingsContentTest, HelpButtonShowsTheHelpForThreeSeconds) {
  Boot();
  OpenPanel("Bn_OpenConquestPanel");
  EXPECT_FALSE(Obj("Panel_ConquestHelp")->activeSelf());
  Click("Bn_ConquestHelp");
  EXPECT_TRUE(Obj("Panel_ConquestHelp")->activeSelf());
  RunSeconds(2.9);
  EXPECT_TRUE(Obj("Panel_ConquestHelp")->activeSelf());
  RunSeconds(0.2);
  EXPECT_FALSE(Obj("Panel_ConquestHelp")->activeSelf());
}

}  // namespace
