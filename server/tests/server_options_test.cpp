#include "server/server_options.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <fstream>

namespace backup {
namespace {

TEST(ServerOptions, ReadsEveryOptionAndBindsLoopbackByDefault) {
  std::string error;
  auto defaults = ParseServerOptions({"--secret-file", "s"}, &error);
  ASSERT_TRUE(defaults) << error;
  EXPECT_EQ(defaults->bind, "127.0.0.1");
  auto all = ParseServerOptions({"--port", "9000", "--db", "postgresql://u@h/d", "--secret-file",
                                 "s", "--post-file", "p.xml", "--bind", "0.0.0.0", "--hash-threads", "2"},
                                &error);
  ASSERT_TRUE(all) << error;
  EXPECT_EQ(all->port, 9000);
  EXPECT_EQ(all->db, "postgresql://u@h/d");
  EXPECT_EQ(all->postFile, "p.xml");
  EXPECT_EQ(all->bind, "0.0.0.0");
  EXPECT_EQ(all->hashThreads, 2);
}

TEST(ServerOptions, RefusesWhatItCannotUse) {
  const std::vector<std::vector<std::string>> bad = {
      {},                                       // no secret
      {"--secret-file", "s", "--port", "x"},    // not a number
      {"--secret-file", "s", "--port", "70000"},
      {"--secret-file", "s", "--port"},         // missing value
      {"--secret-file", "s", "--verbose"},      // unknown
      {"--secret-file", "s", "--hash-threads", "0"},
  };
  for (const auto& args : bad) {
    std::string error;
    EXPECT_FALSE(ParseServerOptions(args, &error));
    EXPECT_FALSE(error.empty());
  }
}

TEST(ServerOptions, TheSecretIsTheFilesTextWithoutItsLineEnd) {
  std::string path = testing::TempDir() + "/idlemine-secret-test-" + std::to_string(getpid());
  std::string error;
  std::ofstream(path, std::ios::binary) << "k3y9\r\n";
  EXPECT_EQ(ReadSecretFile(path, &error).value_or("?"), "k3y9");
  std::ofstream(path, std::ios::binary) << "\n";
  EXPECT_FALSE(ReadSecretFile(path, &error));
  std::remove(path.c_str());
  EXPECT_FALSE(ReadSecretFile(path, &error));
}

}  // namespace
}  // namespace backup
