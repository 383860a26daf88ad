// The server's limits on their own, on a clock the test sets.
#include <gtest/gtest.h>

#include "server/password_gate.h"
#include "server/rate_limiter.h"
#include "server/save_reservations.h"

namespace backup {
namespace {

using std::chrono::milliseconds;
using std::chrono::seconds;

TEST(SaveReservations, OneInstallationIsServedOnceAndOnlyItMayReport) {
  SaveReservations book(seconds(60), seconds(3600));
  TimePoint t0 = SteadyNow();
  EXPECT_TRUE(book.Reserve("ab", "10.0.0.1", t0));
  EXPECT_FALSE(book.Reserve("ab", "10.0.0.2", t0));  // another installation
  EXPECT_FALSE(book.Reserve("ab", "10.0.0.1", t0));  // a second id check from the first
  EXPECT_TRUE(book.Reserve("cd", "10.0.0.2", t0));   // saves are apart
  EXPECT_FALSE(book.Serve("ab", "10.0.0.2", t0));
  EXPECT_FALSE(book.MayReport("ab", "10.0.0.1", t0));  // nothing served yet
  EXPECT_TRUE(book.Serve("ab", "10.0.0.1", t0 + seconds(59)));
  EXPECT_FALSE(book.Serve("ab", "10.0.0.1", t0 + seconds(59)));
  EXPECT_FALSE(book.Reserve("ab", "10.0.0.1", t0 + seconds(60)));
  EXPECT_FALSE(book.MayReport("ab", "10.0.0.2", t0 + seconds(59)));
  // The report may come later than the download window.
  EXPECT_TRUE(book.MayReport("ab", "10.0.0.1", t0 + seconds(3000)));
  book.End("ab");
  EXPECT_FALSE(book.MayReport("ab", "10.0.0.1", t0 + seconds(3000)));
}

TEST(SaveReservations, AReservationThatRunsOutFreesTheSave) {
  SaveReservations book(seconds(60), seconds(600));
  TimePoint t0 = SteadyNow();
  ASSERT_TRUE(book.Reserve("ab", "10.0.0.1", t0));
  EXPECT_TRUE(book.Reserve("ab", "10.0.0.2", t0 + seconds(61)));
  EXPECT_FALSE(book.Serve("ab", "10.0.0.1", t0 + seconds(61)));
  ASSERT_TRUE(book.Serve("ab", "10.0.0.2", t0 + seconds(70)));
  // Served and not reported (the player cancelled): the same address again, later.
  EXPECT_FALSE(book.Reserve("ab", "10.0.0.2", t0 + seconds(121)));
  EXPECT_TRUE(book.Reserve("ab", "10.0.0.2", t0 + seconds(122)));
  EXPECT_TRUE(book.Serve("ab", "10.0.0.2", t0 + seconds(123)));
  for (int i = 0; i < 5000; ++i) book.Reserve("id" + std::to_string(i), "10.0.0.1", t0);
  for (int i = 0; i < 5000; ++i) book.Reserve("new" + std::to_string(i), "10.0.0.1", t0 + seconds(1000));
  EXPECT_LT(book.size(), 6000u);  // forgotten reservations are swept
}

TEST(PasswordGate, TheDelayGrowsAfterTheFreeFailuresAndStopsAtItsCap) {
  PasswordGate gate;
  const std::pair<int, int> table[] = {{0, 0}, {3, 0}, {4, 1000}, {5, 2000}, {6, 4000}, {7, 8000}, {8, 10000}, {60, 10000}};
  for (auto [failures, ms] : table) EXPECT_EQ(gate.DelayAfter(failures), milliseconds(ms)) << failures;
}

TEST(PasswordGate, EarlyChecksWaitForTheGateOnePerAddressAndARightPasswordClearsIt) {
  PasswordGate gate;
  TimePoint t0 = SteadyNow();
  TimePoint until;
  for (int i = 0; i < 4; ++i) {
    ASSERT_EQ(gate.Admit("ab", "10.0.0.9", t0, &until), PasswordGate::Verdict::kNow) << i;
    gate.Done("ab", "10.0.0.9", false, t0);
  }
  EXPECT_EQ(gate.Admit("cd", "10.0.0.9", t0, &until), PasswordGate::Verdict::kNow);
  EXPECT_EQ(gate.Admit("ab", "10.0.0.9", t0 + milliseconds(500), &until), PasswordGate::Verdict::kWait);
  EXPECT_EQ(until, t0 + seconds(1));
  EXPECT_EQ(gate.Admit("ab", "10.0.0.9", t0 + milliseconds(500), &until), PasswordGate::Verdict::kRefuse);
  // The owner, elsewhere, waits for the same moment: never longer than the cap.
  EXPECT_EQ(gate.Admit("ab", "10.0.0.1", t0 + milliseconds(500), &until), PasswordGate::Verdict::kWait);
  EXPECT_EQ(until, t0 + seconds(1));
  gate.Done("ab", "10.0.0.1", true, t0 + seconds(1));
  EXPECT_EQ(gate.Admit("ab", "10.0.0.9", t0 + seconds(1), &until), PasswordGate::Verdict::kNow);
}

TEST(PasswordGate, AQuietQuarterOfAnHourForgetsTheFailures) {
  PasswordGate gate;
  TimePoint t0 = SteadyNow();
  for (int i = 0; i < 10; ++i) gate.Done("ab", "10.0.0.9", false, t0);
  TimePoint until;
  EXPECT_EQ(gate.Admit("ab", "10.0.0.1", t0 + seconds(9), &until), PasswordGate::Verdict::kWait);
  gate.Withdraw("ab", "10.0.0.1");
  EXPECT_EQ(gate.Admit("ab", "10.0.0.1", t0 + seconds(10), &until), PasswordGate::Verdict::kNow);
  gate.Done("ab", "10.0.0.1", false, t0 + seconds(901));
  EXPECT_EQ(gate.Admit("ab", "10.0.0.1", t0 + seconds(901), &until), PasswordGate::Verdict::kNow);
}

TEST(RateLimiter, AllowsTheLimitPerAddressWithinTheWindow) {
  RateLimiter limiter(10, seconds(60));
  TimePoint t0 = SteadyNow();
  for (int i = 0; i < 10; ++i) EXPECT_TRUE(limiter.Allow("a", t0 + seconds(i))) << i;
  EXPECT_FALSE(limiter.Allow("a", t0 + seconds(30)));
  EXPECT_TRUE(limiter.Allow("b", t0 + seconds(30)));
  // The first request leaves the window at 60 s, and one slot opens again.
  EXPECT_TRUE(limiter.Allow("a", t0 + seconds(60)));
  EXPECT_FALSE(limiter.Allow("a", t0 + seconds(60)));
}

}  // namespace
}  // namespace backup
