// The post file's reading: which elements are posts, in which order, and the version.
#include "persistence/post_file.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::string Post(const std::string& element, int id) {
  return "<" + element + " Id=\"" + std::to_string(id) + "\" Kind=\"1\" Name=\"n\" Info=\"i\" Reward=\"5\" UserId=\"\" />";
}

TEST(PostFile, OnlyPostElementsWithAPlainNumberAreReadInTheirOrder) {
  const std::string text = "<rows>" + Post("Post_7", 7) + Post("Post_-0", 1) + Post("Post_00", 2) + Post("Post_1000", 3) +
                           Post("Post_0", 5) + Post("Post_999", 6) +
                           "<Post_3 Id=\"x\" Kind=\"1\" Name=\"n\" Info=\"i\" Reward=\"5\" UserId=\"\" />" +
                           "<Version Version=\"0.0.9\" /><Version Version=\"0.1.0\" /></rows>";
  const PostFile file = ReadPostFile(text);
  ASSERT_TRUE(file.readable);
  std::vector<int> ids;
  for (const PostEntry& p : file.posts) ids.push_back(p.id);
  EXPECT_EQ(ids, (std::vector<int>{5, 7, 6}));
  EXPECT_EQ(file.version, "0.1.0");
  EXPECT_FALSE(ReadPostFile("<rows><Post_0").readable);
}

}  // namespace
