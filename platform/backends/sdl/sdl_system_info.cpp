/*
 * Answers the engine's questions about folders and locales from SDL, copying each result into
 * standard types and freeing SDL's memory; a failed call gives an empty path or list.
 */
#include "platform/backends/sdl/sdl_system_info.h"

#include <SDL.h>

#include "platform/system_info.h"

namespace eng {
namespace {

class SdlSystemInfo : public SystemInfo {
 public:
  std::string PrefFolder(std::string* why) const override {
    // SDL_GetPrefPath needs no SDL_Init; it creates the folder if needed.
    char* folder = SDL_GetPrefPath("idlemine", "idlemine");
    if (!folder) {
      if (why) *why = SDL_GetError();
      return {};
    }
    std::string path(folder);
    SDL_free(folder);
    return path;
  }

  std::string BaseFolder() const override {
    char* base = SDL_GetBasePath();
    if (!base) return {};
    std::string path(base);
    SDL_free(base);
    return path;
  }

  std::vector<Locale> PreferredLocales() const override {
    std::vector<Locale> out;
    SDL_Locale* locales = SDL_GetPreferredLocales();
    if (!locales) return out;
    // The array ends at an entry whose language is null. A null country becomes an empty string,
    // so English without a country gives {"en", ""}.
    for (SDL_Locale* l = locales; l->language; ++l) out.push_back({l->language, l->country ? l->country : ""});
    // One call frees the array and its strings together.
    SDL_free(locales);
    return out;
  }
};

}  // namespace

void InstallSdlSystemInfo() { InstallSystemInfo(std::make_unique<SdlSystemInfo>()); }

void QuitSdl() { SDL_Quit(); }

}  // namespace eng
