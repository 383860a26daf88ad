// Which elements of the post file are posts: "Post_" and a plain number from 0 to 999.
#include "persistence/post_file.h"

#include <gtest/gtest.h>

namespace {

TEST(PostFile, OnlyAPlainNumberMakesAPost) {
  struct Case {
    const char* name;
    int number;
  };
  for (const Case& c : {Case{"Post_0", 0}, Case{"Post_7", 7}, Case{"Post_999", 999}, Case{"Post_-0", -1},
                        Case{"Post_00", -1}, Case{"Post_1000", -1}, Case{"Post_", -1}, Case{"Post_1x", -1},
                        Case{"Version", -1}})
    EXPECT_EQ(post_file::PostNumber(c.name), c.number) << c.name;
}

}  // namespace
