#pragma once
// The game's own rule for save ids and passwords, applied again here because the
// server cannot trust any client to have applied it.
#include <string_view>

namespace backup {

// True when the text is longer than one character and every character is an ASCII
// letter, a digit or "_".
bool NameStringCheck(std::string_view text);

}  // namespace backup
