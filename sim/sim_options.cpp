/*
 * Reads the arguments in one pass into SimOptions, most options taking the argument after them as
 * their value. Rules between options are checked after the loop, so their order on the command
 * line does not matter. The first problem ends the parse with nullopt and a message in *error.
 * Paths and the starting clock are only stored, not opened or checked.
 */
#include "sim/sim_options.h"

#include <cstdlib>

namespace sim {
namespace {

bool Number(const std::string& text, double lo, double hi, double* out) {
  char* end = nullptr;
  const double v = std::strtod(text.c_str(), &end);
  // The whole text must be a number: "2h" leaves `end` on the h and fails. The range test is
  // negated as a whole so that NaN, which compares false, is refused too.
  if (text.empty() || *end != '\0' || !(v >= lo && v <= hi)) return false;
  *out = v;
  return true;
}

}  // namespace

// The defaults and limits are typed out here, so a change to SimOptions or to a range below needs
// the same change in this text.
const char* SimUsage() {
  return "idlemine-sim [options]: plays the real game headless with a buying strategy\n"
         "  --hours H             game hours to play (default 1; up to 10000)\n"
         "  --strategy S          cheapest | best | script (default cheapest)\n"
         "  --script FILE         the purchases of --strategy script, a line each: MINUTE NAME [COUNT]\n"
         "  --rebirth             rebirth at the first level that allows it\n"
         "  --taps N              taps a second on the field (default 0: a purely idle player)\n"
         "  --seed N              seed of the random generator (default 1)\n"
         "  --csv FILE            the table: one row a game minute, and a row per rebirth and unlock\n"
         "  --chart FILE.svg      a chart of the gold and the income against time\n"
         "  --compare FILE.csv[=LABEL]  also draw an earlier table on the chart (repeatable)\n"
         "  --chart-hours H       the chart shows the first H game hours (default: all of the longest run)\n"
         "  --label NAME          this run's name on the chart (default: the strategy)\n"
         "  --from FILE           start from a copy of this store instead of a first launch\n"
         "  --now \"YYYY-MM-DD HH:MM:SS\"   starting wall clock (default 2026-01-01 12:00:00)\n"
         "  --help\n";
}

std::optional<SimOptions> ParseSimOptions(int argc, char** argv, std::string* error) {
  SimOptions o;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    // Moves i past the value so that the loop does not take it for an option. Any text will do:
    // "--label --help" names the run "--help".
    auto value = [&](std::string* out) {
      if (i + 1 >= argc) return *error = a + " needs a value", false;
      *out = argv[++i];
      return true;
    };
    std::string v;
    double d = 0;
    // Parsing goes on after this, so a bad option beside --help still gives an error.
    if (a == "--help") {
      o.help = true;
    } else if (a == "--rebirth") {
      o.rebirths = true;
    } else if (a == "--hours") {
      // A missing value ends in the same message as a bad one, which replaces what value() wrote.
      if (!value(&v) || !Number(v, 0, 10000, &o.hours)) return *error = "--hours takes 0 to 10000", std::nullopt;
    } else if (a == "--taps") {
      if (!value(&v) || !Number(v, 0, 30, &o.tapsPerSecond)) return *error = "--taps takes 0 to 30", std::nullopt;
    } else if (a == "--seed") {
      // Up to 1e15 a double holds whole numbers exactly, so no seed is rounded. 1.5 becomes 1 in
      // the cast, differs and is refused.
      if (!value(&v) || !Number(v, 0, 1e15, &d) || d != static_cast<double>(static_cast<uint64_t>(d)))
        return *error = "--seed takes a whole number", std::nullopt;
      o.seed = static_cast<uint64_t>(d);
    } else if (a == "--strategy") {
      if (!value(&o.strategy)) return std::nullopt;
      if (o.strategy != "cheapest" && o.strategy != "best" && o.strategy != "script")
        return *error = "--strategy takes cheapest, best or script", std::nullopt;
    } else if (a == "--script") {
      if (!value(&o.scriptPath)) return std::nullopt;
    } else if (a == "--csv") {
      if (!value(&o.csvPath)) return std::nullopt;
    } else if (a == "--chart") {
      if (!value(&o.chartPath)) return std::nullopt;
    } else if (a == "--compare") {
      if (!value(&v)) return std::nullopt;
      o.compare.push_back(v);
    } else if (a == "--chart-hours") {
      // 0 is refused because chartHours uses it to mean the longest run.
      if (!value(&v) || !Number(v, 0.01, 10000, &o.chartHours)) return *error = "--chart-hours takes 0.01 to 10000", std::nullopt;
    } else if (a == "--label") {
      if (!value(&o.label)) return std::nullopt;
    } else if (a == "--from") {
      if (!value(&o.fromPath)) return std::nullopt;
    } else if (a == "--now") {
      if (!value(&o.now)) return std::nullopt;
    } else {
      return *error = "unknown option " + a, std::nullopt;
    }
  }
  if (o.strategy == "script" && o.scriptPath.empty()) return *error = "--strategy script needs --script FILE", std::nullopt;
  if (o.strategy != "script" && !o.scriptPath.empty()) return *error = "--script goes with --strategy script", std::nullopt;
  // Needs the final strategy and flag: "best" with --rebirth gives "best + rebirths".
  if (o.label.empty()) o.label = o.strategy + (o.rebirths ? " + rebirths" : "");
  return o;
}

}  // namespace sim
