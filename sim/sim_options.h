#pragma once
// The simulator's command line.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace sim {

struct SimOptions {
  double hours = 1;
  std::string strategy = "cheapest";  // cheapest | best | script
  std::string scriptPath;             // the purchase script of "script"
  bool rebirths = false;              // rebirth at the first level that allows it
  double tapsPerSecond = 0;
  uint64_t seed = 1;
  std::string csvPath, chartPath, label;
  std::string fromPath;  // start from a copy of this store file instead of a first launch
  std::string now = "2026-01-01 12:00:00";
  std::vector<std::string> compare;  // earlier tables drawn on the same chart (FILE or FILE=LABEL)
  double chartHours = 0;             // the chart's time axis; 0: the longest run
  bool help = false;
};

std::optional<SimOptions> ParseSimOptions(int argc, char** argv, std::string* error);
const char* SimUsage();

}  // namespace sim
