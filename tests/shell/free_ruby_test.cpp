// Free rubies for a rewarded video: the shop's button, the run-long video manager, the
// reward one second after the video reports it, and what happens outside the main scene.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/login_mgr.h"
#include "core/save_keys.h"
#include "core/system_mgr.h"
#include "core/system_mgr_view.h"
#include "platform/ads/rewarded_video.h"
#include "platform/game_object.h"
#include "platform/message.h"
#include "platform/settings.h"
#include "platform/widgets/audio_source.h"
#include "platform/widgets/label.h"
#include "platform/world.h"
#include "progression/rewarded_video_overlay.h"
#include "progression/reward_video_mgr.h"
#include "progression/shop_content.h"
#include "progression/shop_mgr.h"
#include "shell/scene_registry.h"
#include "support/scene_fixture.h"
#include "support/picture_check.h"

namespace {

using State = eng::RewardedVideoClient::State;

// Plays the free-ruby flow in a small stand-alone scene. The constructor seeds the store with 10
// rubies and registers three scenes, one of which a test then loads: Main has the shop, the purse
// and the message panel, Startup just builds the video manager, and Other is empty. A press goes
// in as a message to ShopMgr, the overlay is closed through its button, and the outcome is read
// from SystemMgr, the message label and the store. The manager is reached through a static pointer
// and outlives scene loads, so a video begun in one scene can end in another.
class FreeRubyTest : public imtest::SceneFixture {
 protected:
  FreeRubyTest() {
    eng::PrefStore& p = world().prefs();
    for (const char* k : {keys::kMyGold, keys::kMyGoldB}) p.SetString(k, "0");
    p.SetString(keys::kMyRuby, "10");
    p.SetString(keys::kMyLevelLong, "1");
    for (const char* k : keys::kStatLevels) p.SetInt(k, 1);
    world().RegisterScene("Main", [](eng::World& w) {
      eng::GameObject* sys = w.CreateObject("SystemMgr");
      sys->AddComponent<eng::AudioSource>();
      sys->AddComponent<SystemMgr>();
      eng::GameObject* panel = w.CreateObject("Panel_AssetMessage");
      // Parked off at y 2000; the reward brings it to the origin, so its position tells whether
      // the message was shown.
      panel->localPosition = {0, 2000, 0};
      w.CreateObject("Label_AssetAddMessage", panel)->AddComponent<eng::Label>();
      w.CreateObject("SystemMgrView")->AddComponent<SystemMgrView>();
      BuildShopAndVideo(w);
    });
    // Has no SystemMgr, so a reward that arrives here finds no purse to go to.
    world().RegisterScene("Other", [](eng::World&) {});
    world().RegisterScene("Startup", [](eng::World& w) { BuildRewardVideoMgr(w); });
  }

  void Press() {
    eng::SendMessage(world().Find("ShopMgr"), "CallGetFreeRuby");
    RunFrames(1);
  }
  bool Showing() { return eng::RewardedVideoClient::OverlayShown(); }
  // The video loaded, pressed for and watched to the end; the reward is reported on collect.
  void WatchToTheEnd() {
    // The load takes between 0.5 and 1.1 seconds here, so a press after this wait finds the video
    // ready. A failed ASSERT below leaves this helper only; the calling test runs on.
    RunSeconds(1.1);
    Press();
    ASSERT_TRUE(Showing());
    RunSeconds(5.1);
    ASSERT_TRUE(Click(RewardedVideoOverlay::kCloseButton));
  }
  int64_t Rubies() { return world().Find("SystemMgr")->GetComponent<SystemMgr>()->_myRuby; }
  std::string Message() { return world().Find("Label_AssetAddMessage")->GetComponent<eng::Label>()->text; }
  // Valid only once a scene that builds the manager has been loaded, as both pointers are followed
  // unchecked.
  eng::RewardedVideoClient& Video() { return *RewardVideoMgr::_rewardVideoMgr->_rewardBasedVideo; }
};

TEST_F(FreeRubyTest, WatchedVideoGivesThreeRubiesOneSecondAfterTheReward) {
  world().LoadSceneNow("Main");
  WatchToTheEnd();  // the reward event came with the click, one frame ago
  // With the click's own frame this makes 59 of the 60 frames in one second, so the purse must
  // still hold 10; the next frame completes the second and pays.
  RunFrames(58);
  EXPECT_EQ(Rubies(), 10);
  RunFrames(1);
  EXPECT_EQ(Rubies(), 13);
  EXPECT_EQ(world().prefs().GetString(keys::kMyRuby), "13");
  EXPECT_EQ(Message(), "Charged 3 Ruby.");
  EXPECT_EQ(Obj("Panel_AssetMessage")->localPosition, (eng::Vec3{0, 0, 0}));
}

TEST_F(FreeRubyTest, TwoVideosInARowGiveThreeEach) {
  world().LoadSceneNow("Main");
  for (int64_t want : {13, 16}) {
    WatchToTheEnd();
    RunSeconds(1.1);
    EXPECT_EQ(Rubies(), want);
  }
}

TEST_F(FreeRubyTest, ClosedEarlyGivesNothingAndLoadsTheNextVideo) {
  world().LoadSceneNow("Main");
  RunSeconds(1.1);
  Press();
  RunSeconds(2);
  ASSERT_TRUE(Click(RewardedVideoOverlay::kCloseButton));
  // Closing asks for the next video by itself, without another press.
  EXPECT_EQ(Video().state(), State::Loading);
  Press();  // while the next one loads: nothing at all
  EXPECT_FALSE(Showing());
  RunSeconds(2);
  EXPECT_EQ(Rubies(), 10);
  EXPECT_TRUE(Video().IsLoaded());
}

TEST_F(FreeRubyTest, PressWhileTheFirstVideoLoadsDoesNothing) {
  world().LoadSceneNow("Main");
  RunSeconds(0.5);
  Press();
  EXPECT_FALSE(Showing());
  // Long enough for the load to finish: the early press was dropped, not kept until the video was
  // ready.
  RunSeconds(6);
  EXPECT_FALSE(Showing());
  EXPECT_EQ(Rubies(), 10);
  EXPECT_EQ(Message(), "");
}

TEST_F(FreeRubyTest, WithoutAUnitIdTheVideoNeverLoads) {
  world().settings().Set("ads.rewarded_unit_id", "");
  world().LoadSceneNow("Main");
  RunSeconds(3);
  Press();
  EXPECT_FALSE(Showing());
  EXPECT_EQ(Video().state(), State::Failed);
  EXPECT_TRUE(Logged("no rewarded unit id is configured"));
}

TEST_F(FreeRubyTest, RewardOutsideTheMainSceneIsDropped) {
  world().LoadSceneNow("Main");
  RunSeconds(1.1);
  Press();
  // The overlay survives the change of scene, so its close button can still be clicked below.
  world().LoadSceneNow("Other");
  RunSeconds(5.1);
  ASSERT_TRUE(Click(RewardedVideoOverlay::kCloseButton));
  RunSeconds(1.5);
  EXPECT_TRUE(Logged("reward outside the main scene"));
  EXPECT_EQ(world().prefs().GetString(keys::kMyRuby), "10");
  EXPECT_TRUE(Video().IsLoaded());  // the next one was asked for all the same
}

TEST_F(FreeRubyTest, OneVideoManagerForTheWholeRun) {
  world().settings().Set("ads.app_id", "my-app");
  world().LoadSceneNow("Startup");
  RewardVideoMgr* first = RewardVideoMgr::_rewardVideoMgr.get();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->gameObject()->parent(), world().persistentRoot());
  EXPECT_EQ(first->_appId, "my-app");
  EXPECT_EQ(first->_rewardedUnitId, "local-rewarded");
  // Main and Startup each run their builder again; neither may replace the first manager.
  for (const char* scene : {"Main", "Startup", "Main"}) {
    world().LoadSceneNow(scene);
    RunFrames(1);
  }
  EXPECT_EQ(RewardVideoMgr::_rewardVideoMgr.get(), first);
  int managers = 0;
  // Counts the objects too, since a duplicate could sit under the root while the static pointer
  // still named the first.
  for (auto& ch : world().persistentRoot()->children()) managers += ch->GetComponent<RewardVideoMgr>() != nullptr;
  EXPECT_EQ(managers, 1);
}

// The overlay over the real main screen, checked against its pictures (tests/pictures/).
TEST(RewardedVideoScreenshot, CountingAndCollect) {
  std::string err;
  eng::World w(eng::OpenSqliteStore(":memory:", &err), 5);
  w.SetWallClock([&w] { return imtest::kWallStart + static_cast<int64_t>(w.time()); });  // the same picture any day
  shell::RegisterGameScenes(w);
  WriteNewGame(w.prefs(), "2026-12-01 12:00:00", "Player1");  // past the first run's intro
  w.LoadSceneNow(shell::kStartupScene);
  for (int i = 0; i < 3; ++i) w.Frame(1.0f / 60);
  if (!RewardVideoMgr::_rewardVideoMgr.get()) BuildRewardVideoMgr(w);
  // 90 frames are 1.5 seconds, enough for the video to load before it is shown.
  for (int i = 0; i < 90; ++i) w.Frame(1.0f / 60);
  RewardVideoMgr::_rewardVideoMgr->ShowRewardAd();
  // About 2.2 seconds in, still counting; the 200 frames after the first picture bring it to 5.5,
  // when the reward can be collected.
  for (int i = 0; i < 130; ++i) w.Frame(1.0f / 60);
  EXPECT_TRUE(imtest::PictureMatches(w, "rewarded_video_counting"));
  for (int i = 0; i < 200; ++i) w.Frame(1.0f / 60);
  EXPECT_TRUE(imtest::PictureMatches(w, "rewarded_video_collect"));
}

}  // namespace
