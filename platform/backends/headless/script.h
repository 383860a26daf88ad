#pragma once
// Headless scripts: one action per line, "TIME VERB ARGS" with TIME in game seconds.
// Blank lines and lines starting with '#' are skipped.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/message.h"

namespace eng {

struct ScriptAction {
  double time = 0;
  std::string verb;
  std::vector<std::string> args;  // the words after the verb
  std::string rest;               // everything after the verb, as written
  std::string text;               // the whole line, for diagnostics
  int line = 0;
  float x = 0, y = 0;             // tap, down, drag (from), wheel
  float x2 = 0, y2 = 0;           // drag (to); y2 is the wheel's DY
  Arg arg;                        // message
  int64_t jump = 0;               // clock
};

// A line that cannot run, and why.
struct ScriptError {
  int line = 0;
  std::string text;
  std::string why;
};

// Parses a script; each bad line is reported in *errors and skipped.
std::vector<ScriptAction> ParseScript(const std::string& text, std::vector<ScriptError>* errors);

// How a diagnostic names a line: `script:LINE: "TEXT": WHY`.
std::string DescribeScriptLine(const std::string& script, int line, const std::string& text,
                               const std::string& why);

// The largest clock jump of one line: a hundred years.
inline constexpr int64_t kMaxClockJump = 100LL * 366 * 24 * 3600;

}  // namespace eng
