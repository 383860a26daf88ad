// idlemine-sim: the economy simulator. It plays the real game (the same scenes and rules,
// headless, in memory) with a buying strategy and writes a table and a chart of the run.
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>

#include "platform/heap_tuning.h"
#include "platform/log.h"
#include "platform/pref_store.h"
#include "platform/wall_clock.h"
#include "platform/world.h"
#include "shell/scene_registry.h"
#include "sim/purchase_script.h"
#include "sim/sim_options.h"
#include "sim/simulation.h"
#include "sim/svg_chart.h"

namespace {

// Exit code for bad options, input that cannot be read and output that cannot be written; a
// finished run and the help text return 0.
constexpr int kRefused = 2;

int Refuse(const std::string& why) {
  std::fprintf(stderr, "idlemine-sim: %s\n", why.c_str());
  return kRefused;
}

// Reads in binary so the bytes arrive unchanged. On failure the caller's text is left untouched.
bool ReadFile(const std::string& path, std::string* text) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::stringstream ss;
  ss << in.rdbuf();
  *text = ss.str();
  return true;
}

// Returns null with the reason in error. Any strategy name other than the two built-in ones is
// treated as a script, and only then is scriptPath read.
std::unique_ptr<sim::Strategy> MakeStrategy(const sim::SimOptions& o, std::string* error) {
  if (o.strategy == "best") return sim::MakeBestIncomePerGold();
  if (o.strategy == "cheapest") return sim::MakeCheapestFirst();
  std::string text;
  if (!ReadFile(o.scriptPath, &text)) return *error = "cannot read the purchase script " + o.scriptPath, nullptr;
  std::vector<sim::PurchaseStep> steps;
  if (!sim::ParsePurchaseScript(text, &steps, error)) return nullptr;
  return sim::MakeScripted(std::move(steps));
}

// Appends after the runs already in the list, so this run stays at index 0. It stops at the first
// file that fails.
bool LoadCompared(const sim::SimOptions& o, std::vector<sim::Run>* runs, std::string* error) {
  for (const std::string& given : o.compare) {
    // FILE=LABEL names the run on the chart; the file's name without ".csv" otherwise.
    const size_t eq = given.find('=');
    // Without '=' find gives npos and substr takes the whole text. "old.csv=Before" reads old.csv
    // with the label Before, and "out/old.csv" gets the label old. The first '=' splits, so a path
    // cannot contain one.
    const std::string path = given.substr(0, eq);
    std::string text;
    sim::Run run;
    run.label = eq != std::string::npos ? given.substr(eq + 1) : std::filesystem::path(path).stem().string();
    if (!ReadFile(path, &text)) return *error = "cannot read " + path, false;
    if (!sim::ReadRunCsv(text, &run, error)) return *error = path + ": " + *error, false;
    runs->push_back(std::move(run));
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  eng::KeepFreedMemory();
  std::string error;
  auto parsed = sim::ParseSimOptions(argc, argv, &error);
  if (!parsed) {
    std::fprintf(stderr, "idlemine-sim: %s\n%s", error.c_str(), sim::SimUsage());
    return kRefused;
  }
  const sim::SimOptions& o = *parsed;
  if (o.help) return std::printf("%s", sim::SimUsage()), 0;
  auto strategy = MakeStrategy(o, &error);
  if (!strategy) return Refuse(error);
  std::vector<sim::Run> runs(1);
  runs[0].label = o.label;
  if (!LoadCompared(o, &runs, &error)) return Refuse(error);
  // The start time is checked before the CSV is opened, because opening empties an existing file.
  const auto start = eng::ParseLocalTime(o.now);
  if (!start) return Refuse("--now takes \"YYYY-MM-DD HH:MM:SS\", not \"" + o.now + "\"");
  std::ofstream csv;
  if (!o.csvPath.empty()) {
    csv.open(o.csvPath, std::ios::binary);
    if (!csv) return Refuse("cannot write " + o.csvPath);
    csv << sim::CsvHeader();
  }
  // The game's diagnostic lines would drown the terminal and the progress bar.
  eng::SetLogToStderr(false);

  auto store = o.fromPath.empty() ? eng::OpenSqliteStore(":memory:", &error) : eng::OpenMemoryStoreFrom(o.fromPath, &error);
  if (!store) return Refuse(error);
  eng::World world(std::move(store), o.seed);
  world.deviceLanguage = "English";
  // The game's calendar runs on simulated time: the start plus the world's elapsed seconds, cut to
  // whole ones, so 90.7 s in reads start + 90. Time away and dates therefore do not depend on how
  // fast the host runs.
  world.SetWallClock([&world, t = *start] { return t + static_cast<int64_t>(world.time()); });
  shell::RegisterGameScenes(world);
  world.LoadSceneNow(shell::kStartupScene);

  sim::Simulation simulation(world, *strategy, {o.hours, o.tapsPerSecond, o.rebirths});
  sim::ProgressBar bar(stderr, static_cast<double>(simulation.Frames()));
  const auto t0 = std::chrono::steady_clock::now();
  // Play fills runs[0] for the chart and summary, while the callback writes the same rows to disk
  // as they come. Event rows are not flushed on their own; they go out with the next ordinary row.
  simulation.Play(runs[0], &bar, [&](const sim::Row& r) {
    if (!csv.is_open()) return;
    csv << sim::CsvLine(r);
    if (!r.event) csv.flush();  // a long run stopped part way keeps its rows
  });
  bar.Finish();
  const double real = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
  // A stream stays failed after a bad write, so this one test also catches errors from earlier
  // rows.
  if (csv.is_open() && !csv.flush()) return Refuse("cannot write " + o.csvPath);
  // A run without rows gives a default row, so the summary can still be printed.
  const sim::Row last = runs[0].rows.empty() ? sim::Row{} : runs[0].rows.back();  // before the chart takes it
  if (!o.chartPath.empty()) {
    std::ofstream chart(o.chartPath, std::ios::binary);
    // Runs without rows are left out of the chart. The others are moved, not copied, and runs is
    // not read again.
    std::vector<sim::Run> drawn;
    for (sim::Run& r : runs)
      if (!r.rows.empty()) drawn.push_back(std::move(r));
    chart << sim::RenderChart(drawn, o.chartHours);
    if (!chart) return Refuse("cannot write " + o.chartPath);
  }
  // Speed is game seconds over real seconds: 24 hours in 10 s is 86400 / 10 = 8640x. A measured
  // time of 0 prints 0 instead of dividing.
  std::printf("idlemine-sim: %.1f game hours in %.2f s real time (%.0fx), %s: level %lld, gold %s, %d rebirths, %lld purchases\n",
              o.hours, real, real > 0 ? o.hours * 3600 / real : 0.0, o.label.c_str(), static_cast<long long>(last.level),
              sim::Decimal(last.gold).c_str(), last.rebirths, static_cast<long long>(last.purchases));
  return 0;
}
