// Away gold: what one return to the front pays, the minute save, and that no absence is
// paid twice. The scene holds the real session controller, a stand-in conquest manager that
// records what it is sent, and the popup label the controller writes the amount into.
#include "holdings/play_time_mgr.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/number_text.h"
#include "core/save_keys.h"
#include "core/system_mgr.h"
#include "core/system_mgr_view.h"
#include "localization/language_data_load.h"
#include "platform/game_object.h"
#include "platform/log.h"
#include "platform/message.h"
#include "platform/pref_store.h"
#include "platform/wall_clock.h"
#include "platform/widgets/audio_source.h"
#include "platform/widgets/label.h"
#include "platform/world.h"
#include "shell/startup_scene.h"

namespace {

const int64_t kNow = *eng::ParseLocalTime("2024-03-10 09:30:00");

std::string At(int64_t t) { return eng::FormatLocalTime(t); }

class ConquestProbe : public eng::Component {
  IM_COMPONENT(ConquestProbe)
 public:
  std::vector<float>* counts = nullptr;
  void SubmitDelayTimeCount(float minutes) { counts->push_back(minutes); }
  const eng::MessageTable* Messages() const override {
    static const eng::MessageTable t{eng::Msg("SubmitDelayTimeCount", &ConquestProbe::SubmitDelayTimeCount)};
    return &t;
  }
};

const std::string& LanguageDocument() {
  static const std::string doc = LoadShippedLanguageDocument();
  return doc;
}

// One run of the game: its own world and store, the wall clock starting at wallStart and
// moving with game time, as the headless front end has it with --now.
class AwayRun {
 public:
  explicit AwayRun(int64_t wallStart) {
    eng::SetLogToStderr(false);
    eng::ClearLogLines();
    std::string err;
    world = std::make_unique<eng::World>(eng::OpenSqliteStore(":memory:", &err), 3);
    eng::World* w = world.get();
    w->SetWallClock([w, wallStart] { return wallStart + static_cast<int64_t>(w->time()); });
    w->RegisterScene("Main", [this](eng::World& w) { BuildScene(w); });
  }

  void Seed(const std::string& lastPlayTime) {
    eng::PrefStore& p = world->prefs();
    for (const char* k : {keys::kMyGold, keys::kMyGoldB, keys::kMyRuby}) p.SetString(k, "0");
    p.SetString(keys::kMyLevelLong, "1");
    for (const char* k : keys::kStatLevels) p.SetInt(k, 1);
    p.SetInt(keys::kUnitDigGold, 20);
    p.SetInt(keys::kUnitCount, 5);
    for (const char* k : {keys::kBuffEarnGoldUp, keys::kBuffLvupGoldDown, keys::kRebirthLv, keys::kAddLevelCount})
      p.SetInt(k, 1);
    p.SetString(keys::kInstall, "1");
    p.SetString(keys::kLastPlayTime, lastPlayTime);
  }
  // The main scene, with the launch's focus gain as the front ends give it.
  void Launch() {
    world->LoadSceneNow("Main");
    world->QueueFocus(true);
    Frames(1);
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) world->Frame(1.0f / 60);
  }
  void Seconds(double s) { Frames(static_cast<int>(s * 60 + 0.5)); }

  SystemMgr* sys() const { return world->Find("SystemMgr")->GetComponent<SystemMgr>(); }
  int64_t Gold() const { return sys()->_myGold; }
  std::string Stored() const { return world->prefs().GetString(keys::kLastPlayTime); }
  std::string TextOf(const char* name) const {
    eng::GameObject* o = world->Find(name);
    auto* l = o ? o->GetComponent<eng::Label>() : nullptr;
    return l ? l->text : "<missing>";
  }
  size_t Measurements() const {
    size_t n = 0;
    for (auto& line : eng::LogLines()) n += line.rfind("delayTime is ", 0) == 0;
    return n;
  }

  std::unique_ptr<eng::World> world;
  std::vector<float> counts;

 private:
  void BuildScene(eng::World& w) {
    auto* lang = w.CreateObject("LanguageDataLoad")->AddComponent<LanguageDataLoad>();
    lang->LanguageData = LanguageDocument();
    eng::GameObject* sysObj = w.CreateObject("SystemMgr");
    sysObj->AddComponent<eng::AudioSource>();
    sysObj->AddComponent<SystemMgr>();
    eng::GameObject* popup = w.CreateObject("Label_DelayTimeGold");
    popup->localPosition = {0, 2000, 0};
    popup->size = {520, 70};
    popup->AddComponent<eng::Label>("", 34);
    w.CreateObject("SystemMgrView")->AddComponent<SystemMgrView>();
    w.CreateObject("ConquestMgr")->AddComponent<ConquestProbe>()->counts = &counts;
    BuildPlayTime(w);
  }
};

struct ReturnCase {
  const char* what;
  std::string stored;
  std::optional<float> paidMinutes;  // none: no gold
  std::vector<float> conquest;
  const char* awayLine;
  bool renewed;
};

TEST(PlayTimeMgr, OneReturnPaysTheTimeAway) {
  const std::vector<ReturnCase> cases = {
      {"2.5 min", At(kNow - 150), std::nullopt, {2.5f}, "", true},
      {"exactly 3 min", At(kNow - 180), 3.0f, {3.0f}, "3 min", true},
      {"2 h 05 min", At(kNow - 7500), 125.0f, {125.0f}, "2 h 05 min", true},
      {"5 days", At(kNow - 5 * 86400), 2880.0f, {2880.0f}, "48 h 00 min", true},
      {"clock set back", At(kNow + 3600), std::nullopt, {}, "", true},
      {"unparsable", "yesterday at noon", std::nullopt, {}, "", false},
      {"missing", "", std::nullopt, {}, "", false},
  };
  for (const ReturnCase& c : cases) {
    SCOPED_TRACE(c.what);
    AwayRun run(kNow);
    run.Seed(c.stored);
    run.Launch();
    ASSERT_EQ(run.sys()->_allBuffEarnGoldUp, 1);
    if (c.paidMinutes) {
      EXPECT_EQ(run.sys()->_lastDelayMinutes, *c.paidMinutes);
      EXPECT_GT(run.Gold(), 0);
      // The amount label keeps the amount alone; the time away is its child line.
      EXPECT_EQ(run.TextOf("Label_DelayTimeGold"), GroupedText(run.Gold()));
    } else {
      EXPECT_EQ(run.Gold(), 0);
      EXPECT_EQ(run.sys()->_lastDelayMinutes, 0.0f);
    }
    EXPECT_EQ(run.TextOf("Label_DelayTimeAway"), c.awayLine);
    EXPECT_EQ(run.counts, c.conquest);
    EXPECT_EQ(run.Stored(), c.renewed ? At(kNow) : c.stored);
    if (c.renewed) {
      EXPECT_EQ(run.Measurements(), 1u);
      continue;
    }
    EXPECT_TRUE(eng::LogContains("LastPlayTime \"" + c.stored + "\" is not a date and time"));
    run.Seconds(65);  // the minute save mends it
    EXPECT_EQ(run.Stored(), At(kNow + 65));
  }
}

TEST(PlayTimeMgr, AwayLineMovesWithThePopup) {
  AwayRun run(kNow);
  run.Seed(At(kNow - 7500));
  run.Launch();
  eng::GameObject* popup = run.world->Find("Label_DelayTimeGold");
  eng::GameObject* line = popup->FindChild("Label_DelayTimeAway");
  ASSERT_NE(line, nullptr);
  EXPECT_EQ(popup->localPosition, (eng::Vec3{0, 0, 0}));
  EXPECT_LT(line->WorldPosition().y, 0);
  EXPECT_GT(line->WorldPosition().y, -150);
  run.Seconds(2.1);
  EXPECT_EQ(popup->localPosition, (eng::Vec3{0, 2000, 0}));
  EXPECT_GT(line->WorldPosition().y, 1800);
}

TEST(PlayTimeMgr, MinutesBelowTheGoldThresholdNeverCountLater) {
  AwayRun run(kNow);
  run.Seed(At(kNow - 150));
  run.Launch();
  run.world->QueueFocus(false);
  run.Frames(1);
  EXPECT_TRUE(eng::LogContains("Not Focus"));
  run.world->JumpWallClock(60);
  run.world->QueueFocus(true);
  run.Frames(1);
  // 2.5 + 1 minutes would pay; each return is measured from the renewed time alone.
  EXPECT_EQ(run.counts, (std::vector<float>{2.5f, 1.0f}));
  EXPECT_EQ(run.Gold(), 0);
  EXPECT_TRUE(eng::LogContains("delayTime is 1"));
  EXPECT_TRUE(eng::LogContains("Focus"));
}

TEST(PlayTimeMgr, LaunchFocusAndTheWindowsOwnFocusPayOnce) {
  AwayRun run(kNow);
  run.Seed(At(kNow - 7500));
  run.world->LoadSceneNow("Main");
  run.world->QueueFocus(true);
  run.world->QueueFocus(true);
  run.Frames(1);
  const int64_t paid = run.Gold();
  EXPECT_GT(paid, 0);
  run.world->QueueFocus(true);
  run.Frames(1);
  EXPECT_EQ(run.Gold(), paid);
  EXPECT_EQ(run.Measurements(), 3u);
  EXPECT_EQ(run.counts, (std::vector<float>{125.0f, 0.0f, 0.0f}));
}

// The launch's focus gain arrives while the start-up scene is up; the main scene that
// follows still pays the time away, once.
TEST(PlayTimeMgr, LaunchThroughTheStartUpScenePays) {
  AwayRun run(kNow);
  run.Seed("2024-03-10 07:25:00");
  run.world->RegisterScene("Startup", shell::BuildStartupScene);
  run.world->LoadSceneNow("Startup");
  run.world->QueueFocus(true);
  run.Frames(3);
  ASSERT_EQ(run.world->activeScene(), "Main");
  EXPECT_EQ(run.sys()->_lastDelayMinutes, 125.0f);
  EXPECT_EQ(run.TextOf("Label_DelayTimeAway"), "2 h 05 min");
  const int64_t paid = run.Gold();
  EXPECT_GT(paid, 0);
  run.world->QueueFocus(true);  // the window's first focus event, if the platform sends one
  run.Frames(1);
  EXPECT_EQ(run.Gold(), paid);
  EXPECT_EQ(run.counts, (std::vector<float>{125.0f, 0.0f}));
}

TEST(PlayTimeMgr, KilledProcessIsPaidFromTheLastMinuteSave) {
  std::string saved;
  {
    AwayRun first(kNow);
    first.Seed(At(kNow));
    first.Launch();
    first.Seconds(64.5);
    EXPECT_EQ(first.Stored(), At(kNow));
    first.Seconds(1);
    EXPECT_EQ(first.Stored(), At(kNow + 65));
    first.Seconds(10);
    saved = first.Stored();  // killed here: no focus loss, no save of its own
  }
  EXPECT_EQ(saved, At(kNow + 65));
  AwayRun next(kNow + 65 + 190 * 60);
  next.Seed(saved);
  next.Launch();
  EXPECT_EQ(next.sys()->_lastDelayMinutes, 190.0f);
  EXPECT_EQ(next.TextOf("Label_DelayTimeAway"), "3 h 10 min");
  EXPECT_EQ(next.counts, (std::vector<float>{190.0f}));
}

}  // namespace
