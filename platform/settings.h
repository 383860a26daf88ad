#pragma once
// Everything the game calls a setting: one TOML file, single keys overridden by --set.
// Keys are dotted paths ("backup.base_url"). No secret has a built-in value.
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

class Settings {
 public:
  // Reads a TOML file (a regular file only: a folder, a device or a FIFO is refused); on
  // failure returns false with a message naming the file.
  bool LoadFile(const std::string& path, std::string* error);
  // The same for a text already read; name is the file's for messages.
  bool LoadText(std::string_view text, const std::string& name, std::string* error);
  // "KEY=VALUE"; returns false when the text has no '='.
  bool SetFromText(const std::string& assignment);
  void Set(const std::string& key, const std::string& value) { values_[key] = value; }
  std::string Get(const std::string& key, const std::string& def = "") const;
  std::vector<std::string> GetList(const std::string& key) const;  // comma-separated
  bool Has(const std::string& key) const { return values_.count(key) > 0; }
  static const std::vector<std::string>& KnownKeys();
  static bool IsKnown(const std::string& key);
  // Keys held that no part of the game reads (a typing error in the file or a --set).
  std::vector<std::string> UnknownKeys() const;

 private:
  std::map<std::string, std::string> values_;
};

// The current world's settings.
Settings& CurrentSettings();

}  // namespace eng
