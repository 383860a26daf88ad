#pragma once
// Shared base for scene tests: a fresh world per test with an in-memory store, a fixed seed,
// a wall clock that starts at a fixed instant and moves with game time (so does the store's
// clock for holding writes), and a quiet log.
// Helpers drive it the way the headless front end does: whole frames of 1/60 s.
//
//   class ShopTest : public imtest::SceneFixture {};
//   TEST_F(ShopTest, Buys) {
//     RegisterGameScenes(world());
//     LoadSceneNow("Main");
//     RunFrames(1);
//     Click("Bn_Buy");
//     EXPECT_TRUE(Logged("bought"));
//   }
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "platform/batching_store.h"
#include "platform/clock.h"
#include "platform/game_object.h"
#include "platform/http_client.h"
#include "platform/input.h"
#include "platform/math.h"
#include "platform/pref_store.h"
#include "platform/scene_objects.h"
#include "platform/settings.h"
#include "platform/world_ref.h"

namespace imtest {

inline constexpr float kFrameStep = 1.0f / 60;
inline constexpr int64_t kWallStart = 1'700'000'000;  // seconds since the epoch

class SceneFixture : public ::testing::Test {
 protected:
  explicit SceneFixture(uint64_t seed = 1);
  ~SceneFixture() override;

  // The world itself (platform/world.h) for a test that drives it directly; the objects
  // of the current world are in platform/scene_objects.h, and the parts most tests need are
  // here, so that a test that uses only these does not build against the world's header.
  eng::World& world() { return *world_; }
  eng::PrefStore& prefs();
  eng::BatchingStore& batchingStore();
  eng::Settings& settings();
  eng::InputState& input();
  void SetHttp(std::unique_ptr<eng::HttpClient> http);
  void RegisterScene(const std::string& name, std::function<void(eng::World&)> builder);
  void LoadSceneNow(const std::string& name);
  const std::string& activeScene() const;
  double time() const;

  void RunFrames(int n);
  // Whole frames covering the span, rounded up as the headless runner does.
  void RunSeconds(double seconds);
  // Frames until done() holds (checked after each frame); false if maxFrames pass first.
  bool RunUntil(const std::function<bool()>& done, int maxFrames = 600);

  // Pointer input through the hit test, as a finger would give it.
  void Tap(float x, float y);           // down and up in one frame
  void Tap(const eng::GameObject* obj);  // at the centre of the object's box
  void PointerDown(float x, float y);   // one frame, then held
  void PointerUp(float x, float y);     // one frame
  // Runs a button's click handlers directly, as the back key and scripts do, then one
  // frame. Fails the test (and returns false) when there is no such object.
  bool Click(std::string_view nameOrPath);

  // The object by name or path; fails the test when there is none.
  eng::GameObject* Obj(std::string_view nameOrPath);
  // Where the object's centre is on the 720 x 1280 screen (logical pixels, y down).
  static eng::Vec2 ScreenCentre(const eng::GameObject* obj);
  bool Logged(std::string_view part) const;

 private:
  std::unique_ptr<eng::World> world_;
};

}  // namespace imtest
