#pragma once
#include <string>
namespace eng {
// The platform's name for the device language: English, Korean, Japanese, Spanish, Italian,
// German, French, Portuguese, ChineseTraditional, ChineseSimplified, Russian, Finnish, Czech,
// or the language code itself for anything else.
std::string DeviceLanguageName();
std::string LanguageNameForLocale(const std::string& language, const std::string& country);
// The current world's device language (World::deviceLanguage): the platform's, or the one the
// front end was told to use.
const std::string& DeviceLanguage();
}  // namespace eng
