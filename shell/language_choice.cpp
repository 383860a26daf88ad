/*
 * Holds one constant table of languages and hands it out whole as a span, or a single note from it
 * by language name.
 */
#include "shell/language_choice.h"

namespace shell {
namespace {

// English must stay first, because LanguageNote falls back to entry 0. The options panel lays its
// buttons out in this order.
constexpr LanguageChoice kLanguages[] = {
    {"en", "English", "English", "The new language applies at the next start."},
    {"kr", "Korean", "한국어", "언어는 다음 실행 때 바뀝니다."},
    {"jp", "Japanese", "日本語", "言語は次回の起動時に切り替わります。"},
    {"es", "Spanish", "Español", "El idioma cambiará en el próximo inicio."},
    {"it", "Italian", "Italiano", "La lingua cambierà al prossimo avvio."},
    {"de", "German", "Deutsch", "Die Sprache wechselt beim nächsten Start."},
    {"fr", "French", "Français", "La langue changera au prochain démarrage."},
    {"pt", "Portuguese", "Português", "O idioma mudará no próximo início."},
    {"ch", "ChineseTraditional", "繁體中文", "語言將在下次啟動時變更。"},
    {"ru", "Russian", "Русский", "Язык сменится при следующем запуске."},
    {"fi", "Finnish", "Suomi", "Kieli vaihtuu seuraavalla käynnistyskerralla."},
    {"cz", "Czech", "Čeština", "Jazyk se změní při příštím spuštění."},
};

}  // namespace

std::span<const LanguageChoice> LanguageChoices() { return kLanguages; }

const char* LanguageNote(std::string_view languageName) {
  // The match is exact and goes by name, not by code: "German" finds the German note, "de" gets
  // the English one.
  for (const LanguageChoice& l : kLanguages)
    if (languageName == l.name) return l.note;
  return kLanguages[0].note;
}

}  // namespace shell
