// The statistics card over the options panel: opened from its button, filled from the
// session's statistics, closed by the back key back to the options.
#include "shell/statistics_panel.h"

#include <gtest/gtest.h>

#include <string>

#include "core/system_mgr.h"
#include "shell/shell_scene_fixture.h"

namespace {

class StatisticsPanelTest : public imtest::ShellSceneFixture {
 protected:
  std::string Value(int row) {
    return Text("Panel_Statistics/StatisticsCard/StatRow" + std::to_string(row) + "/Label_StatValue");
  }
};

TEST_F(StatisticsPanelTest, OpensOverTheOptionsWithTheSessionsFiguresAndTheBackKeyReturns) {
  prefs().SetString(keys::kStatTaps, "1234");
  prefs().SetString(keys::kStatGoldEarnedB, "2");
  prefs().SetString(keys::kStatGoldEarned, "5");
  prefs().SetString(keys::kStatPlayTime, "7200");
  OpenMain();
  Press("Bn_OpenOptionPanel");
  Press("Bn_OpenStatisticsPanel");
  ASSERT_TRUE(IsOpen("Panel_Statistics"));
  EXPECT_EQ(State(), GameState::Statistics);
  EXPECT_EQ(Text("Label_StatisticsTitle"), "Statistics");
  EXPECT_EQ(Value(0).rfind("2:00:0", 0), 0u) << Value(0);  // and the seconds of this session
  EXPECT_EQ(Value(1).rfind("2,000,000,000,000,0", 0), 0u) << Value(1);
  EXPECT_EQ(Value(3), "1,234");
  EXPECT_EQ(Value(5), "0");  // no rebirth yet
  // The card follows the play while it is open.
  SystemMgr::_systemMgr->SubmitTapGold();
  RunSeconds(1.1);
  EXPECT_EQ(Value(3), "1,235");

  BackKey();
  EXPECT_FALSE(IsOpen("Panel_Statistics"));
  EXPECT_TRUE(IsOpen("Panel_Option"));
  EXPECT_EQ(State(), GameState::Option);
  // Closing the options closes the card with them.
  Press("Bn_OpenStatisticsPanel");
  Press("Bn_CloseOptionPanel");
  EXPECT_FALSE(IsOpen("Panel_Statistics"));
  EXPECT_EQ(State(), GameState::Main);
}

}  // namespace
