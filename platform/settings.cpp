/*
 * Keeps settings as a flat map from dotted keys to texts, whatever type they had in the TOML file.
 * LoadFile reads the file and hands it to LoadText, which parses it and lets Flatten fill values_;
 * SetFromText writes single entries into the same map. Nothing clears the map in between, so
 * whichever source is applied last wins for a key.
 */
#include "platform/settings.h"

#include <toml++/toml.h>

#include <algorithm>
#include <sstream>

#include "platform/regular_file.h"

namespace eng {
namespace {
// Each value by its own type: toml++'s converting reads (value<int64_t>() of a float) are
// undefined for a float beyond the integer range, such as 2.2e24.
std::string ScalarText(const toml::node& v, bool* ok) {
  *ok = true;
  if (auto* s = v.as_string()) return s->get();
  if (auto* i = v.as_integer()) return std::to_string(i->get());
  if (auto* b = v.as_boolean()) return b->get() ? "true" : "false";
  if (auto* d = v.as_floating_point()) {
    // The stream's default of six significant digits applies: 0.5 gives "0.5", 2.0 gives "2" and
    // 1234567.0 gives "1.23457e+06".
    std::ostringstream os;
    os << d->get();
    return os.str();
  }
  *ok = false;
  return {};
}

// Tables are walked recursively, so rate_url under [store] is stored as "store.rate_url". A value
// ScalarText does not handle, such as a date, is skipped.
void Flatten(const toml::table& t, const std::string& prefix, std::map<std::string, std::string>& out) {
  for (auto&& [k, v] : t) {
    const std::string key = prefix.empty() ? std::string(k.str()) : prefix + "." + std::string(k.str());
    bool ok = false;
    if (auto* sub = v.as_table()) {
      Flatten(*sub, key, out);
    } else if (auto* arr = v.as_array()) {
      // A list of texts and whole numbers, comma-separated.
      std::string joined;
      for (auto&& e : *arr) {
        if (!joined.empty()) joined += ",";
        if (e.is_string() || e.is_integer()) joined += ScalarText(e, &ok);
      }
      out[key] = joined;
    } else if (std::string text = ScalarText(v, &ok); ok) {
      out[key] = text;
    }
  }
}
}  // namespace

bool Settings::LoadFile(const std::string& path, std::string* error) {
  std::string text, why;
  if (!ReadRegularFile(path, &text, &why)) {
    if (error) *error = "Cannot read the settings file " + path + ": " + why;
    return false;
  }
  return LoadText(text, path, error);
}

bool Settings::LoadText(std::string_view text, const std::string& name, std::string* error) {
  try {
    // The whole text is parsed before values_ is touched, so a syntax error leaves the earlier
    // settings as they were.
    toml::table t = toml::parse(text, name);
    Flatten(t, "", values_);
    return true;
  } catch (const toml::parse_error& e) {
    if (error) {
      std::ostringstream os;
      os << "Cannot read the settings file " << name << ": " << e.description();
      if (e.source().begin.line) os << " (line " << e.source().begin.line << ")";
      *error = os.str();
    }
    return false;
  }
}

bool Settings::SetFromText(const std::string& a) {
  // Only the first '=' splits: "a=b=c" sets a to "b=c", and "a=" stores an empty text. A missing
  // '=' or an empty key is refused.
  const size_t eq = a.find('=');
  if (eq == std::string::npos || eq == 0) return false;
  values_[a.substr(0, eq)] = a.substr(eq + 1);
  return true;
}

std::string Settings::Get(const std::string& key, const std::string& def) const {
  auto it = values_.find(key);
  return it == values_.end() ? def : it->second;
}

std::vector<std::string> Settings::GetList(const std::string& key) const {
  // An empty text gives an empty list. "a,,b" gives three items, the middle one empty, while a
  // trailing comma adds none; spaces are kept.
  std::vector<std::string> out;
  std::string v = Get(key), item;
  std::istringstream in(v);
  while (std::getline(in, item, ',')) out.push_back(item);
  return out;
}

const std::vector<std::string>& Settings::KnownKeys() {
  static const std::vector<std::string> keys = {
      "backup.base_url",       "backup.secret",          "post.url",
      "contact.address",       "store.publisher_android", "store.publisher_ios",
      "store.rate_url",        "ads.app_id",             "ads.rewarded_unit_id",
      "games.server_url",      "games.leaderboard_highest_level", "games.leaderboard_conquest"};
  return keys;
}

}  // namespace eng

namespace eng {

bool Settings::IsKnown(const std::string& key) {
  const auto& keys = KnownKeys();
  return std::find(keys.begin(), keys.end(), key) != keys.end();
}

// Unknown keys are stored like the others and merely listed here, in the map's sorted order.
std::vector<std::string> Settings::UnknownKeys() const {
  std::vector<std::string> unknown;
  for (const auto& [key, value] : values_)
    if (!IsKnown(key)) unknown.push_back(key);
  return unknown;
}

}  // namespace eng
