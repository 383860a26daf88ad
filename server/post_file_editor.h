#pragma once
// The operator console's hands on the post file: it lists the posts as the game reads them,
// and adds, changes or removes one. Every change is checked the way the game reads the file
// (the same reader), so the console never writes a post the game would skip or misread; the
// file is replaced whole (a temporary file renamed over it), so the game never downloads a
// half-written one.
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "persistence/post_file.h"

namespace backup {

// One element under the root that names a post ("Post_" n).
struct PostEntry {
  int position = 0;  // among the root's elements, for editing this one
  int number = 0;    // n of "Post_" n
  std::optional<post_file::Post> post;  // none: the game skips this element
  std::string problem;                  // why it is skipped
};

struct PostListing {
  bool exists = false;
  std::string error;    // the file cannot be read or is not a post file
  std::vector<PostEntry> entries;
  std::string version;  // of the last Version element; "" when there is none
};

// What the form sends, as typed.
struct PostForm {
  std::string number, id, kind, reward, name, info, userId;
};

class PostFileEditor {
 public:
  explicit PostFileEditor(std::string path) : path_(std::move(path)) {}
  const std::string& path() const { return path_; }

  PostListing Read() const;
  // position < 0 adds a post; otherwise replaces the post at that position, whose Id must
  // still be expectedId (another change in between is refused rather than overwritten).
  bool Save(const PostForm& form, int position, const std::string& expectedId, std::string* why);
  bool Remove(int position, const std::string& expectedId, std::string* why);

  // The checks alone: the post the form describes, or none with *why.
  static std::optional<post_file::Post> Check(const PostForm& form, int* number, std::string* why);

 private:
  mutable std::mutex mutex_;
  std::string path_;
};

}  // namespace backup
