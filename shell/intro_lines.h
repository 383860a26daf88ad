#pragma once
#include <string>
#include <vector>

namespace shell {
// The seven lines of the first-run dialogue in the language of that name (the language
// table's names); any other name gets the English lines. Lines 3 and 7 are two pieces on
// two lines.
const std::vector<std::string>& IntroLines(const std::string& language);
}  // namespace shell
