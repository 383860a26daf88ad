#include "server/ticket_book.h"

#include <gtest/gtest.h>

#include "server/rate_limiter.h"

namespace backup {
namespace {

using std::chrono::seconds;

TEST(TicketBook, ATicketServesItsAddressAndSaveOnceWithinItsLifetime) {
  TicketBook book(seconds(60));
  TimePoint t0 = SteadyNow();
  book.Issue("10.0.0.1", "ab", t0);
  EXPECT_FALSE(book.Redeem("10.0.0.2", "ab", t0));
  EXPECT_FALSE(book.Redeem("10.0.0.1", "cd", t0));
  EXPECT_TRUE(book.Redeem("10.0.0.1", "ab", t0 + seconds(60)));
  EXPECT_FALSE(book.Redeem("10.0.0.1", "ab", t0 + seconds(60)));
  book.Issue("10.0.0.1", "ab", t0);
  EXPECT_FALSE(book.Redeem("10.0.0.1", "ab", t0 + seconds(61)));
}

TEST(TicketBook, ForgottenTicketsAreSwept) {
  TicketBook book(seconds(60));
  TimePoint t0 = SteadyNow();
  for (int i = 0; i < 5000; ++i) book.Issue("10.0.0.1", "id" + std::to_string(i), t0);
  for (int i = 0; i < 5000; ++i) {
    book.Issue("10.0.0.2", "id" + std::to_string(i), t0 + seconds(120));
  }
  EXPECT_LT(book.size(), 6000u);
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
