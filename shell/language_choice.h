#pragma once
// The twelve languages the options panel offers, with the note that a choice applies at
// the next start written in each of them.
#include <span>
#include <string_view>

namespace shell {

struct LanguageChoice {
  const char* code;    // what ChangeLanguage takes
  const char* name;    // what the store and the language table call it
  const char* native;  // how the button shows it
  const char* note;    // "applies at the next start", in that language
};

std::span<const LanguageChoice> LanguageChoices();
// The note in the named language; English for a name outside the twelve.
const char* LanguageNote(std::string_view languageName);

}  // namespace shell
