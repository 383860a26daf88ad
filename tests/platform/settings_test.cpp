#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/settings.h"

namespace {

std::string WriteFile(const std::string& name, const std::string& text) {
  const auto path = std::filesystem::temp_directory_path() / (name + std::to_string(getpid()));
  std::ofstream(path) << text;
  return path.string();
}

TEST(Settings, ReadsDottedKeysArraysAndOverrides) {
  const std::string path = WriteFile("settings.toml", R"(
[backup]
base_url = "http://127.0.0.1:8080"
[games]
leaderboard_highest_level = "lb_level"
leaderboard_conquest = ["c0", "c1", "c2", "c3", "c4"]
[ads]
app_id = 7
)");
  eng::Settings s;
  std::string err;
  ASSERT_TRUE(s.LoadFile(path, &err)) << err;
  EXPECT_EQ(s.Get("backup.base_url"), "http://127.0.0.1:8080");
  EXPECT_EQ(s.Get("ads.app_id"), "7");
  EXPECT_EQ(s.GetList("games.leaderboard_conquest"), (std::vector<std::string>{"c0", "c1", "c2", "c3", "c4"}));
  EXPECT_FALSE(s.Has("backup.secret"));  // no secret has a built-in value
  EXPECT_EQ(s.Get("backup.secret", "none"), "none");
  ASSERT_TRUE(s.SetFromText("backup.base_url=http://example.test:1"));
  EXPECT_EQ(s.Get("backup.base_url"), "http://example.test:1");
  EXPECT_TRUE(s.SetFromText("post.url=a=b"));  // only the first '=' splits
  EXPECT_EQ(s.Get("post.url"), "a=b");
  EXPECT_FALSE(s.SetFromText("no-equals-sign"));
  EXPECT_FALSE(s.SetFromText("=value"));
}

TEST(Settings, BrokenFileIsReportedWithItsNameAndLine) {
  const std::string path = WriteFile("broken.toml", "[backup]\nbase_url = \"unterminated\n");
  eng::Settings s;
  std::string err;
  EXPECT_FALSE(s.LoadFile(path, &err));
  EXPECT_NE(err.find(path), std::string::npos) << err;
  EXPECT_NE(err.find("line 2"), std::string::npos) << err;
  EXPECT_FALSE(s.LoadFile(path + ".missing", &err));
  EXPECT_NE(err.find(".missing"), std::string::npos) << err;
}

}  // namespace
