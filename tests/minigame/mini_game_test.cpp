// The mini game: the pace of the monsters, the reward and the best score, the monsters'
// sides, the end of a bout, and a bout played through the real movers and contacts.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>

#include "core/number_text.h"
#include "core/save_keys.h"
#include "minigame/mini_game_fixture.h"
#include "platform/widgets/auto_move.h"
#include "platform/widgets/trigger_send_message.h"
#include "platform/world_ref.h"

namespace {

using MiniGameTest = imtest::MiniGameFixture;

// Sets the points directly, without a bout, because MonsterSpawnDelayTime picks its range from
// them. 19 and 20 sit on either side of the switch: the last slow pause and the first quick one.
TEST_F(MiniGameTest, TheTwentiethPointQuickensTheSpawnPause) {
  const struct {
    int points;
    float lo, hi;
  } cases[] = {{0, 0.8f, 1.0f}, {19, 0.8f, 1.0f}, {20, 0.5f, 0.7f}, {45, 0.5f, 0.7f}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.points);
    game->_monDeathCount = c.points;
    // Both start outside the expected ranges, so the first draw within range replaces them.
    float lo = 9, hi = 0;
    for (int i = 0; i < 400; ++i) {
      const float d = game->MonsterSpawnDelayTime();
      lo = std::fmin(lo, d);
      hi = std::fmax(hi, d);
    }
    EXPECT_GE(lo, c.lo);
    EXPECT_LE(hi, c.hi);
    // The 0.02 margin is a tenth of the 0.2 wide range. With evenly spread draws, 400 of them all
    // missing it has a chance of 0.9 to the 400th, so the check does not flicker.
    EXPECT_LT(lo, c.lo + 0.02f);  // the whole range is drawn
    EXPECT_GT(hi, c.hi - 0.02f);
  }
}

// The reward is points times level, 7 * 150 = 1050. The label shows that base amount, while the
// purse receives it times the buff, 1050 * 3 = 3150.
TEST_F(MiniGameTest, SevenPointsAtLevel150ShowAndPay1050TimesTheMultiplier) {
  sys->_myLevel = 150;
  sys->_allBuffEarnGoldUp = 3;
  Click("Bn_MiniGameStart");
  EXPECT_FALSE(Active("Bn_MiniGameStart"));
  EXPECT_FALSE(Active("Bn_MiniGameClose"));
  Send("MonsterDeath", 7);
  EXPECT_EQ(Text("Label_MiniGamePoints"), "7");
  const int64_t before = Gold();
  HeroFalls();
  EXPECT_EQ(Gold() - before, 1050 * 3);
  EXPECT_TRUE(Active("Panel_MiniGameReward"));
  EXPECT_EQ(Text("Label_MiniGameReward"), "1,050");
  EXPECT_TRUE(Active("Fx_HighScore"));
  EXPECT_EQ(StoredInt(keys::kMiniGame0), 7);
  EXPECT_EQ(Text("Label_MiniGameBestScore"), "High Score\n0");  // until the reset

  // HeroFalls has already run 1.2 s and the reset comes about 3.1 s after the fall, so two more
  // seconds pass it.
  RunSeconds(2);
  EXPECT_EQ(Text("Label_MiniGameBestScore"), "High Score\n7");
  EXPECT_EQ(Text("Label_MiniGamePoints"), "0");
  EXPECT_FALSE(Active("Panel_MiniGameReward"));
  EXPECT_TRUE(Active("Bn_MiniGameStart"));
  EXPECT_TRUE(Active("Bn_MiniGameClose"));
  EXPECT_TRUE(Active("MiniGameHero"));
}

// Three points at half of INT64_MAX exceed the type, so the product has to stop at INT64_MAX, the
// number on the label.
TEST_F(MiniGameTest, TheRewardOfAnAbsurdLevelSaturatesInsteadOfWrapping) {
  sys->_myLevel = INT64_MAX / 2;
  Click("Bn_MiniGameStart");
  Send("MonsterDeath", 3);
  const int64_t before = Gold();
  HeroFalls();
  EXPECT_EQ(Text("Label_MiniGameReward"), "9,223,372,036,854,775,807");
  // The purse already holds gold, so adding the full reward would overflow too; the check asks
  // only that the purse does not shrink.
  EXPECT_GE(Gold(), before);
}

// Covers a tie, a lower score and a higher one. Equalling the best, 7 against 7, neither rewrites
// it nor shows the mark.
TEST_F(MiniGameTest, TheBestScoreIsWrittenAndMarkedOnlyWhenBeaten) {
  const struct {
    int best, points, stored;
    bool mark;
  } cases[] = {{7, 7, 7, false}, {9, 7, 9, false}, {6, 7, 7, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.best);
    // Stored before GameReset and the bout, so the game meets this best score when the hero falls.
    prefs().SetInt(keys::kMiniGame0, c.best);
    game->GameReset();
    Click("Bn_MiniGameStart");
    Send("MonsterDeath", c.points);
    HeroFalls();
    EXPECT_TRUE(Active("Panel_MiniGameReward"));
    EXPECT_EQ(StoredInt(keys::kMiniGame0), c.stored);
    EXPECT_EQ(Active("Fx_HighScore"), c.mark);
    // Lets the reset pass, which brings back the start button that the next case clicks.
    RunSeconds(2);
  }
}

TEST_F(MiniGameTest, ABoutWithoutAPointPaysNothingAndShowsNoReward) {
  Click("Bn_MiniGameStart");
  const int64_t before = Gold();
  HeroFalls();
  EXPECT_FALSE(Active("MiniGameHero"));
  EXPECT_FALSE(Active("Panel_MiniGameReward"));
  EXPECT_EQ(Gold(), before);
  // The key must be absent, not merely 0: a bout without points writes nothing.
  EXPECT_FALSE(prefs().HasKey(keys::kMiniGame0));
  RunSeconds(2);
  EXPECT_TRUE(Active("Bn_MiniGameStart"));
}

TEST_F(MiniGameTest, StrikesAfterTheHerosDeathAndASecondDeathCountForNothing) {
  sys->_myLevel = 10;
  Click("Bn_MiniGameStart");
  Send("MonsterDeath", 2);
  const int64_t before = Gold();
  // Sent directly instead of through HeroFalls, so that no frame runs between the death and the
  // messages after it.
  Send("HeroDeath");
  Send("MonsterDeath");
  Send("HeroDeath");  // a second monster reaching the hero in the same step
  RunSeconds(1.2);
  EXPECT_EQ(game->_monDeathCount, 2);
  EXPECT_EQ(Text("Label_MiniGamePoints"), "2");
  // Two points at level 10 make 20; a counted late strike would make 30, and a second payment 40.
  EXPECT_EQ(Gold() - before, 20);  // paid once
}

TEST_F(MiniGameTest, TheSideControlsAndTheArrowKeysTurnTheHeroTheMomentTheyArePressed) {
  eng::GameObject* hero = Obj("MiniGameHero");
  const eng::Vec2 left = ScreenCentre(Obj("Bn_MiniGameLeft"));
  // The press and the release are separate so that the scale can be checked in between: a control
  // that acted on release would fail the next line. A negative x scale means the hero faces left.
  PointerDown(left.x, left.y);
  EXPECT_EQ(hero->localScale, (eng::Vec3{-1, 1, 1}));  // still held
  PointerUp(left.x, left.y);
  Tap(Obj("Bn_MiniGameRight"));
  EXPECT_EQ(hero->localScale, (eng::Vec3{1, 1, 1}));
  eng::SendMessage(Obj("MiniGame"), "HeroTurn", eng::Arg(2));  // no such side
  EXPECT_EQ(hero->localScale, (eng::Vec3{1, 1, 1}));
  input().leftPressed = true;
  RunFrames(1);
  EXPECT_EQ(hero->localScale, (eng::Vec3{-1, 1, 1}));
  input().rightPressed = true;
  RunFrames(1);
  EXPECT_EQ(hero->localScale, (eng::Vec3{1, 1, 1}));
}

// Each side is drawn at random, so the test waits for two monsters from each instead of a fixed
// number of spawns.
TEST_F(MiniGameTest, MonstersComeFromBothSidesAndTheRightOnesAreMirrored) {
  // The hero cannot fall: monsters pile up at it and are counted as they appear.
  Obj("HeroBodyZone")->GetComponent<TriggerSendMessage>()->SetEnabled(false);
  Click("Bn_MiniGameStart");
  int left = 0, right = 0;
  RunUntil(
      [&] {
        for (eng::GameObject* m : eng::FindWithTag(MiniGame::kMonsterTag)) {
          const auto* move = m->GetComponent<AutoMove>();
          // The mover's i starts near 0 and grows as the monster walks, so a small value marks one
          // that has just appeared and still has its starting side and scale.
          if (!m->activeSelf() || move->i > 0.02f) continue;  // the template, or counted
          if (move->_startPos == MiniGame::kSpawnRight && m->localScale.x == -1) ++right;
          else if (move->_startPos == MiniGame::kSpawnLeft && m->localScale.x == 1) ++left;
          else ADD_FAILURE() << "a monster at " << move->_startPos.x << " scaled " << m->localScale.x;
        }
        return left >= 2 && right >= 2;
      },
      1200);
  // The wait's own result is not asserted; if it runs out, these two lines show which side fell
  // short.
  EXPECT_GE(left, 2);
  EXPECT_GE(right, 2);
}

// The side (-1 left, 1 right) of the walking monster nearest to the hero; 0 when none walks.
float NearestSide() {
  // Distance is the absolute x, which takes the hero to stand at x = 0. The strict comparison
  // keeps the first of two equally near monsters, and a result of 0 lets callers use the side
  // directly as an if condition.
  float nearest = 1e9f, side = 0;
  for (eng::GameObject* m : eng::FindWithTag(MiniGame::kMonsterTag)) {
    // Not the template, nor a struck monster parked above the arena.
    if (!m->activeSelf() || std::fabs(m->localPosition.y - MiniGame::kSpawnLeft.y) > 1) continue;
    if (std::fabs(m->localPosition.x) < nearest) {
      nearest = std::fabs(m->localPosition.x);
      side = m->localPosition.x < 0 ? -1.0f : 1.0f;
    }
  }
  return side;
}

// Strikes and the fall come from the real contacts instead of sent messages. Facing the nearest
// monster scores, and turning away from it ends the bout.
TEST_F(MiniGameTest, ABoutPlayedThroughTheContactsEndsAndResets) {
  sys->_myLevel = 4;
  eng::GameObject* hero = Obj("MiniGameHero");
  Click("Bn_MiniGameStart");
  const int64_t before = Gold();
  // The player faces the nearest monster: the walk brings it into the strike.
  ASSERT_TRUE(RunUntil(
      [&] {
        // Asked again at every check, because the nearest monster changes when one is struck or a
        // new one appears.
        if (const float side = NearestSide()) Click(side < 0 ? "Bn_MiniGameLeft" : "Bn_MiniGameRight");
        return game->_monDeathCount >= 3;
      },
      900))
      << "three monsters struck";
  // MonstersOut leaves the template out of its count, so this proves that a walking monster is
  // there.
  EXPECT_GE(MonstersOut(), 1);
  // Then turns its back on it: it reaches the hero.
  ASSERT_TRUE(RunUntil(
      [&] {
        if (const float side = NearestSide()) Click(side < 0 ? "Bn_MiniGameRight" : "Bn_MiniGameLeft");
        return !game->_onGame;
      },
      600))
      << "the hero fell";
  // Read after the fall, since more monsters may be struck while the hero turns away. The pay is
  // therefore worked out from this number; 3 points at level 4 would give 12.
  const int points = game->_monDeathCount;
  RunSeconds(1.2);
  EXPECT_FALSE(hero->activeSelf());
  EXPECT_EQ(MonstersOut(), 0);
  EXPECT_TRUE(Active("Panel_MiniGameReward"));
  EXPECT_EQ(Text("Label_MiniGameReward"), GroupedText(points * 4));
  EXPECT_EQ(Gold() - before, points * 4);
  RunSeconds(2);
  EXPECT_TRUE(Active("Bn_MiniGameStart"));
  EXPECT_TRUE(hero->activeSelf());
  EXPECT_EQ(Text("Label_MiniGamePoints"), "0");
  EXPECT_EQ(StoredInt(keys::kMiniGame0), points);
}

TEST_F(MiniGameTest, APanelClosedUnderABoutOpensWaiting) {
  Click("Bn_MiniGameStart");
  Send("MonsterDeath", 3);
  // Longer than the longest spawn pause of 1.0 s, so that a monster is out when the panel closes.
  // The assertion below keeps the later count of 0 from passing just because none ever appeared.
  RunSeconds(1.5);
  ASSERT_GE(MonstersOut(), 1);
  const int64_t before = Gold();
  ui::PanelStack::Of(eng::W()).Close(Obj("Panel_MiniGame"));
  RunSeconds(1);
  ui::PanelStack::Of(eng::W()).Open(Obj("Panel_MiniGame"));
  RunSeconds(0.5);
  EXPECT_FALSE(game->_onGame);
  EXPECT_TRUE(Active("Bn_MiniGameStart"));
  EXPECT_EQ(MonstersOut(), 0);
  // The three points are dropped: closing the panel ends the bout without the reward that a fall
  // would pay.
  EXPECT_EQ(Gold(), before);  // unpaid
}

}  // namespace
