#include "platform/system_info.h"

namespace eng {

std::string SystemInfo::PrefFolder(std::string* why) const {
  if (why) *why = "no system backend installed";
  return {};
}

// Assets are found through the build's own asset folder first; no second place is known.
std::string SystemInfo::BaseFolder() const { return {}; }

std::vector<Locale> SystemInfo::PreferredLocales() const { return {}; }

namespace {
std::unique_ptr<SystemInfo>& Installed() {
  static std::unique_ptr<SystemInfo> info = std::make_unique<SystemInfo>();
  return info;
}
}  // namespace

const SystemInfo& System() { return *Installed(); }

void InstallSystemInfo(std::unique_ptr<SystemInfo> info) {
  Installed() = info ? std::move(info) : std::make_unique<SystemInfo>();
}

}  // namespace eng
