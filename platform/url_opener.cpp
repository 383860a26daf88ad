/*
 * Forwards OpenUrl to one process-wide opener. The base class, which only logs, serves until a
 * backend installs its own, and installing null brings it back, so the pointer is never null.
 */
#include "platform/url_opener.h"

#include "platform/log.h"

#if defined(__APPLE__)
#include <TargetConditionals.h>
#endif

namespace eng {

bool UrlOpener::Open(const std::string& url) const {
  Log("open URL: " + url);
  return true;
}

namespace {
std::unique_ptr<UrlOpener>& Installed() {
  // Created on first use, so it exists whichever call comes first.
  static std::unique_ptr<UrlOpener> opener = std::make_unique<UrlOpener>();
  return opener;
}
}  // namespace

bool OpenUrl(const std::string& url) { return Installed()->Open(url); }

void InstallUrlOpener(std::unique_ptr<UrlOpener> opener) {
  Installed() = opener ? std::move(opener) : std::make_unique<UrlOpener>();
}

PlatformKind CurrentPlatform() {
#if defined(__ANDROID__)
  return PlatformKind::Android;
#elif defined(__APPLE__) && TARGET_OS_IPHONE
  return PlatformKind::Ios;
#else
  return PlatformKind::Desktop;
#endif
}

}  // namespace eng
