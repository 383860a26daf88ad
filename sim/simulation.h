#pragma once
// Plays the world frame by frame, as the headless driver does (1/60 s of game time a frame),
// lets the strategy spend once a game second, and keeps the table of the run.
#include "sim/game_probe.h"
#include "sim/progress_bar.h"
#include "sim/run_table.h"
#include "sim/strategy.h"

namespace eng {
class World;
}

namespace sim {

struct SimulationSetup {
  double hours = 1;
  double tapsPerSecond = 0;
  bool rebirths = false;
};

class Simulation {
 public:
  Simulation(eng::World& w, Strategy& strategy, const SimulationSetup& setup);
  // Runs the whole time; rows are added to `run` as they are made, and `each` is told of each
  // (a CSV written as the run goes survives an interrupted long run).
  template <class Each>
  void Play(Run& run, ProgressBar* bar, Each each) {
    while (Step()) {
      for (; published_ < rows_.size(); ++published_) {
        run.rows.push_back(rows_[published_]);
        each(rows_[published_]);
      }
      if (bar && frame_ % 3600 == 0) bar->Show(static_cast<double>(frame_));
    }
    for (; published_ < rows_.size(); ++published_) run.rows.push_back(rows_[published_]), each(rows_[published_]);
  }
  long long Frames() const { return frames_; }

 private:
  bool Step();  // one frame; false once the time is up
  void Tap();
  void EverySecond();
  int SpendHeld();  // the strategy's purchases of this second
  void EveryMinute();
  Row Snapshot(double minute) const;
  void AddEvent(const std::string& what);
  void NoteUnlocks();

  eng::World& w_;
  GameProbe game_;
  Strategy& strategy_;
  SimulationSetup setup_;
  long long frames_ = 0, frame_ = 0;
  double tapDebt_ = 0;
  int64_t taps_ = 0;
  int64_t purchases_ = 0;
  bool haveBaseline_ = false;
  WideGold baseline_ = 0;
  // Sums over the current minute, in gold (rates times seconds).
  WideGold earned_ = 0;
  double overLimit_ = 0, buildings_ = 0, kingdoms_ = 0, heroPass_ = 0, tapGold_ = 0;
  int seconds_ = 0;  // seconds of the minute spent in the main scene
  std::vector<std::string> owned_;
  std::vector<Row> rows_;
  size_t published_ = 0;
};

}  // namespace sim
