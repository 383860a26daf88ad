#include "persistence/post_file.h"

#include <charconv>
#include <map>
#include <pugixml.hpp>
#include <string_view>

#include "platform/log.h"

namespace {

constexpr int kLastPost = 999;

// n of a post element's name "Post_" n, with n from 0 to 999 and no leading zeros; -1 else.
int PostNumber(const char* name) {
  const std::string_view s(name);
  if (s.rfind("Post_", 0) != 0) return -1;
  const std::string_view digits = s.substr(5);
  if (digits.empty() || digits.size() > 3 || (digits.size() > 1 && digits[0] == '0')) return -1;
  for (char c : digits)
    if (c < '0' || c > '9') return -1;  // from_chars alone would take "-0" for 0
  int n = 0;
  auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), n);
  if (ec != std::errc() || end != digits.data() + digits.size()) return -1;
  return n <= kLastPost ? n : -1;
}

bool IntAttribute(const pugi::xml_node& e, const char* name, int* out) {
  const pugi::xml_attribute a = e.attribute(name);
  if (!a) return false;
  const std::string_view v = a.value();
  auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), *out);
  return !v.empty() && ec == std::errc() && end == v.data() + v.size();
}

// The post of an element, or none (logged) when an attribute is missing or not a number.
std::optional<PostEntry> ReadPost(const pugi::xml_node& e, int number) {
  PostEntry p;
  p.number = number;
  const bool numbers = IntAttribute(e, "Id", &p.id) && IntAttribute(e, "Kind", &p.kind) &&
                       IntAttribute(e, "Reward", &p.reward);
  if (!numbers || !e.attribute("Name") || !e.attribute("Info") || !e.attribute("UserId")) {
    eng::Log(std::string("Post file: ") + e.name() +
             " is skipped: it needs Id, Kind and Reward as whole numbers, and Name, Info and UserId");
    return std::nullopt;
  }
  p.name = e.attribute("Name").value();
  p.info = e.attribute("Info").value();
  p.userId = e.attribute("UserId").value();
  return p;
}

}  // namespace

PostFile ReadPostFile(const std::string& text) {
  PostFile file;
  pugi::xml_document doc;
  if (pugi::xml_parse_result parsed = doc.load_buffer(text.data(), text.size()); !parsed) {
    file.why = parsed.description();
    return file;
  }
  file.readable = true;
  std::map<int, std::vector<pugi::xml_node>> byNumber;
  for (pugi::xml_node e : doc.child("rows").children())
    if (int n = PostNumber(e.name()); n >= 0) byNumber[n].push_back(e);
  for (const auto& [n, elements] : byNumber)
    for (const pugi::xml_node& e : elements)
      if (std::optional<PostEntry> post = ReadPost(e, n)) file.posts.push_back(std::move(*post));
  for (const pugi::xpath_node& v : doc.select_nodes("/rows/Version"))
    if (pugi::xml_attribute a = v.node().attribute("Version")) file.version = a.value();
  return file;
}
