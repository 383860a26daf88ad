// What the PostgreSQL store says about an address it cannot use: never anything after
// the user name, where the password, the host and the database live.
#include "server/postgres_save_store.h"

#include <gtest/gtest.h>

namespace backup {
namespace {

TEST(PostgresSaveStore, AnAddressItCannotUseIsNeverEchoedPastTheUserName) {
  struct Case {
    const char* uri;
    std::vector<std::string> hidden;
  };
  const Case cases[] = {
      {"postgresql://idle_op:se%ZZcret_Pw9@127.0.0.1:1/saves_db", {"cret_Pw9", "se%ZZ", "saves_db", "127.0.0.1"}},
      {"postgresql://idle_op:hunter_22@127.0.0.1:1/saves_db", {"hunter_22", "saves_db", "127.0.0.1"}},
      {"postgresql://idle_op@no-such-host.invalid:5432/saves_db?sslmode=bogus_mode", {"no-such-host", "saves_db", "bogus_mode"}},
      {"postgres://idle_op@[::1:99999/saves_db", {"::1", "99999", "saves_db"}},
  };
  for (const Case& c : cases) {
    std::string message;
    try {
      PostgresSaveStore store(c.uri, 1);
      ADD_FAILURE() << "connected to " << c.uri;
    } catch (const StoreError& e) {
      message = e.what();
    }
    EXPECT_NE(message.find("idle_op@"), std::string::npos) << message;
    for (const std::string& part : c.hidden) EXPECT_EQ(message.find(part), std::string::npos) << message;
  }
}

}  // namespace
}  // namespace backup
