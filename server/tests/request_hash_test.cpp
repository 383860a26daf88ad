#include "server/request_hash.h"

#include <gtest/gtest.h>

namespace backup {
namespace {

TEST(RequestHash, IsTheLowercaseMd5OfIdThenSecretAndMustMatchExactly) {
  RequestHash hash("1234");
  EXPECT_EQ(hash.For("ab"), "8b14dbe9e9e0551a989d61c4c9fd70f7");
  EXPECT_TRUE(hash.Matches("ab", "8b14dbe9e9e0551a989d61c4c9fd70f7"));
  EXPECT_FALSE(hash.Matches("ab", "8B14DBE9E9E0551A989D61C4C9FD70F7"));
  EXPECT_FALSE(hash.Matches("ab", "8b14dbe9e9e0551a989d61c4c9fd70f"));
  EXPECT_FALSE(hash.Matches("ab", "8b14dbe9e9e0551a989d61c4c9fd70f70"));
  EXPECT_FALSE(hash.Matches("ab", ""));
  EXPECT_FALSE(hash.Matches("ba", "8b14dbe9e9e0551a989d61c4c9fd70f7"));
  EXPECT_FALSE(RequestHash("1235").Matches("ab", "8b14dbe9e9e0551a989d61c4c9fd70f7"));
}

}  // namespace
}  // namespace backup
