/*
 * Turns script text into actions that are checked and converted before the first frame runs.
 * ParseScript cuts a line into time, verb and rest, looks the verb up in the table, and lets
 * CheckArgs count the words and fill the numeric fields. A line goes either into the result or,
 * with its reason, into the errors. The runner can therefore index args without checking their
 * number, and can take actions from the front because they are sorted by time.
 */
#include "platform/backends/headless/script.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <map>
#include <sstream>

#include "platform/float_text.h"

namespace eng {
namespace {

// Inclusive bounds on the number of words; a max of SIZE_MAX means no upper limit.
struct Arity {
  size_t min, max;
};

// Words after each verb; input keeps the rest of its line as the text.
const std::map<std::string, Arity>& Verbs() {
  static const std::map<std::string, Arity> v = {
      {"tap", {2, 2}},   {"down", {2, 2}},  {"up", {0, 0}},  {"drag", {4, 4}}, {"wheel", {3, 3}},         {"input", {2, SIZE_MAX}},
      {"click", {1, 1}}, {"message", {2, 3}}, {"key", {1, 1}},      {"focus", {1, 1}},
      {"clock", {1, 1}}, {"screenshot", {1, 1}}, {"dump", {1, 1}}, {"quit", {0, 0}}};
  return v;
}

bool WholeDouble(const std::string& s, double* out) { return ParseWholeDouble(s, out); }

bool Coordinate(const std::string& s, float* out) {
  double d = 0;
  // The range is tested on the double, before narrowing, and *out is left alone on failure. Both
  // 1e6 and -1e6 are still accepted.
  if (!WholeDouble(s, &d) || !std::isfinite(d) || std::abs(d) > 1e6) return false;
  *out = static_cast<float>(d);
  return true;
}

// An int if the word is one, else a finite float, else the text itself.
bool MessageArg(const std::string& s, Arg* out, std::string* why) {
  char* end = nullptr;
  // strtoll sets errno on overflow but does not clear it on success, so an old ERANGE would
  // otherwise reject a good number.
  errno = 0;
  const long long iv = std::strtoll(s.c_str(), &end, 10);
  // The whole word must be consumed: 12 becomes an int, 12.5 stops at the point and goes on to the
  // float attempt, and 12a ends up as text. A whole number too large for an int, such as
  // 3000000000, is an error and does not quietly become a float.
  if (end && *end == '\0' && end != s.c_str()) {
    if (errno == ERANGE || iv < INT_MIN || iv > INT_MAX)
      return *why = "the argument " + s + " is outside the int range", false;
    *out = static_cast<int>(iv);
    return true;
  }
  const float fv = std::strtof(s.c_str(), &end);
  if (end && *end == '\0' && end != s.c_str()) {
    // strtof also reads inf and nan, and turns 1e99 into infinity; these are refused here and do
    // not fall through to text.
    if (!std::isfinite(fv)) return *why = "the argument " + s + " is not a finite number", false;
    *out = fv;
    return true;
  }
  *out = s;
  return true;
}

// Whole seconds with a sign, at most kMaxClockJump either way.
bool ClockJump(const std::string& s, int64_t* out) {
  const char* b = s.data();
  const char* e = b + s.size();
  // from_chars takes a minus sign but no plus, so the plus of +3600 is stepped over first.
  if (b != e && *b == '+') ++b;
  auto [ptr, ec] = std::from_chars(b, e, *out);
  // The range comes last because from_chars writes *out only on success. The test of ptr refuses
  // trailing characters, as in 60s, and ec catches numbers too long for 64 bits.
  return ec == std::errc() && ptr == e && b != e && *out >= -kMaxClockJump && *out <= kMaxClockJump;
}

// Checks and converts the arguments of a verb; empty text when they are good.
std::string CheckArgs(ScriptAction& a) {
  // at() throws for an unknown verb, so the caller must have found the verb in the table first.
  const Arity arity = Verbs().at(a.verb);
  const size_t n = a.args.size();
  if (n < arity.min || n > arity.max) {
    const std::string count = arity.min == arity.max ? std::to_string(arity.min)
                              : arity.max == SIZE_MAX ? "at least " + std::to_string(arity.min)
                                                      : std::to_string(arity.min) + " or " + std::to_string(arity.max);
    return "\"" + a.verb + "\" takes " + count + (arity.max == 1 && arity.min == 1 ? " argument" : " arguments") +
           ", not " + std::to_string(n);
  }
  if (a.verb == "tap" || a.verb == "down") {
    if (!Coordinate(a.args[0], &a.x) || !Coordinate(a.args[1], &a.y))
      return "\"" + a.verb + "\" takes two numbers X Y";
  } else if (a.verb == "drag") {
    if (!Coordinate(a.args[0], &a.x) || !Coordinate(a.args[1], &a.y) || !Coordinate(a.args[2], &a.x2) ||
        !Coordinate(a.args[3], &a.y2))
      return "\"drag\" takes four numbers X1 Y1 X2 Y2";
  } else if (a.verb == "wheel") {
    if (!Coordinate(a.args[0], &a.x) || !Coordinate(a.args[1], &a.y) || !Coordinate(a.args[2], &a.y2))
      return "\"wheel\" takes three numbers X Y DY";
  } else if (a.verb == "message" && n == 3) {
    // With only two words the argument is optional and a.arg keeps its default value.
    std::string why;
    if (!MessageArg(a.args[2], &a.arg, &why)) return why;
  } else if (a.verb == "key") {
    if (a.args[0] != "back" && a.args[0] != "left" && a.args[0] != "right") return "the keys are back, left and right";
  } else if (a.verb == "focus") {
    if (a.args[0] != "lost" && a.args[0] != "gained") return "focus takes lost or gained";
  } else if (a.verb == "clock") {
    if (!ClockJump(a.args[0], &a.jump))
      return "clock takes +S, whole seconds up to " + std::to_string(kMaxClockJump) + " either way";
  }
  return "";
}

}  // namespace

std::string DescribeScriptLine(const std::string& script, int line, const std::string& text,
                               const std::string& why) {
  return script + ":" + std::to_string(line) + ": \"" + text + "\": " + why;
}

std::vector<ScriptAction> ParseScript(const std::string& text, std::vector<ScriptError>* errors) {
  std::vector<ScriptAction> out;
  std::istringstream in(text);
  std::string line;
  int n = 0;
  while (std::getline(in, line)) {
    ++n;
    // getline leaves the carriage return of a file with CRLF line ends, which would otherwise
    // become part of the last word.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    const size_t first = line.find_first_not_of(" \t");
    if (first == std::string::npos || line[first] == '#') continue;
    ScriptAction a;
    a.line = n;
    a.text = line.substr(first, line.find_last_not_of(" \t") + 1 - first);
    std::istringstream words(line.substr(first));
    std::string timeText;
    words >> timeText >> a.verb;
    std::string why;
    // Infinity and NaN are refused too: NaN has no place in an order, and the sort below needs
    // one.
    if (!WholeDouble(timeText, &a.time) || !std::isfinite(a.time) || a.time < 0) {
      why = "the time \"" + timeText + "\" is not a number of seconds from 0 on";
    } else if (!Verbs().count(a.verb)) {
      why = a.verb.empty() ? "no verb after the time" : "unknown verb \"" + a.verb + "\"";
    } else {
      std::getline(words, a.rest);
      // Only the single separating space goes; further spaces stay in rest, because the input verb
      // takes its text from there and not from the split words.
      if (!a.rest.empty() && a.rest[0] == ' ') a.rest.erase(0, 1);
      std::istringstream restWords(a.rest);
      for (std::string w; restWords >> w;) a.args.push_back(w);
      why = CheckArgs(a);
    }
    // Without an errors list a bad line is dropped silently.
    if (why.empty()) out.push_back(std::move(a));
    else if (errors) errors->push_back({n, a.text, why});
  }
  // Stable, so lines with the same time act in the order they were written, such as a down
  // followed by an up.
  std::stable_sort(out.begin(), out.end(), [](auto& x, auto& y) { return x.time < y.time; });
  return out;
}

}  // namespace eng
