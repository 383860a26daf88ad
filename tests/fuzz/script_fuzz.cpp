// The headless script reader. Property: every line that is neither blank nor a comment
// either runs (an action with a known verb at a time from 0 on) or is named with its line
// number, never both and never neither.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <map>
#include <sstream>
#include <string>

#include "fuzz/fuzz_check.h"
#include "platform/backends/headless/script.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  std::vector<eng::ScriptError> errors;
  const auto actions = eng::ParseScript(text, &errors);
  std::map<int, int> seen;  // line -> how many times it was accounted for
  for (const auto& a : actions) {
    ++seen[a.line];
    FUZZ_CHECK(std::isfinite(a.time) && a.time >= 0, a.text);
    FUZZ_CHECK(!a.verb.empty(), a.text);
  }
  for (const auto& e : errors) {
    ++seen[e.line];
    FUZZ_CHECK(!e.why.empty(), e.text);
  }
  std::istringstream in(text);
  std::string line;
  int n = 0;
  while (std::getline(in, line)) {
    ++n;
    if (!line.empty() && line.back() == '\r') line.pop_back();  // one line end of a CRLF file
    const size_t first = line.find_first_not_of(" \t");
    const bool skipped = first == std::string::npos || line[first] == '#';
    const int count = seen.count(n) ? seen[n] : 0;
    FUZZ_CHECK(count == (skipped ? 0 : 1), "line " + std::to_string(n) + ": " + line);
  }
  return 0;
}
