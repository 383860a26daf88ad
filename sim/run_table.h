#pragma once
// The simulator's table: one row a game minute, and one row for each rebirth and each first
// purchase of a holding (an unlock), written as CSV and read back to chart earlier runs.
//
// Columns: row ("minute" or "event"), minute (game minutes), gold (plain decimal digits, the
// whole purse), level, income_per_s (gold a second over the last minute, measured),
// income_heroes (the walking units' trips, their per-second pass, fever and skill: the
// measured income less the other sources), income_over_limit, income_buildings,
// income_kingdoms (from the game's formulas, averaged over the minute), income_taps,
// conquest_score, rubies, purchases (made so far), rebirths (done so far), event ("rebirth" or
// "unlock NAME" on event rows).
#include <string>
#include <vector>

#include "sim/wide_gold.h"

namespace sim {

struct Row {
  bool event = false;
  double minute = 0;
  WideGold gold = 0;
  int64_t level = 0;
  double income = 0, heroes = 0, overLimit = 0, buildings = 0, kingdoms = 0, taps = 0;
  int64_t conquestScore = 0, rubies = 0, purchases = 0;
  int rebirths = 0;
  std::string what;  // event rows: "rebirth" or "unlock Building3"
};

struct Run {
  std::string label;
  std::vector<Row> rows;
};

std::string CsvHeader();
std::string CsvLine(const Row& r);
// Reads a table written by CsvLine (its header first); false with *error otherwise.
bool ReadRunCsv(const std::string& text, Run* run, std::string* error);

}  // namespace sim
