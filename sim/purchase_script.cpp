/*
 * Turns script text into purchase steps line by line and stops at the first line it refuses. Steps
 * are appended as they are read, so those before a bad line stay in the caller's vector. Names are
 * checked here because the scripted strategy skips a step that is not on offer, which would hide a
 * misspelling.
 */
#include "sim/purchase_script.h"

#include <sstream>

namespace sim {
namespace {

bool KnownName(const std::string& n) {
  static const char* const kFixed[] = {"UnitCount",     "UnitSpeed",  "UnitDigGold",    "UnitDigTime",
                                       "UnitCriRate",   "SkillCooltime", "HomeLevel",   "FeverCharge",
                                       "BuffEarnGoldUp", "BuffLvupGoldDown", "Rebirth"};
  for (const char* f : kFixed)
    if (n == f) return true;
  // One digit from 0 to `last` must follow the stem: "Building6" passes, "Building7" and
  // "Building10" do not.
  auto indexed = [&](const std::string& stem, char last) {
    return n.size() == stem.size() + 1 && n.compare(0, stem.size(), stem) == 0 && n.back() >= '0' && n.back() <= last;
  };
  return indexed("Building", '6') || indexed("Kingdom", '6') || indexed("Conquest", '4');
}

}  // namespace

bool ParsePurchaseScript(const std::string& text, std::vector<PurchaseStep>* steps, std::string* error) {
  std::istringstream in(text);
  std::string raw;
  for (int line = 1; std::getline(in, raw); ++line) {
    std::istringstream words(raw);
    PurchaseStep s;
    s.line = line;
    std::string minute;
    if (!(words >> minute) || minute[0] == '#') continue;
    std::string rest;
    auto fail = [&](const std::string& why) {
      *error = "purchase script line " + std::to_string(line) + " (\"" + raw + "\"): " + why;
      return false;
    };
    try {
      size_t used = 0;
      s.minute = std::stod(minute, &used);
      // stod stops at the first character it cannot use: "5x" uses 1 of 2 characters and is
      // refused.
      if (used != minute.size() || s.minute < 0) return fail("the minute is not a number of 0 or more");
    } catch (...) {
      return fail("the minute is not a number of 0 or more");
    }
    if (!(words >> s.name)) return fail("no purchase named");
    if (!KnownName(s.name)) return fail("no purchase is called " + s.name);
    // With nothing after the name the read fails before it touches the count, which stays 1.
    if (words >> s.count) {
      if (s.count < 1 || s.count > 100000) return fail("the count is not from 1 to 100000");
    } else if (!words.eof()) {
      return fail("the count is not a whole number");
    }
    if (words >> rest) return fail("unexpected " + rest);
    steps->push_back(s);
  }
  return true;
}

}  // namespace sim
