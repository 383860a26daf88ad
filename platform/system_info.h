#pragma once
// What the engine asks of the operating system: where the save goes, where the program sits,
// which languages the player prefers. The window library answers in its backend; without it
// the default answers from the build alone, so the engine itself needs no such library.
#include <memory>
#include <string>
#include <vector>

namespace eng {

struct Locale {
  std::string language;  // "en", "zh", ...
  std::string country;   // "US", "TW", ... or empty
};

class SystemInfo {
 public:
  virtual ~SystemInfo() = default;
  // The per-user folder for the save, ending in a separator and created if needed; empty
  // when there is none, with the reason in *why.
  virtual std::string PrefFolder(std::string* why) const;
  // The folder the program runs from, ending in a separator; empty when unknown.
  virtual std::string BaseFolder() const;
  // The device's preferred locales, most preferred first.
  virtual std::vector<Locale> PreferredLocales() const;
};

// The installed answers (the default until a backend installs its own).
const SystemInfo& System();
void InstallSystemInfo(std::unique_ptr<SystemInfo> info);

}  // namespace eng
