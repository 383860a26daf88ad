#pragma once
// The engine: scenes, objects, the frame loop, the clock, routines, input, the store.
//
// Frame order (World::Frame):
//   1. input and focus events (set by the front end before Frame; focus hooks, presses and
//      the back key are handled here); the HTTP client is polled first, so requests that
//      ended are seen as ended by this frame's hooks and routines
//   2. fixed steps of 0.02 s: FixedUpdate hooks, then 2D trigger contacts
//   3. Start hooks of components that have not started
//   4. Update hooks (only components that have one are visited)
//   5. routines whose wait is over, in the order they were started
//   6. deferred destroys, the store's held-back writes, then a requested scene change
//   7. drawing (World::Draw, called by the front end)
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/audio.h"
#include "platform/batching_store.h"
#include "platform/canvas.h"
#include "platform/clock.h"
#include "platform/draw_context.h"
#include "platform/game_object.h"
#include "platform/http_client.h"
#include "platform/input.h"
#include "platform/pref_store.h"
#include "platform/random.h"
#include "platform/routine.h"
#include "platform/timed_queue.h"
#include "platform/world_ref.h"

namespace eng {

class Settings;
class RecordingCanvas;
class Button;
class BoxTrigger2D;

class Scheduler {
 public:
  ~Scheduler();
  void Start(Component* owner, Routine r);
  void Stop(RoutineEntry* e);
  void ResumeDue(double now);
  size_t Pending() const { return live_; }

 private:
  void Park(RoutineEntry* e);
  void Run(RoutineEntry* e);
  RoutineEntry* NewEntry();
  void FreeEntry(RoutineEntry* e);  // kept for the next routine
  TimedQueue timed_;
  std::vector<RoutineEntry*> frame_, until_, ready_, untilKept_, spareEntries_;
  uint64_t nextSeq_ = 0;
  size_t live_ = 0;
  size_t made_ = 0;  // entries made, spare or in use
};

class World {
 public:
  explicit World(std::unique_ptr<PrefStore> prefs, uint64_t seed = 1);
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;
  static World& Current();
  static bool HasCurrent();
  // The last world made is the current one; a program running two in turn says which.
  static void MakeCurrent(World* w);

  // Clock: game time from the fixed or real frame steps.
  double time() const { return time_; }
  float deltaTime() const { return deltaTime_; }
  uint64_t frameCount() const { return frameCount_; }
  static constexpr float kFixedStep = eng::kFixedStep;

  Random& random() { return random_; }
  InputState& input() { return input_; }
  PrefStore& prefs() { return *prefs_; }
  // The same store, for batches of writes that wait for the end of the frame.
  BatchingStore& batchingStore() { return *prefs_; }
  AudioOut& audio() { return *audio_; }
  void SetAudio(std::unique_ptr<AudioOut> a) { audio_ = std::move(a); }
  Settings& settings() { return *settings_; }
  void SetSettings(std::unique_ptr<Settings> s);
  // The network (offline until a front end installs a backend).
  HttpClient& http() { return *http_; }
  void SetHttp(std::unique_ptr<HttpClient> h) { http_ = std::move(h); }

  // Wall clock (seconds since the epoch): the platform's, moved by clock jumps.
  int64_t WallNow() const;
  void SetWallClock(std::function<int64_t()> source) { wallSource_ = std::move(source); }
  void JumpWallClock(int64_t seconds) { wallJump_ += seconds; }

  // Platform facts and requests.
  std::string deviceLanguage = "English";
  bool keepScreenOn = false;
  // Started with --cheats: scenes add their developer panels.
  bool developerPanel = false;
  // How labels marked as figures draw their numbers (the game's notation); none: as written.
  FigureShaper figureShaper;
  void Quit() { quitRequested_ = true; }
  bool quitRequested() const { return quitRequested_; }

  // Scenes by name.
  void RegisterScene(const std::string& name, std::function<void(World&)> builder);
  bool HasScene(const std::string& name) const { return scenes_.count(name) > 0; }
  void LoadScene(const std::string& name);     // at the end of this frame
  void LoadSceneNow(const std::string& name);  // at once (start-up, tests)
  const std::string& activeScene() const { return activeScene_; }

  // Objects.
  GameObject* CreateObject(std::string name, GameObject* parent = nullptr);
  GameObject* Instantiate(GameObject* original, GameObject* parent = nullptr);
  void Destroy(GameObject* obj);
  void DontDestroyOnLoad(GameObject* obj);
  GameObject* Find(std::string_view name) const;  // inactive objects included
  GameObject* FindByPath(std::string_view path) const;
  GameObject* FindByNameOrPath(std::string_view nameOrPath) const;
  std::vector<GameObject*> FindWithTag(std::string_view tag) const;
  GameObject* sceneRoot() const { return sceneRoot_.get(); }
  GameObject* persistentRoot() const { return persistentRoot_.get(); }
  size_t ObjectCount() const;
  // Components whose Update the frame visits: only those enabled on active objects.
  size_t UpdaterCount() const { return updaters_.size(); }

  // Frame loop.
  void Frame(float dt);
  void Draw(Canvas& canvas);
  void QueueFocus(bool focused) { focusEvents_.push_back(focused); }
  // Runs a button's click handlers as a tap would (back key, scripts).
  bool ClickButton(GameObject* obj);
  // The topmost interactable button under the point, in draw order; null when there is
  // none or when a Blocker lies above it.
  // *blocked (when given) tells a press that a Blocker took from one that met nothing.
  Button* HitTest(Vec2 screenPoint, bool* blocked = nullptr) const;
  // The back key (released in this frame's input stage) has one owner at a time: the last
  // one pushed whose object still lives. A screen that takes the key pushes itself when it
  // comes and pops itself when it goes (a scene's manager of screen states, an overlay above
  // every scene); an owner whose object is gone drops out by itself. With no owner the
  // fallback runs (the panel stack's: it closes the top panel).
  void PushBackKeyOwner(GameObject* owner, std::function<void()> handler);
  void PopBackKeyOwner(const GameObject* owner);
  void SetBackKeyFallback(std::function<void()> handler) { backKeyFallback_ = std::move(handler); }
  // Objects of the layers above the engine that live as long as the world (the panel stack):
  // made on first use with the world, gone after its objects.
  template <class T>
  T& Part();
  // The press under way no longer counts as a tap (a list took it for a drag): the pressed
  // object hears its pointer-up now and its button is not clicked on release.
  void CancelPress();

  Scheduler& scheduler() { return scheduler_; }
  double RoutineNow() const { return time_; }

  // Internal hooks from objects and components.
  void ObjectBecameLive(GameObject* obj);
  void ComponentBecameLive(Component* c);
  void ComponentEnabledChanged(Component* c, bool active);
  void ComponentGone(Component* c);
  void ComponentUpdatingChanged(Component* c);
  void ObjectDeactivated(GameObject* obj);
  bool building() const { return building_; }

 private:
  void RunFocus();
  void RunFixedSteps(float dt);
  void RunTriggers();
  void RunStarts();
  void RunUpdates();
  void RunPointer();
  void RunBackKey();
  void FlushDestroys();
  void DoLoadScene(const std::string& name);
  void Awaken(GameObject* obj);
  void DrawTree(GameObject* obj, DrawContext& ctx);
  void SetCover(DrawContext& ctx);
  void DrawKept(GameObject* obj, DrawContext& ctx);
  void DestroyNow(GameObject* obj);
  void Farewell(GameObject* o);  // the tree's routines end, its components hear they go
  // Copies of pooling templates (GameObject::poolCopies).
  GameObject* Reuse(GameObject* original, GameObject* parent);
  bool Recycle(std::unique_ptr<GameObject>& owned);
  struct Pool;
  Pool& PoolOf(GameObject* original);
  void PairTrees(const GameObject* src, GameObject* dst);

  std::unique_ptr<BatchingStore> prefs_;
  std::unique_ptr<AudioOut> audio_;
  std::unique_ptr<Settings> settings_;
  std::unique_ptr<HttpClient> http_;
  Random random_;
  InputState input_;
  Scheduler scheduler_;
  std::unique_ptr<GameObject> sceneRoot_, persistentRoot_;
  std::map<std::string, std::function<void(World&)>> scenes_;
  std::string activeScene_, pendingScene_;
  // The components with an Update hook that are enabled on an active object, in the order
  // they first woke (the order their updates run in); a hole only while they run.
  struct Updater {
    uint64_t order;
    Component* c;
  };
  std::vector<Updater> updaters_;
  uint64_t wakeOrder_ = 0;
  bool updating_ = false;
  size_t updateAt_ = 0, updateHoles_ = 0, firstHole_ = SIZE_MAX;
  void UpdaterOn(Component* c);
  void UpdaterOff(Component* c);
  std::vector<Component*> fixedUpdaters_, pendingStarts_;
  std::vector<Component*> triggers_;  // every awoken 2D box, so contacts need no tree walk
  std::vector<Component*> occluders_;  // every awoken opaque box
  GameObject* coverer_ = nullptr;     // the board (or the kept part it is in) whose box is covered, until drawn
  std::vector<ObjRef> pendingDestroy_;  // references: a pending object may go with its parent first
  std::vector<ObjRef> destroyBatch_, awakenKids_;
  std::vector<Component*> startBatch_;
  std::vector<bool> focusEvents_;
  std::vector<std::pair<ObjRef, ObjRef>> contacts_;
  std::vector<BoxTrigger2D*> triggerBoxes_;  // RunTriggers' working lists
  std::vector<std::pair<ObjRef, ObjRef>> contactsNow_, contactsEntered_;
  struct Pool {
    Pool() = default;
    Pool(Pool&&) noexcept = default;
    ObjRef original;
    std::vector<std::unique_ptr<GameObject>> spare;  // room for every copy made
    size_t made = 0;
  };
  std::vector<Pool> pools_;
  std::vector<std::pair<const GameObject*, GameObject*>> pairs_;  // scratch of Reuse
  std::function<int64_t()> wallSource_;
  struct BackKeyOwner {
    ObjRef owner;
    std::function<void()> handler;
  };
  std::vector<BackKeyOwner> backKeyOwners_;  // bottom to top
  std::function<void()> backKeyFallback_;
  struct PartBase {
    virtual ~PartBase() = default;
  };
  template <class T>
  struct PartOf : PartBase {
    explicit PartOf(World& w) : value(w) {}
    T value;
  };
  std::map<const void*, std::unique_ptr<PartBase>> parts_;  // keyed by &partKey_<T>
  template <class T>
  static inline const char partKey_ = 0;
  // Records a kept picture's part as it draws (GameObject::keptPicture); kept warm.
  std::unique_ptr<RecordingCanvas> partRecorder_;
  bool recordingPart_ = false;
  int64_t wallJump_ = 0;
  double time_ = 0;
  float deltaTime_ = 0;
  float fixedAccum_ = 0;
  uint64_t frameCount_ = 0;
  bool quitRequested_ = false;
  bool building_ = false;
  ObjRef pressed_;
};

template <class T>
T& World::Part() {
  std::unique_ptr<PartBase>& slot = parts_[&partKey_<T>];
  if (!slot) slot = std::make_unique<PartOf<T>>(*this);
  return static_cast<PartOf<T>&>(*slot).value;
}

// eng::W(), the current world, is declared in world_ref.h. The store, the clock, the generator,
// audio, HTTP and the objects have their own small headers (Prefs, GameTime, Rng, Audio, Http;
// clock.h, scene_objects.h): code that needs only those includes them, not this.

}  // namespace eng
