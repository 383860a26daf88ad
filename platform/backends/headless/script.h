#pragma once
// Headless scripts: one action per line, "TIME VERB ARGS" with TIME in game seconds.
// Blank lines and lines starting with '#' are skipped.
#include <string>
#include <vector>

namespace eng {

struct ScriptAction {
  double time = 0;
  std::string verb;
  std::vector<std::string> args;  // the words after the verb
  std::string rest;               // everything after the verb, as written
  int line = 0;
};

// Parses a script; a bad line is reported in *errors ("line N: ...") and skipped.
std::vector<ScriptAction> ParseScript(const std::string& text, std::vector<std::string>* errors);

}  // namespace eng
