/*
 * Answers the engine's questions about folders and languages with fixed paths and the locale list
 * that SDL reports.
 */
#include "platform/backends/web/web_system_info.h"

#include <SDL.h>

#include <memory>

#include "platform/system_info.h"

namespace eng {
namespace {

class WebSystemInfo : public SystemInfo {
 public:
  std::string PrefFolder(std::string*) const override { return "/save/"; }
  std::string BaseFolder() const override { return "/game/"; }
  std::vector<Locale> PreferredLocales() const override {
    std::vector<Locale> out;
    SDL_Locale* locales = SDL_GetPreferredLocales();  // the browser's navigator.languages
    if (!locales) return out;
    // An entry with a null language ends the list. A null country becomes an empty string, since a
    // std::string cannot be built from null.
    for (SDL_Locale* l = locales; l->language; ++l) out.push_back({l->language, l->country ? l->country : ""});
    SDL_free(locales);
    return out;
  }
};

}  // namespace

void InstallWebSystemInfo() { InstallSystemInfo(std::make_unique<WebSystemInfo>()); }

}  // namespace eng
