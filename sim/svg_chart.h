#pragma once
// A self-contained SVG chart of one or more simulator runs: the gold and the income a second
// on log scales against game hours, one colour a run, rebirths marked.
#include <string>
#include <vector>

#include "sim/run_table.h"

namespace sim {

std::string RenderChart(const std::vector<Run>& runs, const std::string& title);

}  // namespace sim
