// The simulator's view of the game offers what the screen offers, also when the holding
// rows appear one by one after the main scene starts.
#include <gtest/gtest.h>

#include <algorithm>

#include "shell/scene_registry.h"
#include "sim/game_probe.h"
#include "support/scene_fixture.h"

namespace {

class GameProbeTest : public imtest::SceneFixture {};

TEST_F(GameProbeTest, RowsMadeAfterTheFirstLookAreOfferedToo) {
  eng::PrefStore& store = prefs();
  store.SetString("Install", "1");
  for (int n = 0; n < 7; ++n) store.SetInt("BuildingLv" + std::to_string(n), 10);  // every building open
  shell::RegisterGameScenes(world());
  LoadSceneNow(shell::kMainScene);
  RunFrames(1);
  sim::GameProbe probe(world());
  ASSERT_TRUE(probe.InMain());
  probe.Options();  // before the managers have made every row
  RunSeconds(2);
  std::vector<std::string> names;
  for (const sim::Option& o : probe.Options()) names.push_back(o.name);
  for (int n = 0; n < 7; ++n)
    EXPECT_NE(std::find(names.begin(), names.end(), "Building" + std::to_string(n)), names.end()) << n;
  EXPECT_EQ(probe.OwnedHoldings().size(), 7u);
}

}  // namespace
