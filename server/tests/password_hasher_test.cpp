#include "server/password_hasher.h"

#include <gtest/gtest.h>

namespace backup {
namespace {

TEST(PasswordHasher, SaltsEachSaveAndVerifiesOnlyTheSamePassword) {
  PasswordHasher hasher(1000);
  PasswordRecord first = hasher.Hash("pw_1");
  PasswordRecord second = hasher.Hash("pw_1");
  EXPECT_EQ(first.iterations, 1000);
  EXPECT_EQ(first.salt.size(), 16u);
  EXPECT_NE(first.salt, second.salt);
  EXPECT_NE(first.digest, second.digest);
  EXPECT_EQ(first.digest.find("pw_1"), std::string::npos);
  EXPECT_TRUE(PasswordHasher::Verify("pw_1", first));
  EXPECT_TRUE(PasswordHasher::Verify("pw_1", second));
  EXPECT_FALSE(PasswordHasher::Verify("pw_2", first));
  EXPECT_FALSE(PasswordHasher::Verify("PW_1", first));
}

TEST(PasswordHasher, VerifiesUnderTheCountTheRecordWasMadeWith) {
  PasswordRecord old = PasswordHasher(1000).Hash("pw");
  PasswordRecord changed = old;
  changed.iterations = 1001;
  EXPECT_TRUE(PasswordHasher::Verify("pw", old));
  EXPECT_FALSE(PasswordHasher::Verify("pw", changed));
  PasswordRecord broken = old;
  broken.digest.pop_back();
  EXPECT_FALSE(PasswordHasher::Verify("pw", broken));
  broken = old;
  broken.iterations = 0;
  EXPECT_FALSE(PasswordHasher::Verify("pw", broken));
}

}  // namespace
}  // namespace backup
