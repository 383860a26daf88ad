#pragma once
// A self-contained SVG chart of one or more simulator runs: the gold and the income a second
// on log scales against game hours, one colour a run, rebirths marked.
#include <string>
#include <vector>

#include "sim/run_table.h"

namespace sim {

// hours: the time axis; 0 takes the longest run's.
std::string RenderChart(const std::vector<Run>& runs, double hours = 0);

}  // namespace sim
