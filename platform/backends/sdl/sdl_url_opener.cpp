/*
 * Hands links to the system through SDL_OpenURL, logging each address before the attempt and SDL's
 * error if it fails.
 */
#include "platform/backends/sdl/sdl_url_opener.h"

#include <SDL.h>

#include <memory>
#include <string>

#include "platform/log.h"
#include "platform/url_opener.h"

namespace eng {
namespace {

class SdlUrlOpener : public UrlOpener {
 public:
  bool Open(const std::string& url) const override {
    Log("open URL: " + url);
    if (SDL_OpenURL(url.c_str()) != 0) {
      Log("open URL failed: " + std::string(SDL_GetError()));
      return false;
    }
    // True says only that the system took the request, not that a page was shown.
    return true;
  }
};

}  // namespace

void InstallSdlUrlOpener() { InstallUrlOpener(std::make_unique<SdlUrlOpener>()); }

}  // namespace eng
