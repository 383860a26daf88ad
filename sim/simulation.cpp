#include "sim/simulation.h"

#include <algorithm>
#include <cmath>

#include "platform/batching_store.h"
#include "platform/input.h"
#include "platform/world.h"

namespace sim {
namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kFramesPerSecond = 60;
constexpr int kFramesPerMinute = 3600;
constexpr int kIntroLineFrames = 90;  // an intro line's button shows 1 s after the line begins
// A spot on the open field: a tap there hits no button.
constexpr float kTapX = 360, kTapY = 400;

}  // namespace

Simulation::Simulation(eng::World& w, Strategy& strategy, const SimulationSetup& setup)
    : w_(w), game_(w), strategy_(strategy), setup_(setup),
      frames_(std::llround(setup.hours * 3600 * kFramesPerSecond)) {
  w_.QueueFocus(true);  // the first focus gain comes right after launch, as in a window
}

bool Simulation::Step() {
  if (frame_ >= frames_ || w_.quitRequested()) return false;
  if (setup_.tapsPerSecond > 0 && game_.InMain()) Tap();
  w_.Frame(kFrame);
  ++frame_;
  if (frame_ % kIntroLineFrames == 0 && game_.InIntro()) game_.NextIntroLine();
  if (frame_ % kFramesPerSecond == 0) EverySecond();
  if (frame_ % kFramesPerMinute == 0) EveryMinute();
  return true;
}

void Simulation::Tap() {
  tapDebt_ += setup_.tapsPerSecond / kFramesPerSecond;
  if (tapDebt_ < 1) return;
  tapDebt_ -= 1;
  eng::InputState& in = w_.input();
  in.pointer = {kTapX, kTapY};
  in.primaryDown = in.primaryUp = true;
  ++taps_;
  tapGold_ += static_cast<double>(game_.TapGold());
}

void Simulation::EverySecond() {
  if (!game_.InMain()) {
    haveBaseline_ = false;  // a scene change (a rebirth) resets the purse: that is no income
    return;
  }
  const WideGold gold = game_.Gold();
  if (haveBaseline_) earned_ += gold - baseline_;
  const IncomeRates r = game_.Rates();
  overLimit_ += r.overLimit, buildings_ += r.buildings, kingdoms_ += r.kingdoms, heroPass_ += r.heroPass;
  ++seconds_;
  if (strategy_.WantsRebirth(game_, setup_.rebirths)) {
    Row before = Snapshot(static_cast<double>(frame_) / kFramesPerMinute);  // the scene goes with it
    if (game_.Rebirth()) {
      before.event = true;
      before.what = "rebirth";
      ++before.rebirths;
      rows_.push_back(before);
      owned_.clear();  // the holdings start again: their next first purchases are unlocks too
      haveBaseline_ = false;
      return;
    }
  }
  const int bought = SpendHeld();
  purchases_ += bought;
  if (bought > 0) NoteUnlocks();
  baseline_ = game_.Gold();
  haveBaseline_ = true;
}

// A player's tap lands inside a frame, whose writes reach the store together at its end;
// between frames every write would be a transaction of its own. The purchases of a second
// join the writes of the next frame, as a headless script's clicks do, and go to the store
// in its one transaction (a run's last purchases go when the world does).
int Simulation::SpendHeld() {
  w_.batchingStore().HoldWrites(true);
  return strategy_.Spend(game_, static_cast<double>(frame_) / kFramesPerMinute);
}

void Simulation::EveryMinute() {
  Row row = Snapshot(static_cast<double>(frame_) / kFramesPerMinute);
  const double s = seconds_ > 0 ? seconds_ : 1;
  row.income = std::max(0.0, static_cast<double>(earned_) / s);
  row.overLimit = overLimit_ / s, row.buildings = buildings_ / s, row.kingdoms = kingdoms_ / s;
  row.taps = tapGold_ / s;
  row.heroes = std::max(0.0, row.income - row.overLimit - row.buildings - row.kingdoms - row.taps);
  // What the walking units' trips bring: the estimate behind the statistics' income gains.
  game_.SetMeasuredTripIncome(std::max(0.0, row.heroes - heroPass_ / s));
  rows_.push_back(row);
  earned_ = 0;
  overLimit_ = buildings_ = kingdoms_ = heroPass_ = tapGold_ = 0;
  seconds_ = 0;
}

Row Simulation::Snapshot(double minute) const {
  Row r;
  r.minute = minute;
  r.gold = game_.Gold();
  r.level = game_.Level();
  r.conquestScore = game_.ConquestScore();
  r.rubies = game_.Rubies();
  r.purchases = purchases_;
  r.rebirths = game_.Rebirths();
  return r;
}

void Simulation::AddEvent(const std::string& what) {
  Row r = Snapshot(static_cast<double>(frame_) / kFramesPerMinute);
  r.event = true;
  r.what = what;
  rows_.push_back(r);
}

void Simulation::NoteUnlocks() {
  // A holding keeps its level until a rebirth (which starts the list again): the same count
  // is the same holdings.
  if (game_.OwnedCount() == static_cast<int>(owned_.size())) return;
  for (const std::string& name : game_.OwnedHoldings()) {
    if (std::find(owned_.begin(), owned_.end(), name) != owned_.end()) continue;
    owned_.push_back(name);
    AddEvent("unlock " + name);
  }
}

}  // namespace sim
