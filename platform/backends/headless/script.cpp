#include "platform/backends/headless/script.h"

#include <algorithm>
#include <charconv>
#include <set>
#include <sstream>

namespace eng {
namespace {
const std::set<std::string>& Verbs() {
  static const std::set<std::string> v = {"tap",   "down",  "up",    "drag",       "wheel", "input", "click",
                                          "message", "key", "focus", "clock", "screenshot", "dump", "quit"};
  return v;
}
size_t ArgCount(const std::string& verb) {
  if (verb == "tap" || verb == "down") return 2;
  if (verb == "drag") return 4;
  if (verb == "wheel") return 3;
  if (verb == "input" || verb == "message") return 2;
  if (verb == "click" || verb == "key" || verb == "focus" || verb == "clock" || verb == "screenshot" ||
      verb == "dump")
    return 1;
  return 0;
}
}  // namespace

std::vector<ScriptAction> ParseScript(const std::string& text, std::vector<std::string>* errors) {
  std::vector<ScriptAction> out;
  std::istringstream in(text);
  std::string line;
  int n = 0;
  auto fail = [&](const std::string& why) {
    if (errors) errors->push_back("line " + std::to_string(n) + ": " + why);
  };
  while (std::getline(in, line)) {
    ++n;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    const size_t first = line.find_first_not_of(" \t");
    if (first == std::string::npos || line[first] == '#') continue;
    std::istringstream words(line.substr(first));
    std::string timeText;
    ScriptAction a;
    a.line = n;
    words >> timeText >> a.verb;
    const char* b = timeText.data();
    auto [ptr, ec] = std::from_chars(b, b + timeText.size(), a.time);
    if (ec != std::errc() || ptr != b + timeText.size() || a.time < 0) {
      fail("the time \"" + timeText + "\" is not a number of seconds");
      continue;
    }
    if (!Verbs().count(a.verb)) {
      fail("unknown verb \"" + a.verb + "\"");
      continue;
    }
    std::getline(words, a.rest);
    if (!a.rest.empty() && a.rest[0] == ' ') a.rest.erase(0, 1);
    std::istringstream restWords(a.rest);
    for (std::string w; restWords >> w;) a.args.push_back(w);
    if (a.args.size() < ArgCount(a.verb)) {
      fail("\"" + a.verb + "\" needs " + std::to_string(ArgCount(a.verb)) + " argument(s)");
      continue;
    }
    out.push_back(std::move(a));
  }
  std::stable_sort(out.begin(), out.end(), [](auto& x, auto& y) { return x.time < y.time; });
  return out;
}

}  // namespace eng
