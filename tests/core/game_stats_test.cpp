// The device's statistics: what counts, and that counting writes the store every few seconds
// of play rather than every frame, with everything kept when the session ends.
#include "core/game_stats.h"

#include <gtest/gtest.h>

#include "core/main_screen_fixture.h"
#include "platform/batching_store.h"
#include "platform/world.h"

namespace imtest {

class GameStatsTest : public MainScreenFixture {};

TEST_F(GameStatsTest, CountsAsTheSessionPlaysAndWritesEveryFewSecondsOfPlay) {
  SystemMgr* s = Open();
  s->StopAllRoutines();
  const int64_t tap = s->_tapGold;
  for (int i = 0; i < 3; ++i) s->SubmitTapGold();
  s->SubmitEventGold(1'000);
  s->MyLevelUp(4);
  s->SubmitDelayTimeGold(10);  // ten minutes away
  const GameStats& g = s->_gameStats;
  EXPECT_EQ(g.taps, 3);
  EXPECT_EQ(g.highestLevel, 5);
  EXPECT_GT(g.awayGold._myGold, 0);
  EXPECT_EQ(g.goldEarned._myGold, 3 * tap + s->Earned(1'000) + g.awayGold._myGold);
  EXPECT_EQ(g.rebirthGold._myGold, g.goldEarned._myGold);

  // Every frame changes the play time, and nothing reaches the store before five seconds.
  RunSeconds(GameStats::kWriteEvery - 1);
  EXPECT_FALSE(prefs().HasKey(keys::kStatTaps));
  RunSeconds(1.1);
  EXPECT_EQ(Stored(keys::kStatTaps), "3");
  EXPECT_EQ(Stored(keys::kStatHighestLevel), "5");
  EXPECT_EQ(Stored(keys::kStatGoldEarned), std::to_string(g.goldEarned._myGold));
  EXPECT_EQ(Stored(keys::kStatPlayTime), std::to_string(static_cast<int64_t>(g.playSeconds)));

  // A tap after the last write is kept when the session ends, and read back by the next.
  s->SubmitTapGold();
  LoadSceneNow("Main");
  EXPECT_EQ(Stored(keys::kStatTaps), "4");
  EXPECT_EQ(SystemMgr::_systemMgr->_gameStats.taps, 4);
}

// The store holds a frame's writes back for a few milliseconds of real time; a write of the
// statistics still puts down the figures of its own frame, so that a seeded run stores the
// same whatever the machine's speed.
TEST_F(GameStatsTest, AWriteKeepsTheFiguresOfItsFrameHoweverLongTheStoreWaits) {
  world().batchingStore().SetClock([] { return int64_t{0}; });  // real time stands still
  SystemMgr* s = Open();
  s->StopAllRoutines();
  s->SubmitTapGold();
  RunSeconds(GameStats::kWriteEvery + 0.5);  // the first write, at five seconds
  s->SubmitTapGold();
  RunSeconds(GameStats::kWriteEvery);  // the next, at ten, which the store would hold back
  for (int i = 0; i < 3; ++i) s->SubmitTapGold();
  RunSeconds(1);
  EXPECT_EQ(Stored(keys::kStatTaps), "2");
  EXPECT_EQ(Stored(keys::kStatPlayTime), "10");
}

// The game may be killed in the background: a focus loss keeps the statistics and the taps'
// gold, which otherwise waits for the next income.
TEST_F(GameStatsTest, AFocusLossKeepsTheStatisticsAndTheTapsGold) {
  SystemMgr* s = Open();
  s->StopAllRoutines();
  RunSeconds(1);
  s->SubmitTapGold();
  s->SubmitTapGold();
  world().QueueFocus(false);
  RunFrames(1);
  EXPECT_EQ(Stored(keys::kStatTaps), "2");
  EXPECT_EQ(Stored(keys::kStatPlayTime), "1");
  EXPECT_EQ(Stored(keys::kMyGold), std::to_string(s->_myGold));
}

TEST_F(GameStatsTest, ARebirthCountsAndStartsItsGoldAgainAtOnce) {
  SystemMgr* s = Open();
  s->StopAllRoutines();
  s->SubmitEventGold(500);
  s->_gameStats.Reborn();
  EXPECT_EQ(Stored(keys::kStatRebirths), "1");
  EXPECT_EQ(Stored(keys::kStatRebirthGold), "0");
  EXPECT_EQ(Stored(keys::kStatGoldEarned), std::to_string(s->Earned(500)));
}

TEST_F(GameStatsTest, DamagedValuesCountFromZeroAndTheBestScoresOnlyRise) {
  prefs().SetString(keys::kStatTaps, "-5");
  prefs().SetString(keys::kStatRebirths, "12x");
  SystemMgr* s = Open();
  GameStats& g = s->_gameStats;
  EXPECT_EQ(g.taps, 0);
  EXPECT_EQ(g.rebirths, 0);
  EXPECT_TRUE(Logged("Damaged save: Stat_Taps"));
  g.MiniGameScore(40);
  g.MiniGameScore(12);
  g.LevelReached(0);
  EXPECT_EQ(g.miniGameBest, 40);
  EXPECT_EQ(g.highestLevel, 1);
  EXPECT_EQ(g.PlayTimeText().substr(0, 5), "0:00:");
  g.playSeconds = 3 * 3600 + 5 * 60 + 9.7;
  EXPECT_EQ(g.PlayTimeText(), "3:05:09");
}

}  // namespace imtest
