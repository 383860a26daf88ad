#pragma once
// The play services' messages both ways: "key=value" lines, one a line, split at the first
// "=". Values never hold a line end (the request is refused otherwise).
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace backup {

using PlayFields = std::map<std::string, std::string>;

// Null when a line has no "=", a key repeats or the text holds a control character other
// than the line ends.
std::optional<PlayFields> ParsePlayFields(const std::string& text);

// Lines in the order given; a key may repeat (the rows of a board).
class PlayAnswer {
 public:
  PlayAnswer& Add(const std::string& key, const std::string& value);
  PlayAnswer& Add(const std::string& key, long long value) { return Add(key, std::to_string(value)); }
  const std::string& text() const { return text_; }

 private:
  std::string text_;
};

}  // namespace backup
