/*
 * Maps the device's first preferred locale to a language name. The country matters only for
 * Chinese, where it picks the script.
 */
#include "platform/device_language.h"

#include "platform/system_info.h"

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
  // "zh" with "HK" gives ChineseTraditional; with "CN" or no country it gives ChineseSimplified.
  if (lang == "zh")
    return (country == "TW" || country == "HK" || country == "MO") ? "ChineseTraditional" : "ChineseSimplified";
  // A code not listed above comes back unchanged, so callers may receive "nl" rather than a name.
  return lang.empty() ? "Unknown" : lang;
}

std::string DeviceLanguageName() {
  const std::vector<Locale> locales = System().PreferredLocales();
  if (locales.empty()) return "English";
  return LanguageNameForLocale(locales[0].language, locales[0].country);
}

}  // namespace eng
