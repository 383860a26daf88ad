#include "holdings/play_time_mgr.h"

#include "core/number_text.h"
#include "core/save_keys.h"
#include "core/system_mgr.h"
#include "core/texts.h"
#include "holdings/away_time_text.h"
#include "holdings/conquest_mgr.h"
#include "holdings/welcome_back_panel.h"
#include "platform/clock.h"
#include "platform/game_object.h"
#include "platform/log.h"
#include "platform/message.h"
#include "platform/object_ref.h"
#include "platform/pref_store.h"
#include "platform/scene_objects.h"
#include "platform/wall_clock.h"
#include "platform/widgets/image.h"
#include "platform/widgets/label.h"
#include "ui/hud_art.h"

namespace {

constexpr const char* kGoldLabel = "Label_DelayTimeGold";
constexpr const char* kAwayLine = "Label_DelayTimeAway";

// The focus gain that comes right after launch is handed out while the start-up scene is
// still up, before any main scene exists. The first main scene of a run stands in for it;
// this remembers the run (its surviving root) that has had it, and reads as null once that
// world is gone.
eng::ObjRef g_launchTakenIn;

bool LaunchTaken() { return g_launchTakenIn.get() == eng::PersistentRoot(); }
void TakeLaunch() { g_launchTakenIn = eng::PersistentRoot(); }

// A dark pill with a small clock, like the tap hint's plate.
void PaintAwayPill(eng::Canvas& c, float x, float y, float w, float h, const eng::Image&) {
  hud::ClockPill(c, x, y, w, h);
}

// The popup's amount label keeps the amount alone; the time away is a line of its own that
// moves with it. The popup may bring that line; otherwise it hangs under the popup's banner.
eng::GameObject* AwayLine() {
  eng::GameObject* gold = eng::FindObject(kGoldLabel);
  if (!gold) return nullptr;
  if (eng::GameObject* line = gold->FindChild(kAwayLine)) return line;
  eng::GameObject* line = eng::CreateObject(kAwayLine, gold);
  line->size = {300, 38};
  line->localPosition = {0, -(gold->size.y / 2 + 74), 0};
  line->AddComponent<eng::Image>(eng::ColorF{0, 0, 0, 0}, eng::ImageShape::None)->painter = PaintAwayPill;
  line->AddComponent<eng::Label>("", 24, hud::Cf(hud::kCream));
  return line;
}

}  // namespace

void PlayTimeMgr::Awake() { AwayLine(); }

void PlayTimeMgr::Start() {
  StartRoutine(PlayTimeSave());
  if (!LaunchTaken()) {
    TakeLaunch();
    CountSystemTimeDelay();
  }
}

void PlayTimeMgr::OnApplicationFocus(bool focus) {
  if (focus) {
    TakeLaunch();
    CountSystemTimeDelay();
    eng::Log("Focus");
  } else {
    SaveCurrentSystemTime();
    eng::Log("Not Focus");
  }
}

// A process killed without a focus loss loses at most the last minute.
eng::Routine PlayTimeMgr::PlayTimeSave() {
  co_await eng::WaitSeconds{5.0f};
  for (;;) {
    co_await eng::WaitSeconds{60.0f};
    SaveCurrentSystemTime();
  }
}

void PlayTimeMgr::CountSystemTimeDelay() {
  const std::string stored = eng::Prefs().GetString(keys::kLastPlayTime);
  const auto then = eng::ParseLocalTime(stored);
  if (!then) {
    // Nothing is saved either: the next minute save writes a valid time again.
    eng::Log("PlayTimeMgr: LastPlayTime \"" + stored + "\" is not a date and time; nothing paid");
    return;
  }
  const double minutes = static_cast<double>(eng::WallNow() - *then) / 60.0;
  _delayTime = static_cast<float>(minutes);
  if (_delayTime > kDelayCapMinutes) _delayTime = kDelayCapMinutes;
  eng::Log("delayTime is " + FloatText(_delayTime));
  if (_delayTime < 0) eng::Log("PlayTimeMgr: LastPlayTime is later than now (clock set back); nothing paid");
  else PayAway();
  // Renewed in every case, so that the same absence is never paid twice.
  SaveCurrentSystemTime();
}

void PlayTimeMgr::PayAway() {
  if (SystemMgr* sys = SystemMgr::_systemMgr) {
    sys->SubmitDelayTimeGold(_delayTime);
    if (_delayTime >= kGoldFromMinutes) {
      ShowAwayTime();
      // What the controller has just added to the purse for this absence.
      StartRoutine(ReportAway(_delayTime, sys->Earned(sys->DelayTimeGold(_delayTime))));
    }
  } else {
    eng::Log("PlayTimeMgr: the scene has no SystemMgr; no away gold");
  }
  eng::SendMessage(eng::FindObject("ConquestMgr"), "SubmitDelayTimeCount", _delayTime);
}

eng::Routine PlayTimeMgr::ReportAway(float minutes, int64_t goldPaid) {
  co_await eng::WaitSeconds{kReportAfter};
  // The countries have their gain by now: it comes a second after the payout.
  ConquestMgr* conquest = ConquestMgr::_conquestMgr.get();
  if (WelcomeBackPanel* panel = WelcomeBackPanel::Find())
    panel->Report(minutes, goldPaid, conquest ? conquest->_lastDelayGain : 0);
}

void PlayTimeMgr::ShowAwayTime() {
  eng::GameObject* line = AwayLine();
  if (auto* label = line ? line->GetComponent<eng::Label>() : nullptr)
    label->text = AwayTimeText(_delayTime, Text(95), Text(96));
}

void PlayTimeMgr::SaveCurrentSystemTime() {
  eng::FormatLocalTime(eng::WallNow(), savedTime_);
  eng::Prefs().SetString(keys::kLastPlayTime, savedTime_);
}

const eng::MessageTable* PlayTimeMgr::Messages() const {
  static const eng::MessageTable t{
      eng::Msg("CountSystemTimeDelay", &PlayTimeMgr::CountSystemTimeDelay),
      eng::Msg("SaveCurrentSystemTime", &PlayTimeMgr::SaveCurrentSystemTime),
      eng::Msg("PlayTimeSave", &PlayTimeMgr::PlayTimeSave),
  };
  return &t;
}

void BuildPlayTime(eng::World& w) { eng::CreateObject(w, "PlayTimeMgr")->AddComponent<PlayTimeMgr>(); }
