#include "platform/device_language.h"

#include <SDL.h>

namespace eng {

std::string LanguageNameForLocale(const std::string& lang, const std::string& country) {
  if (lang == "en") return "English";
  if (lang == "ko") return "Korean";
  if (lang == "ja") return "Japanese";
  if (lang == "es") return "Spanish";
  if (lang == "it") return "Italian";
  if (lang == "de") return "German";
  if (lang == "fr") return "French";
  if (lang == "pt") return "Portuguese";
  if (lang == "ru") return "Russian";
  if (lang == "fi") return "Finnish";
  if (lang == "cs") return "Czech";
  if (lang == "zh")
    return (country == "TW" || country == "HK" || country == "MO") ? "ChineseTraditional" : "ChineseSimplified";
  return lang.empty() ? "Unknown" : lang;
}

std::string DeviceLanguageName() {
  SDL_Locale* locales = SDL_GetPreferredLocales();
  if (!locales) return "English";
  std::string name = "English";
  if (locales[0].language)
    name = LanguageNameForLocale(locales[0].language, locales[0].country ? locales[0].country : "");
  SDL_free(locales);
  return name;
}

}  // namespace eng
