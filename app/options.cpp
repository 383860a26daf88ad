/*
 * Turns the command line into an AppOptions and holds the help text. The launcher and the game
 * both parse the same arguments with it, so they agree on what is refused. The scan runs left to
 * right and stops at the first bad argument, leaving a message in *error to which the callers add
 * the program name and the usage. Paths, --set texts and the --now date pass through unchecked for
 * the game's main to judge.
 */
#include "app/options.h"

#include <cmath>
#include <cstdlib>

namespace {
// More than three years of game time: longer runs are a typing error.
constexpr double kMaxSeconds = 1e8;
}  // namespace

// The defaults are written out by hand, so a change to AppOptions::seconds, for one, must be
// repeated in this text.
const char* UsageText() {
  return R"(Usage: idlemine [options]
  --headless            run without a window or sound, driven by a script
  --seconds N           headless: game seconds to run (default 10)
  --script FILE         headless: actions, one per line: TIME VERB ARGS
  --prefs PATH          the save store file (default: the per-user preference folder);
                        :memory: keeps the store in memory
  --from FILE           with --prefs :memory:, start from a copy of this store file
  --settings FILE       the TOML settings file
  --set KEY=VALUE       override one setting (may be repeated)
  --seed S              seed of the random generator (default: from the starting clock)
  --now "YYYY-MM-DD HH:MM:SS"  the starting wall clock (local time); in a window the
                        clock then runs on from it
  --language NAME       the device language: English, Korean, Japanese, Spanish, Italian,
                        German, French, Portuguese, ChineseTraditional, Russian, Finnish,
                        Czech (default: headless English, in a window the system's)
  --screenshot FILE     headless: write a screenshot after the last frame
  --log FILE            append the diagnostic lines to FILE (default: idlemine.log
                        beside the store)
  --clipboard FILE      headless: the file that stands for the clipboard (default:
                        clipboard.txt beside the store)
  --cheats              show the developer panel (gold, rubies, levels) in the game
  --quit-on-scene NAME  window: quit once the first frame of the scene NAME (Main: the
                        main screen) is on the screen; for timing the start
  --help                this text
Script verbs: tap X Y | down X Y | up | drag X1 Y1 X2 Y2 | wheel X Y DY |
  input NAME TEXT | click NAME | message NAME MSG [ARG] | key back|left|right |
  focus lost|gained | clock +S | screenshot FILE.png | dump FILE | quit
Exit codes: 0 done; 1 headless: a script line, screenshot or dump failed (the run went on);
  2 refused to start (a bad option, setting, script file or store file)
)";
}

// error must not be null, since a refusal writes through it. A repeated option keeps its last
// value, except --set, which accumulates. --help does not end the scan: a bad option after it
// still refuses the run.
std::optional<AppOptions> ParseOptions(int argc, char** argv, std::string* error) {
  AppOptions o;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    // Moves i onto the value, so that the loop does not read it as an option. Whatever comes next
    // is taken, even with leading dashes: --script --headless names a script "--headless".
    auto value = [&](std::string* out) {
      if (i + 1 >= argc) {
        *error = a + " needs a value";
        return false;
      }
      *out = argv[++i];
      return true;
    };
    std::string v;
    if (a == "--headless") o.headless = true;
    else if (a == "--help" || a == "-h") o.help = true;
    else if (a == "--cheats") o.cheats = true;
    else if (a == "--seconds") {
      if (!value(&v)) return std::nullopt;
      char* end = nullptr;
      o.seconds = std::strtod(v.c_str(), &end);
      // A nonzero *end means text was left over, as in "10s". isfinite is needed for "nan", which
      // strtod accepts and which would slip past both range comparisons.
      if (!end || *end || !std::isfinite(o.seconds) || o.seconds < 0 || o.seconds > kMaxSeconds) {
        *error = "--seconds takes a number of seconds from 0 to 100000000, not \"" + v + "\"";
        return std::nullopt;
      }
    } else if (a == "--script") {
      if (!value(&o.scriptPath)) return std::nullopt;
    } else if (a == "--prefs") {
      if (!value(&o.prefsPath)) return std::nullopt;
    } else if (a == "--from") {
      if (!value(&o.fromPath)) return std::nullopt;
    } else if (a == "--settings") {
      if (!value(&o.settingsPath)) return std::nullopt;
    } else if (a == "--set") {
      if (!value(&v)) return std::nullopt;
      o.sets.push_back(v);
    } else if (a == "--seed") {
      if (!value(&v)) return std::nullopt;
      char* end = nullptr;
      // The base is fixed at 10, so "010" is ten, and "0x10" stops at the x and is refused.
      o.seed = std::strtoull(v.c_str(), &end, 10);
      if (!end || *end) {
        *error = "--seed takes a whole number, not \"" + v + "\"";
        return std::nullopt;
      }
      // Tells --seed 0 from no --seed, where the game seeds from the starting clock.
      o.seedGiven = true;
    } else if (a == "--now") {
      if (!value(&o.now)) return std::nullopt;
    } else if (a == "--language") {
      if (!value(&o.language)) return std::nullopt;
    } else if (a == "--screenshot") {
      if (!value(&o.screenshot)) return std::nullopt;
    } else if (a == "--clipboard") {
      if (!value(&o.clipboardPath)) return std::nullopt;
    } else if (a == "--log") {
      if (!value(&o.logFile)) return std::nullopt;
    } else if (a == "--quit-on-scene") {
      if (!value(&o.quitOnScene)) return std::nullopt;
    } else {
      *error = "unknown option " + a;
      return std::nullopt;
    }
  }
  // Checked after the loop, so that --from may stand before --prefs. Without a memory store the
  // game would ignore fromPath silently.
  if (!o.fromPath.empty() && o.prefsPath != ":memory:") {
    *error = "--from works only with --prefs :memory:";
    return std::nullopt;
  }
  return o;
}
