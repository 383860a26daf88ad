/*
 * Splits request text into a map of fields and builds answer text in the same line format, one
 * line for each Add.
 */
#include "server/play_wire.h"

namespace backup {

std::optional<PlayFields> ParsePlayFields(const std::string& text) {
  PlayFields fields;
  size_t at = 0;
  while (at < text.size()) {
    size_t end = text.find('\n', at);
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(at, end - at);
    // For a last line with no line feed this is one past the size, which still ends the loop.
    at = end + 1;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty()) continue;
    for (unsigned char c : line) {
      if (c < 0x20 || c == 0x7f) return std::nullopt;
    }
    size_t eq = line.find('=');
    if (eq == std::string::npos || eq == 0) return std::nullopt;
    // Later "=" signs stay in the value: "a=b=c" gives key "a" and value "b=c".
    if (!fields.emplace(line.substr(0, eq), line.substr(eq + 1)).second) return std::nullopt;
  }
  return fields;
}

PlayAnswer& PlayAnswer::Add(const std::string& key, const std::string& value) {
  text_ += key;
  text_ += '=';
  text_ += value;
  text_ += '\n';
  return *this;
}

}  // namespace backup
