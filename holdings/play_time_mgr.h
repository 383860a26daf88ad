#pragma once
// Away gold: remembers when the game was last known to run and, each time it comes back to
// the front, pays for the time away through the session controller and the conquest.
#include <cstdint>
#include <string>

#include "platform/component.h"
#include "platform/routine.h"

namespace eng {
class MessageTable;
class World;
}  // namespace eng

class PlayTimeMgr : public eng::Component {
  IM_COMPONENT(PlayTimeMgr)
 public:
  static constexpr float kDelayCapMinutes = 2880;  // 48 hours
  static constexpr float kGoldFromMinutes = 3;     // the controller pays nothing below this
  static constexpr float kReportAfter = 2;         // the payout's message shows this long first

  float _delayTime = 0;  // the away time last measured, in minutes

  void Awake() override;
  void Start() override;
  void OnApplicationFocus(bool focus) override;
  const eng::MessageTable* Messages() const override;

  eng::Routine PlayTimeSave();
  void CountSystemTimeDelay();
  void SaveCurrentSystemTime();

 private:
  void PayAway();
  void ShowAwayTime();
  // The welcome-back report of a payout, once its message has gone.
  eng::Routine ReportAway(float minutes, int64_t goldPaid);
  std::string savedTime_;  // the time last saved, its room kept for the next
};

// The scene object "PlayTimeMgr" of the main scene.
void BuildPlayTime(eng::World& w);
