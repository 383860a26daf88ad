// The mini game must be a game: a player who turns the hero blindly, at any steady pace,
// loses early, while one who turns toward the nearest monster a quarter of a second after
// it appears goes far. Both players are bots driving the real panel, its movers and its
// contacts, on the seeds 1 to 10.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>

#include "minigame/mini_game_fixture.h"
#include "platform/message.h"
#include "platform/random.h"
#include "platform/widgets/auto_move.h"

namespace {

constexpr int kSeeds = 10;
constexpr double kGiveUpSeconds = 90;  // a bout this long would be a bot that cannot lose

class MiniGameBotTest : public imtest::MiniGameFixture {
 protected:
  void Turn(int value) { eng::SendMessage(Obj("MiniGame"), "HeroTurn", eng::Arg(value)); }

  // Plays one bout on `seed`, calling `turn` every frame with the seconds since the start,
  // until the hero falls, `enough` points are made, or the bout runs too long; the points.
  int Play(uint64_t seed, int enough, const std::function<void(double)>& turn) {
    eng::Rng().Seed(seed);
    game->GameReset();
    Turn(1);
    Click("Bn_MiniGameStart");
    const double start = time();
    while (game->_onGame && game->_monDeathCount < enough && time() - start < kGiveUpSeconds) {
      turn(time() - start);
      RunFrames(1);
    }
    const int points = game->_monDeathCount;
    if (game->_onGame) Send("BackPressed");
    RunSeconds(3.5);  // the ending and the reset
    return points;
  }

  // The side (-1 left, 1 right) of the nearest walking monster that has been out at least
  // `seenAfter` seconds; 0 when there is none.
  float NearestSeenSide(float seenAfter) {
    float nearest = 1e9f, side = 0;
    for (eng::GameObject* m : eng::FindWithTag(MiniGame::kMonsterTag)) {
      // Not the template, nor a struck monster parked above the arena.
      if (!m->activeSelf() || std::fabs(m->localPosition.y - MiniGame::kSpawnLeft.y) > 1) continue;
      const auto* move = m->GetComponent<AutoMove>();
      if (!move || move->i < seenAfter * move->_speed) continue;  // i grows by _speed a second
      if (std::fabs(m->localPosition.x) < nearest) {
        nearest = std::fabs(m->localPosition.x);
        side = m->localPosition.x < 0 ? -1.0f : 1.0f;
      }
    }
    return side;
  }
};

TEST_F(MiniGameBotTest, TurningBlindlyAtAnyPaceLosesEarly) {
  int worst = 0;
  for (const double period : {0.1, 0.25, 0.4, 0.7, 1.0, 1.5}) {
    for (int seed = 1; seed <= kSeeds; ++seed) {
      SCOPED_TRACE("period " + std::to_string(period) + " s, seed " + std::to_string(seed));
      // The first turn 0.05 s after the start, to the left, then every period the other way.
      auto blind = [&](double t) {
        if (t < 0.05) return;
        const long flips = std::lround(std::floor((t - 0.05) / period + 1e-9));
        Turn(flips % 2 == 0 ? 0 : 1);
      };
      const int points = Play(seed, 1000, blind);
      EXPECT_LE(points, 20);
      worst = std::max(worst, points);
    }
  }
  RecordProperty("best_blind_points", worst);
}

TEST_F(MiniGameBotTest, TurningTowardTheNearestMonsterAQuarterSecondAfterItAppearsGoesFar) {
  int far = 0;
  std::string scores;
  for (int seed = 1; seed <= kSeeds; ++seed) {
    auto watchful = [&](double) {
      if (const float side = NearestSeenSide(0.25f)) Turn(side < 0 ? 0 : 1);
    };
    const int points = Play(seed, 40, watchful);
    scores += " " + std::to_string(points);
    if (points >= 40) ++far;
  }
  EXPECT_GE(far, 8) << "points by seed:" << scores;
}

}  // namespace
