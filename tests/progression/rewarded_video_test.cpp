// The local rewarded-video layer with the game's overlay: loading on the engine clock, failed loads,
// the overlay's countdown and close button, and what it reports.
#include "platform/ads/rewarded_video.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/backends/headless/dump.h"
#include "platform/game_object.h"
#include "platform/widgets/button.h"
#include "platform/widgets/label.h"
#include "progression/rewarded_video_overlay.h"
#include "support/scene_fixture.h"

namespace {

using State = eng::RewardedVideoClient::State;

// Loads a scene filled by one button that counts taps, then makes a client whose handlers append
// their names to events, so one vector comparison checks both which reports came and in what
// order.
class RewardedVideoTest : public imtest::SceneFixture {
 protected:
  RewardedVideoTest() {
    RegisterScene("Game", [this](eng::World& w) {
      eng::GameObject* bn = eng::CreateObject(w, "Bn_Game");
      bn->size = {720, 1280};
      bn->AddComponent<eng::Button>()->onClick.push_back([this] { ++gameTaps; });
    });
    RegisterScene("Other", [](eng::World&) {});
    LoadSceneNow("Game");
    video = eng::RewardedVideoClient::Create();
    // The client puts up its ad through this hook; the overlay belongs to the game and is handed
    // in here.
    video->present = RewardedVideoOverlay::Present;
    video->OnRewarded.push_back([this] { events.push_back("rewarded"); });
    video->OnClosed.push_back([this] { events.push_back("closed"); });
  }
  // Takes one request through to a loaded ad, with the 1 s the load needs. It returns void because
  // ASSERT_TRUE demands it.
  void LoadedVideo() {
    video->Initialize("app");
    video->LoadAd("unit");
    RunSeconds(1.0);
    ASSERT_TRUE(video->IsLoaded());
  }
  eng::GameObject* Overlay() { return eng::FindObject(world(), RewardedVideoOverlay::kObjectName); }
  // A missing label gives a text that no expectation matches, instead of a null dereference.
  std::string CloseText() {
    eng::GameObject* t = eng::FindObject(world(), "Label_AdClose");
    return t ? t->GetComponent<eng::Label>()->text : "<none>";
  }

  std::shared_ptr<eng::RewardedVideoClient> video;
  std::vector<std::string> events;
  int gameTaps = 0;
};

TEST_F(RewardedVideoTest, LoadsAboutASecondAfterTheRequest) {
  video->Initialize("app");
  video->LoadAd("unit");
  EXPECT_EQ(video->state(), State::Loading);
  RunSeconds(0.9);
  EXPECT_FALSE(video->IsLoaded());
  video->Show();  // nothing to show yet
  EXPECT_EQ(Overlay(), nullptr);
  // The Show above neither cancelled nor restarted the request: 0.9 s plus 0.1 s completes it.
  RunSeconds(0.1);
  EXPECT_TRUE(video->IsLoaded());
}

TEST_F(RewardedVideoTest, LoadFailsWithoutAccountOrUnitAndStaysFailed) {
  struct Case {
    const char* app;
    const char* unit;
    const char* logged;
  };
  const std::vector<Case> cases = {
      {"", "unit", "ads are not configured (no app id)"},
      {"app", "", "no rewarded unit id is configured"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.logged);
    // A fresh client for each case, so a failure can't be left over from the case before.
    auto v = eng::RewardedVideoClient::Create();
    v->Initialize(c.app);
    v->LoadAd(c.unit);
    EXPECT_EQ(v->state(), State::Failed);
    // The failure came at once, with no frame run; two seconds is twice a load's time, so a load
    // still under way would have finished.
    RunSeconds(2);
    EXPECT_EQ(v->state(), State::Failed);
    v->Show();
    EXPECT_EQ(Overlay(), nullptr);
    EXPECT_TRUE(Logged(c.logged));
  }
}

TEST_F(RewardedVideoTest, ClosedEarlyReportsClosedOnly) {
  LoadedVideo();
  video->Show();
  ASSERT_NE(Overlay(), nullptr);
  EXPECT_EQ(video->state(), State::Showing);
  EXPECT_EQ(CloseText(), "Close");
  RunSeconds(2);
  ASSERT_TRUE(Click(RewardedVideoOverlay::kCloseButton));
  EXPECT_EQ(events, (std::vector<std::string>{"closed"}));
  EXPECT_EQ(Overlay(), nullptr);
  EXPECT_EQ(video->state(), State::Idle);
}

TEST_F(RewardedVideoTest, WatchedToTheEndReportsRewardedThenClosed) {
  LoadedVideo();
  video->Show();
  RunSeconds(4.9);
  // 0.1 s of the five is left and is rounded up to 1.
  EXPECT_EQ(Overlay()->GetComponent<RewardedVideoOverlay>()->SecondsLeft(), 1);
  EXPECT_EQ(CloseText(), "Close");
  // What the overlay says is in the dump, for scripts to read.
  std::string dump = eng::DumpScene(world());
  // The tab after the text ends the match there, so text=1 can't pass for 10; the positions are
  // matched too, so moving a label breaks these lines.
  EXPECT_NE(dump.find("AdOverlay/Label_AdCountdown\t1\tpos=256,458,0\ttext=1\t"), std::string::npos) << dump;
  EXPECT_NE(dump.find("AdOverlay/Label_AdStatus\t1\tpos=0,-310,0\ttext=Reward in 1 second\t"), std::string::npos);
  RunSeconds(0.15);
  EXPECT_EQ(CloseText(), "Collect");
  dump = eng::DumpScene(world());
  EXPECT_NE(dump.find("AdOverlay/Label_AdStatus\t1\tpos=0,-310,0\ttext=Reward earned!\t"), std::string::npos);
  EXPECT_NE(dump.find("AdOverlay/Label_AdHint\t1\tpos=0,-348,0\ttext=Tap Collect to claim it\t"), std::string::npos);
  EXPECT_TRUE(events.empty());  // reported when the player collects
  ASSERT_TRUE(Click(RewardedVideoOverlay::kCloseButton));
  EXPECT_EQ(events, (std::vector<std::string>{"rewarded", "closed"}));
  // A new request from the closed handler loads as the first did.
  video->LoadAd("unit");
  // Initialize isn't called again: the client kept its app id through the closed ad.
  RunSeconds(1);
  EXPECT_TRUE(video->IsLoaded());
}

TEST_F(RewardedVideoTest, OverlayIsOnTopTakesTheTapsAndSurvivesSceneChanges) {
  LoadedVideo();
  video->Show();
  eng::GameObject* overlay = Overlay();
  // Under the persistent root the overlay outlives the scene load below, and as the last child it
  // lies over the game's button.
  EXPECT_EQ(overlay->parent(), eng::PersistentRoot());
  EXPECT_EQ(eng::PersistentRoot()->children().back().get(), overlay);
  EXPECT_TRUE(eng::RewardedVideoClient::OverlayShown());
  Tap(360, 500);  // on the veil, over the game's button
  EXPECT_EQ(gameTaps, 0);
  LoadSceneNow("Other");
  // The countdown runs on in the new scene; 5.1 s takes it past its end, so the tap collects the
  // reward.
  RunSeconds(5.1);
  Tap(Obj(RewardedVideoOverlay::kCloseButton));
  EXPECT_EQ(events, (std::vector<std::string>{"rewarded", "closed"}));
  RunFrames(1);
  EXPECT_FALSE(eng::RewardedVideoClient::OverlayShown());
}

}  // namespace
