/*
 * Turns the names and attributes of a post file's elements into numbers and a Post, and takes a
 * text as a number only when from_chars reads it to its end. The functions share no state, so each
 * can be called alone.
 */
#include "persistence/post_file.h"

#include <charconv>
#include <pugixml.hpp>

namespace post_file {
namespace {

bool IntAttribute(const pugi::xml_node& e, const char* name, int* out) {
  const pugi::xml_attribute a = e.attribute(name);
  if (!a) return false;
  // "12x" ends too early and a value beyond 32 bits sets ec, so both are refused. A minus sign
  // passes; a plus sign or a leading space does not.
  const std::string_view v = a.value();
  auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), *out);
  return !v.empty() && ec == std::errc() && end == v.data() + v.size();
}

}  // namespace

int PostNumber(std::string_view s) {
  if (s.rfind("Post_", 0) != 0) return -1;
  const std::string_view digits = s.substr(5);
  // With three digits at most the value cannot overflow: "Post_0" gives 0, while "Post_07" and
  // "Post_1000" give -1.
  if (digits.empty() || digits.size() > 3 || (digits.size() > 1 && digits[0] == '0')) return -1;
  for (char c : digits)
    if (c < '0' || c > '9') return -1;  // from_chars alone would take "-0" for 0
  int n = 0;
  auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), n);
  if (ec != std::errc() || end != digits.data() + digits.size()) return -1;
  return n <= kLastPost ? n : -1;
}

std::optional<Post> ReadPost(const pugi::xml_node& e, std::string* why) {
  Post p;
  const bool numbers = IntAttribute(e, "Id", &p.id) && IntAttribute(e, "Kind", &p.kind) &&
                       IntAttribute(e, "Reward", &p.reward);
  if (!numbers || !e.attribute("Name") || !e.attribute("Info") || !e.attribute("UserId")) {
    *why = "it needs Id, Kind and Reward as whole numbers, and Name, Info and UserId";
    return std::nullopt;
  }
  p.name = e.attribute("Name").value();
  p.info = e.attribute("Info").value();
  p.userId = e.attribute("UserId").value();
  return p;
}

bool LooksLikePostFile(std::string_view text) { return text.find("?xml") == 1; }

}  // namespace post_file
