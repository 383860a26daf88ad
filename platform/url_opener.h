#pragma once
// Opening a link with the system (a mail link, a store page). The window backend installs
// the system's opener; without one (headless runs, tests) the link is only logged as
// "open URL: <url>", so that nothing leaves the machine and scripts can see what was asked.
#include <memory>
#include <string>

namespace eng {

class UrlOpener {
 public:
  virtual ~UrlOpener() = default;
  // Hands the link to the system; false (with a diagnostic line) when it could not.
  virtual bool Open(const std::string& url) const;
};

bool OpenUrl(const std::string& url);
void InstallUrlOpener(std::unique_ptr<UrlOpener> opener);

// What the build runs on, for the few things that differ between a desktop and a phone.
enum class PlatformKind { Desktop, Android, Ios };
PlatformKind CurrentPlatform();

}  // namespace eng
