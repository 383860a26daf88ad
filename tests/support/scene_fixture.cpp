/*
 * Gives a scene test a world of its own and steps it by hand. Game time moves as the helpers run
 * frames, and both the wall clock and the store's clock are derived from it. The pointer helpers
 * write the input state first and then run the frame that reads it, while a click by name goes
 * straight to the button.
 */
#include "support/scene_fixture.h"

#include <cmath>
#include <string>

#include "platform/log.h"
#include "platform/pref_store.h"
#include "platform/settings.h"
#include "platform/world.h"

namespace imtest {

SceneFixture::SceneFixture(uint64_t seed) {
  eng::SetLogToStderr(false);
  // Lines left by an earlier test could otherwise satisfy Logged().
  eng::ClearLogLines();
  std::string error;
  auto store = eng::OpenSqliteStore(":memory:", &error);
  if (!store) ADD_FAILURE() << "in-memory store: " << error;
  world_ = std::make_unique<eng::World>(std::move(store), seed);
  eng::World* w = world_.get();
  // Cut to whole seconds: at 2.7 s of game time this gives kWallStart + 2.
  w->SetWallClock([w] { return kWallStart + static_cast<int64_t>(w->time()); });
  w->batchingStore().SetClock([w] { return static_cast<int64_t>(w->time() * 1e9); });
}

SceneFixture::~SceneFixture() { world_.reset(); }

eng::PrefStore& SceneFixture::prefs() { return world_->prefs(); }
eng::BatchingStore& SceneFixture::batchingStore() { return world_->batchingStore(); }
eng::Settings& SceneFixture::settings() { return world_->settings(); }
eng::InputState& SceneFixture::input() { return world_->input(); }
void SceneFixture::SetHttp(std::unique_ptr<eng::HttpClient> http) { world_->SetHttp(std::move(http)); }
void SceneFixture::RegisterScene(const std::string& name, std::function<void(eng::World&)> builder) {
  world_->RegisterScene(name, std::move(builder));
}
void SceneFixture::LoadSceneNow(const std::string& name) { world_->LoadSceneNow(name); }
const std::string& SceneFixture::activeScene() const { return world_->activeScene(); }
double SceneFixture::time() const { return world_->time(); }

void SceneFixture::RunFrames(int n) {
  for (int i = 0; i < n; ++i) world_->Frame(kFrameStep);
}

void SceneFixture::RunSeconds(double seconds) {
  // 0.51 s is 30.6 frames and runs 31. The small subtraction keeps a rounding error just above a
  // whole number from adding a frame.
  RunFrames(static_cast<int>(std::ceil(seconds * 60.0 - 1e-9)));
}

bool SceneFixture::RunUntil(const std::function<bool()>& done, int maxFrames) {
  for (int i = 0; i < maxFrames; ++i) {
    // The frame comes first, so a condition that already holds still costs one.
    world_->Frame(kFrameStep);
    if (done()) return true;
  }
  return false;
}

void SceneFixture::Tap(float x, float y) {
  eng::InputState& in = world_->input();
  in.pointer = {x, y};
  in.primaryDown = in.primaryUp = true;
  in.primaryHeld = false;
  RunFrames(1);
}

void SceneFixture::Tap(const eng::GameObject* obj) {
  if (!obj) {
    ADD_FAILURE() << "tap on a missing object";
    return;
  }
  const eng::Vec2 c = ScreenCentre(obj);
  Tap(c.x, c.y);
}

void SceneFixture::PointerDown(float x, float y) {
  eng::InputState& in = world_->input();
  in.pointer = {x, y};
  // Held stays set after this frame, so later frames see a hold until PointerUp or Tap clears it.
  in.primaryDown = in.primaryHeld = true;
  RunFrames(1);
}

void SceneFixture::PointerUp(float x, float y) {
  eng::InputState& in = world_->input();
  in.pointer = {x, y};
  in.primaryUp = true;
  in.primaryHeld = false;
  RunFrames(1);
}

bool SceneFixture::Click(std::string_view nameOrPath) {
  eng::GameObject* obj = Obj(nameOrPath);
  if (!obj) return false;
  // False here does not fail the test by itself; only a missing object does, so check the result.
  const bool clicked = world_->ClickButton(obj);
  RunFrames(1);
  return clicked;
}

eng::GameObject* SceneFixture::Obj(std::string_view nameOrPath) {
  eng::GameObject* obj = world_->FindByNameOrPath(nameOrPath);
  // The test runs on after this failure, so callers must expect null.
  if (!obj) ADD_FAILURE() << "no object named " << nameOrPath;
  return obj;
}

eng::Vec2 SceneFixture::ScreenCentre(const eng::GameObject* obj) {
  // The screen maps world (0, 0) to its centre, y up.
  const eng::Vec3 p = obj->WorldPosition();
  // World (-100, 100) becomes screen (260, 540).
  return {360.0f + p.x, 640.0f - p.y};
}

bool SceneFixture::Logged(std::string_view part) const { return eng::LogContains(part); }

}  // namespace imtest
