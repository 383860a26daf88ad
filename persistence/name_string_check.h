#pragma once
// The rule for save ids and passwords: at least two characters, each an ASCII letter, a
// digit or "_". Texts that pass go into addresses unescaped.
#include <string_view>

bool NameStringCheck(std::string_view text);
