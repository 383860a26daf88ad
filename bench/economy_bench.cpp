// Cost of the economy's hot paths next to trivial baselines from the same run:
// purse arithmetic and level-up prices against a plain int64 add, the gold
// label against std::to_string. Ratios are printed after the usual table.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "core/curves.h"
#include "core/gold_purse.h"

namespace {

constexpr int64_t C = GoldPurse::kCutNumber;

// Amounts cycling through the three branches of the carry and borrow.
std::vector<int64_t> Amounts() {
  // There must be exactly eight entries: the loops pick one with i++ & 7, so index 8 wraps to 0. A
  // shorter list would be read past its end, and a ninth entry would never be used.
  return {7, 123'456, C - 3, C / 2, 2 * C + 11, 5 * C - 1, 999, 40 * C + 123};
}

// Walks the amounts just as the purse benchmarks do, so the lookup cost is in both sides of the
// ratio.
void BM_BaselineInt64Add(benchmark::State& state) {
  std::vector<int64_t> amounts = Amounts();
  int64_t sum = 0;
  size_t i = 0;
  for (auto _ : state) {
    sum += amounts[i++ & 7];
    benchmark::DoNotOptimize(sum);
  }
}
BENCHMARK(BM_BaselineInt64Add);

void BM_BaselineToString(benchmark::State& state) {
  // Counting up gives each conversion a new number while the text stays 16 digits long.
  int64_t value = 1'234'567'890'123'456;
  for (auto _ : state) {
    std::string text = std::to_string(value++);
    benchmark::DoNotOptimize(text);
  }
}
BENCHMARK(BM_BaselineToString);

// The purse is kept across iterations, so each add starts from the sum left by the one before.
void BM_BigNumberAdd(benchmark::State& state) {
  std::vector<int64_t> amounts = Amounts();
  GoldPurse purse;
  size_t i = 0;
  for (auto _ : state) {
    purse.BigNumberAdd(amounts[i++ & 7]);
    benchmark::DoNotOptimize(purse);
  }
}
BENCHMARK(BM_BigNumberAdd);

void BM_BigNumberSubtract(benchmark::State& state) {
  std::vector<int64_t> amounts = Amounts();
  GoldPurse purse;
  purse._myGoldB = GoldPurse::kLimitGold;  // never runs dry within a run
  size_t i = 0;
  for (auto _ : state) {
    purse.BigNumberSubtract(amounts[i++ & 7]);
    benchmark::DoNotOptimize(purse);
  }
}
BENCHMARK(BM_BigNumberSubtract);

// The purse is set once and not refilled; only the amount asked for changes between calls.
void BM_CanGoldSpend(benchmark::State& state) {
  std::vector<int64_t> amounts = Amounts();
  GoldPurse purse;
  purse._myGoldB = 5;
  purse._myGold = C / 3;
  size_t i = 0;
  for (auto _ : state) {
    bool can = purse.CanGoldSpend(amounts[i++ & 7]);
    benchmark::DoNotOptimize(can);
  }
}
BENCHMARK(BM_CanGoldSpend);

void BM_GoldText(benchmark::State& state) {
  GoldPurse purse;
  purse._myGoldB = state.range(0);
  purse._myGold = 567'890'123'456'789;
  for (auto _ : state) {
    std::string text = purse.GoldText();
    benchmark::DoNotOptimize(text);
    // Flips the lowest bit, so the amount alternates between ...789 and ...788: the input changes,
    // but its length does not.
    purse._myGold ^= 1;
  }
}
BENCHMARK(BM_GoldText)->Arg(0)->Arg(1234);

void BM_LevelupGoldCount(benchmark::State& state) {
  Curves curves;
  curves._allBuffLvupGoldDown = 0.316f;
  curves._addLevelCount = static_cast<int32_t>(state.range(0));
  int32_t lv = 1;
  for (auto _ : state) {
    int64_t price = curves.LevelupGoldCount(lv);
    benchmark::DoNotOptimize(price);
    // Visits levels 1, 38, 75 and so on, and starts again at 1 once kStateMaxLevel is reached or
    // passed, so one run mixes low and high levels.
    lv = lv >= Curves::kStateMaxLevel ? 1 : lv + 37;
  }
}
BENCHMARK(BM_LevelupGoldCount)->Arg(1)->Arg(10);

// Prints each benchmark's time as a multiple of its baseline's.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  // Keeps each time for Finalize, then lets the base class print its usual table. Times come in
  // each benchmark's own unit, so the ratios hold only while all of them use the same one. A later
  // run of the same name replaces the earlier.
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) times_[run.benchmark_name()] = run.GetAdjustedRealTime();
    ConsoleReporter::ReportRuns(runs);
  }

  void Finalize() override {
    ConsoleReporter::Finalize();
    double add = Time("BM_BaselineInt64Add");
    double str = Time("BM_BaselineToString");
    std::printf("\nRatios to the baselines of this run:\n");
    for (const auto& [name, time] : times_) {
      // Compares the start of the name only, because names carry their argument, as in
      // BM_GoldText/1234.
      if (name.rfind("BM_Baseline", 0) == 0) continue;
      bool text = name.rfind("BM_GoldText", 0) == 0;
      double base = text ? str : add;
      // Time gives 0 for a baseline that a filter left out; its ratios are then skipped instead of
      // dividing by zero.
      if (base <= 0) continue;
      std::printf("  %-28s %8.2f x %s\n", name.c_str(), time / base,
                  text ? "std::to_string" : "int64 add");
    }
  }

 private:
  double Time(const std::string& name) const {
    auto it = times_.find(name);
    return it == times_.end() ? 0.0 : it->second;
  }

  std::map<std::string, double> times_;
};

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  // Initialize has already removed the flags it knows from argv, so anything left over is a
  // mistake.
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}
