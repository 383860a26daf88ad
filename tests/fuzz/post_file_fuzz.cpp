// The post file's reading, as the mailbox does it (post_file::PostNumber and ReadPost on
// every element under "rows"). Property: an element is a post only when its name is exactly
// "Post_" and its number, and a post read has the whole numbers its attributes spell.
#include <charconv>
#include <cstddef>
#include <cstdint>
#include <pugixml.hpp>
#include <string>

#include "fuzz/fuzz_check.h"
#include "persistence/post_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  pugi::xml_document doc;
  if (!doc.load_buffer(data, size)) return 0;
  for (pugi::xml_node e : doc.child("rows").children()) {
    const int n = post_file::PostNumber(e.name());
    if (n < 0) continue;
    FUZZ_CHECK(n <= post_file::kLastPost && std::string(e.name()) == "Post_" + std::to_string(n), e.name());
    std::string why;
    const auto post = post_file::ReadPost(e, &why);
    if (!post) {
      FUZZ_CHECK(!why.empty(), e.name());
      continue;
    }
    int id = 0;
    const std::string text = e.attribute("Id").value();
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), id);
    FUZZ_CHECK(ec == std::errc() && end == text.data() + text.size() && id == post->id, text);
  }
  return 0;
}
