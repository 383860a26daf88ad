// The economy simulator as a designer meets it: the same seed and strategy give the same
// table, rebirths and unlocks are rows of their own, a purchase script buys what it names,
// a bad option or script is refused with its reason, and the chart draws every run.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/pref_store.h"
#include "sim/purchase_script.h"
#include "sim/run_table.h"
#include "sim/svg_chart.h"
#include "sim/wide_gold.h"
#include "support/temp_folder.h"

namespace {

namespace fs = std::filesystem;

// Drives the simulator as a separate process. Tests put stores and scripts into folder_, start the
// binary with Run, then look at the tables it wrote through Read or Rows. Run changes into that
// folder first, so the arguments can name files without a path.
class SimulatorTest : public ::testing::Test {
 protected:
  std::string Path(const std::string& name) const { return folder_.Path(name); }
  std::string Read(const std::string& name) const {
    std::ifstream in(Path(name), std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
  }
  // The shell merges stderr into stdout, so out receives error messages too. The result is the
  // program's exit status, or -1 when a signal ended it, which matches neither the 0 nor the 2 the
  // tests expect.
  int Run(const std::string& args, std::string* out = nullptr) const {
    const std::string cmd = "cd " + folder_.path() + " && " + IDLEMINE_SIM_BINARY + " " + args + " 2>&1";
    FILE* f = popen(cmd.c_str(), "r");
    std::string text;
    char buf[4096];
    size_t n;
    while ((n = fread(buf, 1, sizeof buf, f)) > 0) text.append(buf, n);
    if (out) *out = text;
    // The loop has read to the end of the output by now. Closing the pipe earlier could stop a
    // program that is still writing and so change its status.
    const int st = pclose(f);
    return WIFEXITED(st) ? WEXITSTATUS(st) : -1;
  }
  // A store past its first launch with the given values (the rest read as a new game's).
  void MakeStore(const std::string& name, const std::vector<std::pair<std::string, std::string>>& texts) const {
    std::string error;
    // The store is closed when this function returns, before Run starts a program that opens the
    // same file.
    auto store = eng::OpenSqliteStore(Path(name), &error);
    ASSERT_TRUE(store) << error;
    store->SetString("Install", "1");
    for (const auto& [key, value] : texts) store->SetString(key, value);
  }
  std::vector<sim::Row> Rows(const std::string& csv) const {
    sim::Run run;
    std::string error;
    // A table that cannot be parsed is recorded as a failure but does not stop the test; the rows
    // read so far are still returned.
    EXPECT_TRUE(sim::ReadRunCsv(Read(csv), &run, &error)) << error;
    return run.rows;
  }
  imtest::TempFolder folder_{"idlemine_sim"};
};

TEST_F(SimulatorTest, SameSeedAndStrategyGiveTheSameTableFromAFirstLaunch) {
  for (const char* strategy : {"cheapest", "best"}) {
    const std::string args = std::string("--hours 0.25 --seed 5 --strategy ") + strategy;
    ASSERT_EQ(Run(args + " --csv a.csv"), 0);
    ASSERT_EQ(Run(args + " --csv b.csv"), 0);
    EXPECT_EQ(Read("a.csv"), Read("b.csv")) << strategy;
    const std::vector<sim::Row> rows = Rows("a.csv");
    int minutes = 0;
    // Rows for events are mixed in with the minute rows, so they are left out of the count: 0.25
    // hours must give 15 minutes.
    for (const sim::Row& r : rows) minutes += r.event ? 0 : 1;
    EXPECT_EQ(minutes, 15) << strategy;  // the intro is played through, then the game
    ASSERT_FALSE(rows.empty());
    EXPECT_GT(rows.back().level, 10) << strategy << ": the strategy bought nothing";
    EXPECT_GT(rows.back().income, 0) << strategy;
  }
  // After the loop a.csv holds the table of the last strategy. The 23 characters end just inside
  // the fifth column's name.
  EXPECT_EQ(Read("a.csv").substr(0, 23), "row,minute,gold,level,i");
}

TEST_F(SimulatorTest, RebirthsAndUnlocksAreRowsOfTheirOwn) {
  // At level 600 the first rebirth is due at once; the holdings bought after it are unlocks.
  MakeStore("late.sqlite3", {{"MyLevelLong", "600"}, {"MyGold", "900000000"}});
  ASSERT_EQ(Run("--hours 0.1 --rebirth --from late.sqlite3 --csv r.csv"), 0);
  std::vector<std::string> events;
  for (const sim::Row& r : Rows("r.csv"))
    if (r.event) events.push_back(r.what + "@" + std::to_string(r.rebirths));
  ASSERT_FALSE(events.empty());
  // The number after @ is the row's own rebirth count, so the 1 shows that a rebirth's row already
  // includes that rebirth.
  EXPECT_EQ(events[0], "rebirth@1");
  const std::vector<sim::Row> rows = Rows("r.csv");
  EXPECT_EQ(rows.back().rebirths, 1);
  EXPECT_LT(rows.back().level, 600) << "the rebirth reset the level";
  // Without --rebirth the same store never rebirths.
  ASSERT_EQ(Run("--hours 0.05 --from late.sqlite3 --csv n.csv"), 0);
  for (const sim::Row& r : Rows("n.csv")) EXPECT_NE(r.what, "rebirth");
}

TEST_F(SimulatorTest, AScriptBuysWhatItNamesInOrder) {
  MakeStore("rich.sqlite3", {{"MyGold", "1000000000"}});
  // The temporary stream closes at the end of the statement, so the script is complete on disk
  // before Run reads it. The third field is how many to buy, one when it is left out.
  std::ofstream(Path("buy.txt")) << "# opening\n0 Building0 3\n0.5 Kingdom0\n";
  ASSERT_EQ(Run("--hours 0.05 --strategy script --script buy.txt --from rich.sqlite3 --csv s.csv"), 0);
  std::vector<std::string> unlocks;
  for (const sim::Row& r : Rows("s.csv"))
    if (r.event) unlocks.push_back(r.what);
  // Three purchases of Building0 make a single unlock row, as only the first one opens it. The
  // purchase count below still takes them all: 3 + 1 = 4.
  EXPECT_EQ(unlocks, (std::vector<std::string>{"unlock Building0", "unlock Kingdom0"}));
  EXPECT_EQ(Rows("s.csv").back().purchases, 4);
}

TEST_F(SimulatorTest, BadOptionsAndScriptsAreRefusedWithTheirReason) {
  std::ofstream(Path("bad.txt")) << "0 Building0\nsoon UnitCount\n";
  std::ofstream(Path("unknown.txt")) << "1 Building9\n";
  std::ofstream(Path("notcsv.csv")) << "hello\n";
  const std::pair<const char*, const char*> cases[] = {
      {"--strategy greedy", "cheapest, best or script"},
      {"--strategy script", "needs --script"},
      {"--strategy script --script bad.txt", "line 2 (\"soon UnitCount\")"},
      {"--strategy script --script unknown.txt", "no purchase is called Building9"},
      {"--hours -3", "--hours takes"},
      {"--compare notcsv.csv", "not a simulator table"},
      {"--now yesterday", "--now takes"},
  };
  for (const auto& [args, says] : cases) {
    std::string out;
    // Status 2 marks a refusal, distinct from the 0 of a finished run and the -1 that Run gives
    // for a crash.
    EXPECT_EQ(Run(args, &out), 2) << args;
    EXPECT_NE(out.find(says), std::string::npos) << args << ": " << out;
  }
}

TEST(SimulatorTable, GoldBeyondSixtyFourBitsIsWrittenInFullAndReadBack) {
  // The second argument counts units of 10^15. It fits a signed 64-bit integer by itself, but the
  // total, about 9 x 10^33, does not.
  const sim::WideGold big = sim::PurseTotal(123, 9'000'000'000'000'000'000);
  EXPECT_EQ(sim::Decimal(big), "9" + std::string(30, '0') + "123");  // 9 x 10^18 x 10^15 + 123
  sim::Row r;
  r.gold = big;
  r.minute = 7;
  sim::Run run;
  std::string error;
  ASSERT_TRUE(sim::ReadRunCsv(sim::CsvHeader() + sim::CsvLine(r), &run, &error)) << error;
  EXPECT_TRUE(run.rows[0].gold == big);
  // The gold column holds 12x: trailing characters must make the read fail instead of passing as
  // 12.
  EXPECT_FALSE(sim::ReadRunCsv(sim::CsvHeader() + "minute,1,12x,1,0,0,0,0,0,0,0,0,0,0,\n", &run, &error));
}

TEST(SimulatorChart, EveryRunIsDrawnAndEveryRebirthMarked) {
  // The angle brackets in the name check that the chart escapes text for SVG.
  sim::Run a{"cheapest <x>", {}}, b{"best", {}};
  for (int m = 1; m <= 60; ++m) {
    sim::Row r;
    r.minute = m;
    r.gold = static_cast<sim::WideGold>(m) * 1000;
    r.income = m * 10.0;
    a.rows.push_back(r);
    b.rows.push_back(r);
  }
  sim::Row rebirth;
  // This row is appended after minute 60 although it belongs to minute 30, and it must not add a
  // curve of its own.
  rebirth.event = true, rebirth.minute = 30, rebirth.what = "rebirth";
  b.rows.push_back(rebirth);
  const std::string svg = sim::RenderChart({a, b});
  size_t lines = 0, dashed = 0;
  // Stepping one past the match lets the next search find the following one instead of the same
  // one again.
  for (size_t at = 0; (at = svg.find("<polyline", at)) != std::string::npos; ++at) ++lines;
  for (size_t at = 0; (at = svg.find("stroke-dasharray", at)) != std::string::npos; ++at) ++dashed;
  EXPECT_EQ(lines, 4u);   // two runs, two plots
  EXPECT_EQ(dashed, 2u);  // the one rebirth, on both plots
  EXPECT_NE(svg.find("the first 1 game hours"), std::string::npos);
  EXPECT_NE(svg.find(">cheapest &lt;x&gt;<"), std::string::npos);
}

}  // namespace
