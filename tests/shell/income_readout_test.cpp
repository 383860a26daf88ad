// The gold a second under the purse, on the real main scene: it counts the heroes, the
// buildings and the kingdoms with every multiplier, matches what the purse then gains, and
// follows a purchase.
#include "core/income_readout.h"

#include <gtest/gtest.h>

#include "core/save_keys.h"
#include "core/system_mgr.h"
#include "platform/message.h"
#include "platform/pref_store.h"
#include "platform/scene_objects.h"
#include "shell/shell_scene_fixture.h"

namespace imtest {
namespace {

class IncomeReadoutTest : public ShellSceneFixture {
 protected:
  double Readout() { return IncomeReadout::GoldPerSecond(Obj("Label_GoldPerSecond")); }
  int64_t Gold() { return SystemMgr::_systemMgr->_myGold; }
};

TEST_F(IncomeReadoutTest, CountsEverySourceAndMatchesWhatThePurseGains) {
  eng::PrefStore& p = prefs();
  p.SetInt(keys::kBuffEarnGoldUp, 2);  // E = 2, which buildings and kingdoms meet twice
  p.SetInt(keys::Indexed(keys::kBuildingLv, 0), 10);
  p.SetInt(keys::Indexed(keys::kKingdomLv, 0), 1);
  OpenMain();
  // Building 0: E x (10 + 0) x 100 a tick, paid times E: 4,000. Kingdom 0: E x 1 x 1,000,
  // times E: 4,000. The hero: 4 gold a trip of about 21.4 s, and the pass of 1 x 2 / 2 = 1.
  const double readout = Readout();
  EXPECT_NEAR(readout, 8000 + 1 + 4 / 21.44, 0.05);
  EXPECT_EQ(Text("Label_GoldPerSecond"), "+8,001 / sec");

  const int64_t before = Gold();
  RunSeconds(30);
  const double gained = static_cast<double>(Gold() - before) / 30;
  EXPECT_NEAR(gained, readout, readout * 0.01);

  // One more building level: 4,000 becomes 2 x 11 x 100 x 2 = 4,400.
  SystemMgr::_systemMgr->AddGold(1'000'000);
  eng::SendMessage(Obj("Building0"), "ClickLevelup");
  RunFrames(1);
  EXPECT_NEAR(Readout() - readout, 400, 0.05);
  EXPECT_EQ(Text("Label_GoldPerSecond"), "+8,401 / sec");
}

// The holdings' share is kept between frames: it must follow the income multiplier and a
// row that goes, not only a purchase.
TEST_F(IncomeReadoutTest, FollowsTheMultiplierAndARowThatGoes) {
  prefs().SetInt(keys::kBuffEarnGoldUp, 2);
  prefs().SetInt(keys::Indexed(keys::kBuildingLv, 0), 10);
  prefs().SetInt(keys::Indexed(keys::kKingdomLv, 0), 1);
  OpenMain();
  const double at2 = Readout();
  SystemMgr::_systemMgr->_allBuffEarnGoldUp = 3;  // E^2 x 2,000: 8,000 becomes 18,000
  RunFrames(1);
  const double at3 = Readout();
  EXPECT_NEAR(at3 - at2, 10'000, 1);
  eng::DestroyObject(Obj("Building0"));  // 9 x 10 x 100 = 9,000 less
  RunFrames(1);
  EXPECT_NEAR(at3 - Readout(), 9'000, 1);
}

// Each buyable holding row says what its next purchase adds to the gold a second; a locked
// row says nothing.
TEST_F(IncomeReadoutTest, HoldingRowsShowTheNextLevelsGain) {
  prefs().SetInt(keys::kBuffEarnGoldUp, 2);
  prefs().SetInt(keys::Indexed(keys::kBuildingLv, 0), 10);
  OpenMain();
  auto gain = [&](const char* row) { return Text(std::string("Panel_Building/BuildingList/") + row + "/Label_Gain"); };
  EXPECT_EQ(gain("Building0"), "+400 / sec");  // 2 x 2 x (11 - 10) x 100
  EXPECT_EQ(gain("Building1"), "+800 / sec");  // opened by building 0's level 10: 2 x 2 x (1 + 1) x 100
  EXPECT_EQ(gain("Building2"), "");            // locked
  Click("Bn_LvCount");                          // ten levels a purchase
  EXPECT_EQ(gain("Building0"), "+4,000 / sec");
}

}  // namespace
}  // namespace imtest
