#pragma once
// The post file as the mailbox reads it: the posts of the elements "Post_0" to "Post_999"
// under "rows", by number and each number's elements in document order, and the version it
// names. An element without its six attributes, or with Id, Kind or Reward that is not a
// whole number, is skipped (logged).
#include <optional>
#include <string>
#include <vector>

struct PostEntry {
  int number = 0;  // n of the element's name "Post_" n
  int id = 0, kind = 0, reward = 0;
  std::string name, info, userId;
};

struct PostFile {
  bool readable = false;  // false: not an XML document (why says so)
  std::string why;
  std::vector<PostEntry> posts;
  std::optional<std::string> version;  // the last "/rows/Version" element's Version
};

PostFile ReadPostFile(const std::string& text);
