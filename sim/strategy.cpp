/*
 * Chooses the simulated player's purchases from what the GameProbe offers. Spend uses up rubies
 * first, then buys with gold until the wanted purchase cannot be made; it then waits for that one
 * instead of taking another. ScriptedStrategy shares its place in the script between two methods:
 * Spend halts at a "Rebirth" step, and WantsRebirth moves past it.
 */
#include "sim/strategy.h"

#include <algorithm>

namespace sim {
namespace {

// Bounds the purchases of one game second, so that a run of cheap levels cannot stall a frame.
constexpr int kMaxPerSecond = 200;

// The result points into `options`, and is null if nothing there has a gold price. Of equal prices
// the earlier wins.
const Option* Cheapest(const std::vector<Option>& options) {
  const Option* best = nullptr;
  for (const Option& o : options)
    if (!o.rubies && o.price > 0 && (!best || o.price < best->price)) best = &o;
  return best;
}

const Option* MostIncomePerGold(const std::vector<Option>& options) {
  const Option* best = nullptr;
  double bestValue = 0;
  for (const Option& o : options) {
    if (o.rubies || o.price <= 0 || o.incomeGain <= 0) continue;
    // A gain of 5 for 100 gold (0.05) beats a gain of 8 for 200 (0.04).
    const double value = o.incomeGain / static_cast<double>(o.price);
    if (value > bestValue) best = &o, bestValue = value;
  }
  return best ? best : Cheapest(options);
}

class ChoosingStrategy : public Strategy {
 public:
  using Choose = const Option* (*)(const std::vector<Option>&);
  ChoosingStrategy(Choose choose, bool weighsGains) : choose_(choose), weighsGains_(weighsGains) {}
  int Spend(GameProbe& game, double) override {
    int bought = SpendRubies(game);
    for (int i = 0; i < kMaxPerSecond; ++i) {
      // `pick` points into the list from Options, which therefore has to outlive this call.
      const Option* pick = choose_(game.Options(weighsGains_));
      if (!pick || !game.Affordable(*pick) || !game.Buy(*pick)) break;
      ++bought;
    }
    return bought;
  }

 private:
  Choose choose_;
  bool weighsGains_;
};

class ScriptedStrategy : public Strategy {
 public:
  explicit ScriptedStrategy(std::vector<PurchaseStep> steps) : steps_(std::move(steps)) {}
  int Spend(GameProbe& game, double minute) override {
    int bought = SpendRubies(game);
    for (int i = 0; i < kMaxPerSecond && next_ < steps_.size(); ++i) {
      const PurchaseStep& s = steps_[next_];
      // A step that is not due holds back the ones after it, which keeps the script's order.
      if (s.minute > minute || s.name == "Rebirth") break;
      const std::vector<Option>& options = game.Options(false);
      auto it = std::find_if(options.begin(), options.end(), [&](const Option& o) { return s.name == o.name; });
      if (it == options.end()) {
        ++next_, done_ = 0;  // no longer on offer (at its maximum): the script moves on
        continue;
      }
      if (!game.Affordable(*it) || !game.Buy(*it)) break;
      ++bought;
      // done_ outlives the call, so a step with a count of 3 can be bought over several seconds.
      if (++done_ >= s.count) ++next_, done_ = 0;
    }
    return bought;
  }
  // The rebirth flag is ignored, as the script decides. Answering true uses up the step, so ask
  // only when a rebirth is to follow at once.
  bool WantsRebirth(GameProbe& game, bool) override {
    if (next_ >= steps_.size() || steps_[next_].name != "Rebirth" || !game.CanRebirth()) return false;
    ++next_;
    return true;
  }

 private:
  std::vector<PurchaseStep> steps_;
  size_t next_ = 0;
  int done_ = 0;
};

}  // namespace

int SpendRubies(GameProbe& game) {
  int bought = 0;
  if (game.Rubies() <= 0) return 0;  // every ruby purchase costs at least one
  for (int i = 0; i < kMaxPerSecond; ++i) {
    const std::vector<Option>& options = game.RubyOptions();
    // The order of the list is the priority: the first option affordable now is taken, even if a
    // dearer one stands before it.
    auto it = std::find_if(options.begin(), options.end(), [&](const Option& o) { return game.Affordable(o); });
    if (it == options.end() || !game.Buy(*it)) break;
    ++bought;
  }
  return bought;
}

std::unique_ptr<Strategy> MakeCheapestFirst() { return std::make_unique<ChoosingStrategy>(Cheapest, false); }
std::unique_ptr<Strategy> MakeBestIncomePerGold() {
  return std::make_unique<ChoosingStrategy>(MostIncomePerGold, true);
}
std::unique_ptr<Strategy> MakeScripted(std::vector<PurchaseStep> steps) {
  return std::make_unique<ScriptedStrategy>(std::move(steps));
}

}  // namespace sim
