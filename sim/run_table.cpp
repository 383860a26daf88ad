/*
 * Writes the rows of a run as comma-separated text and reads them back. Cells are matched by
 * position, so the column string, the order in CsvLine and the indexes in ReadRunCsv must change
 * together. Nothing is quoted: an event text with a comma would make one cell too many. Rows read
 * before a bad line stay in the run.
 */
#include "sim/run_table.h"

#include <cstdio>
#include <iterator>
#include <sstream>

namespace sim {
namespace {

constexpr const char* kColumns =
    "row,minute,gold,level,income_per_s,income_heroes,income_over_limit,income_buildings,income_kingdoms,"
    "income_taps,conquest_score,rubies,purchases,rebirths,event";
constexpr size_t kColumnCount = 15;

// Drops the fraction by rounding and writes a negative value as 0, so rates read back are whole
// numbers.
std::string Whole(double v) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.0f", v < 0 ? 0.0 : v);
  return buf;
}

std::vector<std::string> Cells(const std::string& line) {
  std::vector<std::string> out;
  std::string cell;
  std::istringstream in(line);
  while (std::getline(in, cell, ',')) out.push_back(cell);
  // getline gives no cell after a final comma. A minute row ends in one, its event text being
  // empty, and still has to count 15 cells.
  if (!line.empty() && line.back() == ',') out.emplace_back();
  return out;
}

}  // namespace

std::string CsvHeader() { return std::string(kColumns) + "\n"; }

std::string CsvLine(const Row& r) {
  char minute[32];
  std::snprintf(minute, sizeof minute, r.event ? "%.2f" : "%.0f", r.minute);
  std::string s = r.event ? "event," : "minute,";
  s += minute;
  for (const std::string& cell :
       {Decimal(r.gold), std::to_string(r.level), Whole(r.income), Whole(r.heroes), Whole(r.overLimit),
        Whole(r.buildings), Whole(r.kingdoms), Whole(r.taps), std::to_string(r.conquestScore),
        std::to_string(r.rubies), std::to_string(r.purchases), std::to_string(r.rebirths), r.what})
    s += "," + cell;
  return s + "\n";
}

bool ReadRunCsv(const std::string& text, Run* run, std::string* error) {
  std::istringstream in(text);
  std::string line;
  if (!std::getline(in, line) || line != kColumns) return *error = "not a simulator table (its header differs)", false;
  for (int n = 2; std::getline(in, line); ++n) {
    if (line.empty()) continue;
    const std::vector<std::string> c = Cells(line);
    Row r;
    // The conversions throw on text without a number or out of range; a wrong shape throws too, so
    // they share one message.
    try {
      if (c.size() != kColumnCount || (c[0] != "minute" && c[0] != "event") || !ParseDecimal(c[2], &r.gold))
        throw std::invalid_argument("cells");
      r.event = c[0] == "event";
      r.minute = std::stod(c[1]);
      r.level = std::stoll(c[3]);
      double* rates[] = {&r.income, &r.heroes, &r.overLimit, &r.buildings, &r.kingdoms, &r.taps};
      for (size_t i = 0; i < std::size(rates); ++i) *rates[i] = std::stod(c[4 + i]);
      r.conquestScore = std::stoll(c[10]);
      r.rubies = std::stoll(c[11]);
      r.purchases = std::stoll(c[12]);
      r.rebirths = std::stoi(c[13]);
      r.what = c[14];
    } catch (...) {
      return *error = "line " + std::to_string(n) + " is not a row of the table", false;
    }
    run->rows.push_back(r);
  }
  return true;
}

}  // namespace sim
