#pragma once
// How the game reads the post file's elements, as plain functions on pugixml: the mailbox
// builds its entries with them, and the reference server's operator console checks every
// post it writes with them, so the console cannot write a post the game would skip.
#include <optional>
#include <string>
#include <string_view>

namespace pugi {
class xml_node;
}

namespace post_file {

inline constexpr int kLastPost = 999;

struct Post {
  int id = 0, kind = 0, reward = 0;
  std::string name, info, userId;
};

// n of an element's name "Post_" n, with n from 0 to kLastPost and no leading zeros; -1 else.
int PostNumber(std::string_view elementName);
// The post of an element, or none with *why set when an attribute is missing or not a whole
// 32-bit number.
std::optional<Post> ReadPost(const pugi::xml_node& e, std::string* why);
// The rule the download applies to the whole text: the first "?xml" at its second character.
bool LooksLikePostFile(std::string_view text);
// Kinds 11 to 13 are shown only to the player whose UserId the post names.
inline bool Personal(int kind) { return kind == 11 || kind == 12 || kind == 13; }

}  // namespace post_file
