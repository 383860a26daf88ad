#pragma once
#include <string>
// The text of language id "TRANS_" + id in the language loaded at start.
std::string Text(int id);
