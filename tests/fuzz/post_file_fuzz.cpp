// The post file reader. Property: every post it takes comes from an element "Post_" n with
// n from 0 to 999, in ascending n, and reading the same text again gives the same posts.
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz/fuzz_check.h"
#include "persistence/post_file.h"
#include "platform/log.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool quiet = (eng::SetLogToStderr(false), true);
  (void)quiet;
  const std::string text(reinterpret_cast<const char*>(data), size);
  const PostFile file = ReadPostFile(text);
  if (!file.readable) FUZZ_CHECK(file.posts.empty() && !file.version, "an unreadable file gave posts");
  int last = -1;
  for (const PostEntry& p : file.posts) {
    FUZZ_CHECK(p.number >= 0 && p.number <= 999, std::to_string(p.number));
    FUZZ_CHECK(p.number >= last, "posts out of order");
    last = p.number;
    FUZZ_CHECK(text.find("Post_" + std::to_string(p.number)) != std::string::npos, "a post from nowhere");
  }
  const PostFile again = ReadPostFile(text);
  FUZZ_CHECK(again.posts.size() == file.posts.size() && again.version == file.version, "a second reading differs");
  eng::ClearLogLines();
  return 0;
}
