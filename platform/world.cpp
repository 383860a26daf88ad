#include "platform/world.h"

#include <algorithm>
#include <ctime>
#include <typeinfo>

#include "platform/clock.h"
#include "platform/draw_context.h"
#include "platform/log.h"
#include "platform/recording_canvas.h"
#include "platform/app_requests.h"
#include "platform/scene_objects.h"
#include "platform/message.h"
#include "platform/settings.h"
#include "platform/widgets/blocker.h"
#include "platform/widgets/box_trigger.h"
#include "platform/widgets/button.h"
#include "platform/widgets/occluder.h"
#include "platform/widgets/text_input.h"

namespace eng {
namespace {
World* g_current = nullptr;

void SetCurrent(World* w, const float* deltaTime) {
  g_current = w;
  detail::currentDeltaTime = deltaTime;
}

// The inset of the clip the object's children are kept in; negative: they are not clipped.
float ChildClipInset(const GameObject* o) {
  for (auto& c : o->components())
    if (c->enabled() && c->ClipsChildren()) return std::max(0.0f, c->ClipInset());
  return -1;
}

std::unique_ptr<GameObject> MakeRoot(const char* name) {
  auto root = std::make_unique<GameObject>(name);
  root->SetActive(true);
  return root;
}
}  // namespace

World::World(std::unique_ptr<PrefStore> prefs, uint64_t seed)
    : prefs_(std::make_unique<BatchingStore>(std::move(prefs))), audio_(MakeSilentAudio()),
      settings_(std::make_unique<Settings>()), http_(MakeOfflineHttpClient()), random_(seed) {
  SetCurrent(this, &deltaTime_);
  for (auto* root : {&sceneRoot_, &persistentRoot_}) {
    *root = MakeRoot(root == &sceneRoot_ ? "SceneRoot" : "Surviving");
    (*root)->world_ = this;
    (*root)->live_ = true;
    (*root)->activeInHierarchy_ = true;
  }
  wallSource_ = [] { return static_cast<int64_t>(std::time(nullptr)); };
}

World::~World() {
  prefs_->FlushAll();
  sceneRoot_.reset();
  persistentRoot_.reset();
  pools_.clear();
  pendingStarts_.clear();
  updaters_.clear();
  fixedUpdaters_.clear();
  if (g_current == this) SetCurrent(nullptr, nullptr);
}

World& World::Current() { return *g_current; }
World& W() { return *g_current; }
bool World::HasCurrent() { return g_current != nullptr; }
void World::MakeCurrent(World* w) { SetCurrent(w, w ? &w->deltaTime_ : nullptr); }

// The accessors of the small headers (clock.h, pref_store.h, random.h, scene_objects.h, ...).
double GameTime() { return g_current->time(); }
uint64_t FrameCount() { return g_current->frameCount(); }
int64_t WallNow() { return g_current->WallNow(); }
PrefStore& Prefs() { return g_current->prefs(); }
Random& Rng() { return g_current->random(); }
AudioOut& Audio() { return g_current->audio(); }
HttpClient& Http() { return g_current->http(); }
InputState& Input() { return g_current->input(); }
Settings& CurrentSettings() { return g_current->settings(); }
bool HasWorld() { return g_current != nullptr; }
GameObject* FindObject(std::string_view name) { return g_current->Find(name); }
std::vector<GameObject*> FindWithTag(std::string_view tag) { return g_current->FindWithTag(tag); }
GameObject* CreateObject(std::string name, GameObject* parent) { return g_current->CreateObject(std::move(name), parent); }
GameObject* Instantiate(GameObject* original, GameObject* parent) { return g_current->Instantiate(original, parent); }
void DestroyObject(GameObject* obj) { g_current->Destroy(obj); }
void DontDestroyOnLoad(GameObject* obj) { g_current->DontDestroyOnLoad(obj); }
GameObject* PersistentRoot() { return g_current->persistentRoot(); }
bool ClickButton(GameObject* obj) { return g_current->ClickButton(obj); }
void LoadScene(const std::string& name) { g_current->LoadScene(name); }
bool HasScene(const std::string& name) { return g_current->HasScene(name); }
const std::string& ActiveScene() { return g_current->activeScene(); }
GameObject* SceneRoot() { return g_current->sceneRoot(); }
Button* HitTest(Vec2 screenPoint, bool* blocked) { return g_current->HitTest(screenPoint, blocked); }
void CancelPress() { g_current->CancelPress(); }
const std::string& DeviceLanguage() { return g_current->deviceLanguage; }
void Quit() { g_current->Quit(); }
bool QuitRequested() { return g_current->quitRequested(); }
void KeepScreenOn(bool on) { g_current->keepScreenOn = on; }
bool DeveloperPanel() { return g_current->developerPanel; }
GameObject* CreateObject(World& w, std::string name, GameObject* parent) { return w.CreateObject(std::move(name), parent); }
GameObject* FindObject(const World& w, std::string_view name) { return w.Find(name); }

void World::SetSettings(std::unique_ptr<Settings> s) { settings_ = std::move(s); }

int64_t World::WallNow() const { return wallSource_() + wallJump_; }

// ---- scenes ----

void World::RegisterScene(const std::string& name, std::function<void(World&)> builder) {
  scenes_[name] = std::move(builder);
}

void World::LoadScene(const std::string& name) { pendingScene_ = name; }

void World::LoadSceneNow(const std::string& name) { DoLoadScene(name); }

void World::DoLoadScene(const std::string& name) {
  auto it = scenes_.find(name);
  if (it == scenes_.end()) {
    Log("Scene " + name + " is not registered");
    return;
  }
  // What the store holds back is written before the scene that holds it goes.
  prefs_->FlushAll();
  // Everything but the surviving objects goes, with its routines.
  while (!sceneRoot_->children().empty()) DestroyNow(sceneRoot_->children().back().get());
  pools_.clear();
  pressed_ = ObjRef();
  building_ = true;
  activeScene_ = name;
  it->second(*this);
  building_ = false;
  Awaken(sceneRoot_.get());
}

void World::Awaken(GameObject* obj) {
  if (!obj->live_) {
    obj->live_ = true;
    for (size_t i = 0; i < obj->components().size(); ++i)
      ComponentBecameLive(obj->components()[i].get());
  }
  // A snapshot: an Awake may move objects away (to the surviving root) or add new ones. The
  // snapshots of all levels share one list, each level its own stretch at the end of it.
  const size_t first = awakenKids_.size();
  for (auto& ch : obj->children()) awakenKids_.emplace_back(ch.get());
  const size_t last = awakenKids_.size();
  for (size_t i = first; i < last; ++i)
    if (GameObject* c = awakenKids_[i].get()) Awaken(c);
  awakenKids_.resize(first);
}

// ---- objects ----

GameObject* World::CreateObject(std::string name, GameObject* parent) {
  if (!parent) parent = sceneRoot_.get();
  auto owned = std::make_unique<GameObject>(std::move(name));
  GameObject* obj = owned.get();
  obj->world_ = this;
  obj->parent_ = parent;
  obj->activeInHierarchy_ = parent->activeInHierarchy_ && obj->activeSelf_;
  obj->live_ = !building_ && parent->live_;
  parent->children_.push_back(std::move(owned));
  return obj;
}

GameObject* World::Instantiate(GameObject* original, GameObject* parent) {
  if (!original) {
    Log("Instantiate: the original object is missing");
    return nullptr;
  }
  if (!parent) parent = original->parent_ ? original->parent_ : sceneRoot_.get();
  if (original->poolCopies)
    if (GameObject* reused = Reuse(original, parent)) return reused;
  ObjectRegistry::BeginCopy();
  std::function<std::unique_ptr<GameObject>(const GameObject*)> cloneTree =
      [&](const GameObject* src) {
        auto c = std::make_unique<GameObject>(src->name);
        c->tag = src->tag;
        c->localPosition = src->localPosition;
        c->localEuler = src->localEuler;
        c->localScale = src->localScale;
        c->size = src->size;
        c->keptPicture = src->keptPicture;
        c->activeSelf_ = src->activeSelf_;
        ObjectRegistry::MapObject(const_cast<GameObject*>(src), c.get());
        for (auto& ch : src->children_) c->children_.push_back(cloneTree(ch.get()));
        return c;
      };
  auto copy = cloneTree(original);
  // Components are copied once every object of the tree exists, so that references into
  // the tree can be pointed at the copies.
  std::vector<std::pair<const GameObject*, GameObject*>> pairs;
  std::function<void(const GameObject*, GameObject*)> walk = [&](const GameObject* s, GameObject* d) {
    pairs.emplace_back(s, d);
    for (size_t i = 0; i < s->children().size(); ++i) walk(s->children()[i].get(), d->children()[i].get());
  };
  walk(original, copy.get());
  for (auto& [s, d] : pairs)
    for (auto& c : s->components()) {
      auto cc = c->Clone();
      ObjectRegistry::MapComponent(c.get(), cc.get());
      cc->gameObject_ = d;
      d->components_.push_back(std::move(cc));
    }
  ObjectRegistry::EndCopy();
  for (auto& [s, d] : pairs) {
    d->world_ = this;
    for (auto& ch : d->children_) ch->parent_ = d;
  }
  GameObject* obj = copy.get();
  if (original->poolCopies) {
    obj->copiedFrom_ = original;
    Pool& pool = PoolOf(original);
    pool.spare.reserve(++pool.made);  // taking it back later asks nothing of the heap
  }
  obj->parent_ = parent;
  parent->children_.push_back(std::move(copy));
  obj->RefreshActive(parent->activeInHierarchy_);
  if (!building_ && parent->live_) Awaken(obj);
  return obj;
}

namespace {
// Whether copy still has the template's shape: the same children and component classes.
bool SameShape(const GameObject* original, const GameObject* copy) {
  if (original->children().size() != copy->children().size() ||
      original->components().size() != copy->components().size())
    return false;
  for (size_t i = 0; i < copy->components().size(); ++i)
    if (typeid(*original->components()[i]) != typeid(*copy->components()[i])) return false;
  for (size_t i = 0; i < copy->children().size(); ++i)
    if (!SameShape(original->children()[i].get(), copy->children()[i].get())) return false;
  return true;
}

// A pooled object takes a new identity (every reference to it reads as null, as to a
// destroyed object) and leaves the world's lists.
void Retire(GameObject* o, World& w, uint32_t* index, uint32_t* gen) {
  ObjectRegistry::Unregister(*index);
  ObjectRegistry::Register(o, index, gen);
  for (auto& c : o->components()) w.ComponentGone(c.get());
}
}  // namespace

void World::PairTrees(const GameObject* src, GameObject* dst) {
  pairs_.emplace_back(src, dst);
  for (size_t i = 0; i < src->children_.size(); ++i) PairTrees(src->children_[i].get(), dst->children_[i].get());
}

GameObject* World::Reuse(GameObject* original, GameObject* parent) {
  Pool* pool = nullptr;
  for (auto& p : pools_)
    if (p.original.get() == original) pool = &p;
  if (!pool || pool->spare.empty()) return nullptr;
  std::unique_ptr<GameObject> copy = std::move(pool->spare.back());
  pool->spare.pop_back();
  // The same steps as a new copy: objects first, then components, references remapped.
  pairs_.clear();
  PairTrees(original, copy.get());
  ObjectRegistry::BeginCopy();
  for (auto& [s, d] : pairs_) {
    d->name = s->name;
    d->tag = s->tag;
    d->localPosition = s->localPosition;
    d->localEuler = s->localEuler;
    d->localScale = s->localScale;
    d->size = s->size;
    d->activeSelf_ = s->activeSelf_;
    d->activeInHierarchy_ = false;
    d->live_ = false;
    d->destroyPending_ = false;
    ObjectRegistry::MapObject(const_cast<GameObject*>(s), d);
  }
  for (auto& [s, d] : pairs_)
    for (size_t i = 0; i < s->components_.size(); ++i) {
      Component* c = d->components_[i].get();
      c->RebuildFrom(*s->components_[i]);
      c->gameObject_ = d;
      ObjectRegistry::MapComponent(s->components_[i].get(), c);
    }
  ObjectRegistry::EndCopy();
  GameObject* obj = copy.get();
  obj->copiedFrom_ = original;
  obj->parent_ = parent;
  parent->children_.push_back(std::move(copy));
  obj->RefreshActive(parent->activeInHierarchy_);
  if (!building_ && parent->live_) Awaken(obj);
  return obj;
}

bool World::Recycle(std::unique_ptr<GameObject>& owned) {
  GameObject* original = owned->copiedFrom_.get();
  if (!original || !SameShape(original, owned.get())) return false;
  pairs_.clear();
  PairTrees(owned.get(), owned.get());
  for (auto& [s, d] : pairs_) Retire(d, *this, &d->refIndex_, &d->refGen_);
  owned->parent_ = nullptr;
  PoolOf(original).spare.push_back(std::move(owned));
  return true;
}

World::Pool& World::PoolOf(GameObject* original) {
  for (auto& p : pools_)
    if (p.original.get() == original) return p;
  pools_.emplace_back();
  pools_.back().original = original;
  return pools_.back();
}

void World::Destroy(GameObject* obj) {
  if (!obj || obj->destroyPending_ || obj == sceneRoot_.get() || obj == persistentRoot_.get()) return;
  obj->destroyPending_ = true;
  pendingDestroy_.emplace_back(obj);
}

void World::Farewell(GameObject* o) {
  for (auto& c : o->components()) {
    c->StopAllRoutines();
    if (c->onEnableCalled_) {
      c->onEnableCalled_ = false;
      UpdaterOff(c.get());
      c->OnDisable();
    }
    if (c->awoken_) c->OnDestroy();
  }
  for (size_t i = 0; i < o->children().size(); ++i) Farewell(o->children()[i].get());
}

void World::DestroyNow(GameObject* obj) {
  Farewell(obj);
  if (GameObject* p = obj->parent_) {
    std::unique_ptr<GameObject> owned = p->DetachChild(obj);
    if (owned && !Recycle(owned)) owned.reset();
  }
}

void World::FlushDestroys() {
  for (int round = 0; round < 8 && !pendingDestroy_.empty(); ++round) {
    destroyBatch_.swap(pendingDestroy_);  // both keep their room
    for (auto& r : destroyBatch_)
      if (GameObject* o = r.get()) DestroyNow(o);
    destroyBatch_.clear();
  }
}

void World::DontDestroyOnLoad(GameObject* obj) {
  if (!obj || !obj->parent_ || obj->parent_ == persistentRoot_.get()) return;
  auto owned = obj->parent_->DetachChild(obj);
  if (!owned) return;
  obj->parent_ = persistentRoot_.get();
  persistentRoot_->children_.push_back(std::move(owned));
}

namespace {
GameObject* FindIn(GameObject* root, std::string_view name) {
  for (auto& ch : root->children()) {
    if (ch->destroyPending()) continue;
    if (ch->name == name) return ch.get();
    if (auto* d = FindIn(ch.get(), name)) return d;
  }
  return nullptr;
}
void TagIn(GameObject* root, std::string_view tag, std::vector<GameObject*>& out) {
  for (auto& ch : root->children()) {
    if (ch->destroyPending()) continue;
    if (ch->tag == tag) out.push_back(ch.get());
    TagIn(ch.get(), tag, out);
  }
}
size_t CountIn(const GameObject* root) {
  size_t n = 0;
  for (auto& ch : root->children()) n += 1 + CountIn(ch.get());
  return n;
}
}  // namespace

GameObject* World::Find(std::string_view name) const {
  if (auto* o = FindIn(sceneRoot_.get(), name)) return o;
  return FindIn(persistentRoot_.get(), name);
}

GameObject* World::FindByPath(std::string_view path) const {
  for (GameObject* root : {sceneRoot_.get(), persistentRoot_.get()}) {
    GameObject* cur = root;
    std::string_view rest = path;
    while (cur && !rest.empty()) {
      const size_t slash = rest.find('/');
      cur = cur->FindChild(rest.substr(0, slash));
      rest = slash == std::string_view::npos ? std::string_view{} : rest.substr(slash + 1);
    }
    if (cur && cur != root) return cur;
  }
  return nullptr;
}

GameObject* World::FindByNameOrPath(std::string_view s) const {
  if (s.find('/') != std::string_view::npos) return FindByPath(s);
  return Find(s);
}

std::vector<GameObject*> World::FindWithTag(std::string_view tag) const {
  std::vector<GameObject*> out;
  TagIn(sceneRoot_.get(), tag, out);
  TagIn(persistentRoot_.get(), tag, out);
  return out;
}

size_t World::ObjectCount() const { return CountIn(sceneRoot_.get()) + CountIn(persistentRoot_.get()); }

// ---- component lifecycle ----

void World::ComponentBecameLive(Component* c) {
  GameObject* obj = c->gameObject_;
  if (!obj || !obj->live_ || !obj->activeInHierarchy()) return;
  if (!c->awoken_) {
    c->awoken_ = true;
    c->wakeOrder_ = ++wakeOrder_;
    if (c->hooks_ & kHookFixedUpdate) fixedUpdaters_.push_back(c);
    if (c->hooks_ & kIsTrigger) triggers_.push_back(c);
    if (c->hooks_ & kIsOccluder) occluders_.push_back(c);
    c->Awake();
  }
  if (c->enabled_ && !c->onEnableCalled_ && obj->activeInHierarchy()) {
    c->onEnableCalled_ = true;
    UpdaterOn(c);
    c->OnEnable();
    if (!c->started_) pendingStarts_.push_back(c);
  }
}

void World::ComponentEnabledChanged(Component* c, bool active) {
  if (active || !c->onEnableCalled_) return;
  c->onEnableCalled_ = false;
  UpdaterOff(c);
  c->OnDisable();
}

// Kept in wake order by a sorted insert; switching on and off is rare next to frames.
void World::UpdaterOn(Component* c) {
  if (!(c->hooks_ & kHookUpdate) || !c->updating_) return;
  auto it = std::lower_bound(updaters_.begin(), updaters_.end(), c->wakeOrder_,
                             [](const Updater& u, uint64_t order) { return u.order < order; });
  if (it != updaters_.end() && it->order == c->wakeOrder_) {
    if (!it->c) --updateHoles_;
    it->c = c;
    return;
  }
  const size_t at = static_cast<size_t>(it - updaters_.begin());
  updaters_.insert(it, {c->wakeOrder_, c});
  // One switched on during the updates before the one running now waits for the next
  // frame; one after it still runs in this one, as its place comes.
  if (updating_ && at <= updateAt_) ++updateAt_;
}

void World::UpdaterOff(Component* c) {
  if (!(c->hooks_ & kHookUpdate) || !c->wakeOrder_) return;
  auto it = std::lower_bound(updaters_.begin(), updaters_.end(), c->wakeOrder_,
                             [](const Updater& u, uint64_t order) { return u.order < order; });
  if (it == updaters_.end() || it->c != c) return;
  if (updating_) {
    it->c = nullptr;  // the loop's place stays where it is
    ++updateHoles_;
    firstHole_ = std::min(firstHole_, static_cast<size_t>(it - updaters_.begin()));
  } else {
    updaters_.erase(it);
  }
}

void World::ComponentUpdatingChanged(Component* c) {
  if (c->updating_) UpdaterOn(c);
  else UpdaterOff(c);
}

void World::ComponentGone(Component* c) {
  UpdaterOff(c);
  if (c->hooks_ & kHookFixedUpdate)
    std::replace(fixedUpdaters_.begin(), fixedUpdaters_.end(), c, static_cast<Component*>(nullptr));
  std::replace(pendingStarts_.begin(), pendingStarts_.end(), c, static_cast<Component*>(nullptr));
  std::replace(startBatch_.begin(), startBatch_.end(), c, static_cast<Component*>(nullptr));
  if (c->hooks_ & kIsTrigger)
    triggers_.erase(std::remove(triggers_.begin(), triggers_.end(), c), triggers_.end());
  if (c->hooks_ & kIsOccluder)
    occluders_.erase(std::remove(occluders_.begin(), occluders_.end(), c), occluders_.end());
}

void World::ObjectDeactivated(GameObject* obj) {
  for (auto& c : obj->components()) c->StopAllRoutines();
}

// ---- frame loop ----

void World::Frame(float dt) {
  deltaTime_ = dt;
  time_ += dt;
  ++frameCount_;
  prefs_->HoldWrites(true);
  http_->Poll();
  RunFocus();
  RunPointer();
  RunBackKey();
  RunFixedSteps(dt);
  RunStarts();
  RunUpdates();
  scheduler_.ResumeDue(time_);
  FlushDestroys();
  prefs_->EndFrame();
  if (!pendingScene_.empty()) {
    std::string name = std::move(pendingScene_);
    pendingScene_.clear();
    DoLoadScene(name);
    Log("Scene loaded: " + name);
  }
  input_.BeginFrame();
}

void World::RunFocus() {
  if (focusEvents_.empty()) return;
  auto events = std::move(focusEvents_);
  focusEvents_.clear();
  std::vector<CompRefBase> targets;
  std::function<void(GameObject*)> collect = [&](GameObject* o) {
    if (!o->activeInHierarchy()) return;
    for (auto& c : o->components())
      if ((c->hooks_ & kHookFocus) && c->enabled()) targets.emplace_back(c.get());
    for (auto& ch : o->children()) collect(ch.get());
  };
  for (bool f : events) {
    targets.clear();
    collect(sceneRoot_.get());
    collect(persistentRoot_.get());
    for (auto& t : targets)
      if (Component* c = t.get_base()) c->OnApplicationFocus(f);
    if (!f) prefs_->FlushAll();  // the game may be killed in the background
  }
}

Button* World::HitTest(Vec2 p, bool* blocked) const {
  // The last hit in draw order is the topmost: a button or a blocker, which takes the press.
  Button* hit = nullptr;
  bool byBlocker = false;
  std::function<void(GameObject*)> walk = [&](GameObject* o) {
    if (!o->activeInHierarchy() || o->destroyPending()) return;
    if (auto* b = o->GetComponent<Button>(); b && b->enabled() && b->interactable && ScreenBoxContains(o, p)) {
      hit = b;
      byBlocker = false;
    } else if (auto* k = o->GetComponent<Blocker>(); k && k->enabled() && k->Covers(p)) {
      hit = nullptr;
      byBlocker = true;
    }
    if (const float inset = ChildClipInset(o); inset >= 0) {
      if (!ScreenBoxContains(o, p, inset)) return;  // rows scrolled out of a list
      byBlocker = false;                 // a list lies above what blocked the point before it
    }
    for (auto& ch : o->children()) walk(ch.get());
  };
  walk(sceneRoot_.get());
  walk(persistentRoot_.get());
  if (blocked) *blocked = byBlocker;
  return hit;
}

void World::PushBackKeyOwner(GameObject* owner, std::function<void()> handler) {
  PopBackKeyOwner(owner);
  if (owner) backKeyOwners_.push_back({owner, std::move(handler)});
}

void World::PopBackKeyOwner(const GameObject* owner) {
  std::erase_if(backKeyOwners_, [owner](const BackKeyOwner& o) { return !o.owner || o.owner.get() == owner; });
}

void World::RunBackKey() {
  if (!input_.backReleased) return;
  std::erase_if(backKeyOwners_, [](const BackKeyOwner& o) { return !o.owner; });
  for (auto it = backKeyOwners_.rbegin(); it != backKeyOwners_.rend(); ++it) {
    if (it->owner->destroyPending()) continue;  // going at the end of this frame
    auto handler = it->handler;                 // the handler may push or pop owners
    handler();
    return;
  }
  if (backKeyFallback_) {
    auto handler = backKeyFallback_;
    handler();
  }
}

void World::RunPointer() {
  if (input_.primaryDown) {
    if (Button* b = HitTest(input_.pointer)) {
      GameObject* obj = b->gameObject();
      pressed_ = obj;
      b->pressed = true;
      for (size_t i = 0; i < obj->components().size(); ++i) obj->components()[i]->OnPointerDown();
    }
  }
  if (input_.primaryUp) {
    if (GameObject* obj = pressed_.get()) {
      pressed_ = ObjRef();
      Button* b = obj->GetComponent<Button>();
      if (b) b->pressed = false;
      for (size_t i = 0; i < obj->components().size(); ++i) obj->components()[i]->OnPointerUp();
      if (b && HitTest(input_.pointer) == b) {
        if (auto* ti = obj->GetComponent<TextInput>()) ti->Focus();
        b->Click();
      }
    }
  }
}

void World::CancelPress() {
  GameObject* obj = pressed_.get();
  pressed_ = ObjRef();
  if (!obj) return;
  if (auto* b = obj->GetComponent<Button>()) b->pressed = false;
  for (size_t i = 0; i < obj->components().size(); ++i) obj->components()[i]->OnPointerUp();
}

bool World::ClickButton(GameObject* obj) {
  if (!obj) return false;
  auto* b = obj->GetComponent<Button>();
  if (!b) {
    Log("click: " + obj->Path() + " is not a button");
    return false;
  }
  b->Click();
  return true;
}

void World::RunFixedSteps(float dt) {
  fixedAccum_ += dt;
  int guard = 0;
  while (fixedAccum_ + 1e-6f >= kFixedStep && guard++ < 10) {
    fixedAccum_ -= kFixedStep;
    for (size_t i = 0; i < fixedUpdaters_.size(); ++i) {
      Component* c = fixedUpdaters_[i];
      if (c && c->started_ && c->isActiveAndEnabled()) c->FixedUpdate();
    }
    RunTriggers();
  }
  // A long stall: drop what is left beyond ten steps rather than spiral. A partial step
  // is no backlog and stays.
  if (fixedAccum_ + 1e-6f >= kFixedStep) fixedAccum_ = 0;
  fixedUpdaters_.erase(std::remove(fixedUpdaters_.begin(), fixedUpdaters_.end(), nullptr),
                       fixedUpdaters_.end());
}

void World::RunTriggers() {
  if (triggers_.size() < 2 && contacts_.empty()) return;
  // The lists are the world's, kept from frame to frame with their room: a frame of
  // contacts asks nothing of the heap.
  std::vector<BoxTrigger2D*>& boxes = triggerBoxes_;
  boxes.clear();
  for (Component* c : triggers_)
    if (c->isActiveAndEnabled() && !c->gameObject()->destroyPending()) boxes.push_back(static_cast<BoxTrigger2D*>(c));
  if (boxes.size() < 2) {
    contacts_.clear();
    return;
  }
  // A contact is known by the two objects' identities, not addresses (a new object may take
  // a destroyed one's place in memory), in either order (objects move in the tree).
  auto known = [this](GameObject* a, GameObject* b) {
    for (auto& [x, y] : contacts_)
      if ((x.get() == a && y.get() == b) || (x.get() == b && y.get() == a)) return true;
    return false;
  };
  std::vector<std::pair<ObjRef, ObjRef>>& now = contactsNow_;
  std::vector<std::pair<ObjRef, ObjRef>>& entered = contactsEntered_;
  now.clear();
  entered.clear();
  for (size_t i = 0; i < boxes.size(); ++i)
    for (size_t j = i + 1; j < boxes.size(); ++j)
      if (boxes[i]->Overlaps(*boxes[j])) {
        GameObject* a = boxes[i]->gameObject();
        GameObject* b = boxes[j]->gameObject();
        now.emplace_back(a, b);
        if (!known(a, b)) entered.emplace_back(a, b);
      }
  contacts_.swap(now);
  auto notify = [](GameObject* self, GameObject* other) {
    if (!self || !other) return;
    auto* otherBox = other->GetComponent<BoxTrigger2D>();
    for (size_t k = 0; k < self->components().size(); ++k) {
      Component* c = self->components()[k].get();
      if ((c->hooks_ & kHookTrigger) && c->isActiveAndEnabled()) c->OnTriggerEnter2D(otherBox);
    }
  };
  for (auto& [a, b] : entered) {
    notify(a.get(), b.get());
    notify(b.get(), a.get());
  }
}

void World::RunStarts() {
  if (pendingStarts_.empty()) return;
  startBatch_.swap(pendingStarts_);  // both keep their room
  for (size_t i = 0; i < startBatch_.size(); ++i) {
    Component* c = startBatch_[i];
    if (!c || c->started_) continue;
    if (!c->isActiveAndEnabled()) continue;  // starts when it is next enabled
    c->started_ = true;
    c->Start();
  }
  startBatch_.clear();
}

namespace {
constexpr size_t kUpdatePrefetch = 4;
}  // namespace

void World::RunUpdates() {
  updating_ = true;
  for (updateAt_ = 0; updateAt_ < updaters_.size(); ++updateAt_) {
    // The components lie all over the heap: what a few places on will need is asked for
    // now, while this one runs, so the next calls do not wait for memory.
    if (updateAt_ + kUpdatePrefetch < updaters_.size()) {
      const char* ahead = reinterpret_cast<const char*>(updaters_[updateAt_ + kUpdatePrefetch].c);
      __builtin_prefetch(ahead);
      __builtin_prefetch(ahead + 64);
    }
    Component* c = updaters_[updateAt_].c;
    if (c && c->started_) c->Update();
  }
  updating_ = false;
  if (updateHoles_) {
    // Entries switched on since only move holes further on: none lies before the first.
    const auto from = updaters_.begin() + static_cast<std::ptrdiff_t>(std::min(firstHole_, updaters_.size()));
    updaters_.erase(std::remove_if(from, updaters_.end(), [](const Updater& u) { return !u.c; }), updaters_.end());
    updateHoles_ = 0;
    firstHole_ = SIZE_MAX;
  }
}

// ---- drawing ----

void World::Draw(Canvas& canvas) {
  DrawContext ctx(canvas);
  ctx.time = time_;
  ctx.figures = &figureShaper;
  SetCover(ctx);
  DrawTree(sceneRoot_.get(), ctx);
  DrawTree(persistentRoot_.get(), ctx);
  if (coverer_) canvas.SetCover(0, 0, 0, 0);
  coverer_ = nullptr;
}

// The largest opaque box on the screen (a panel's body over everything): what is drawn
// before it wholly inside it is hidden, and the canvas may skip it until it is reached.
void World::SetCover(DrawContext& ctx) {
  coverer_ = nullptr;
  float best = 0, bx = 0, by = 0, bw = 0, bh = 0;
  for (Component* c : occluders_) {
    float x, y, w, h;
    if (!c->isActiveAndEnabled() || !static_cast<const Occluder*>(c)->OpaqueBox(ctx, x, y, w, h)) continue;
    if (w * h <= best) continue;
    best = w * h, bx = x, by = y, bw = w, bh = h;
    coverer_ = c->gameObject();
  }
  if (!coverer_) return;
  // A board inside a kept part is drawn with the whole part, in one go where the part is
  // reached: the cover ends there, before anything of the part is drawn.
  for (GameObject* o = coverer_->parent(); o; o = o->parent())
    if (o->keptPicture) coverer_ = o;
  ctx.canvas.SetCover(bx, by, bw, bh);
}

void World::DrawTree(GameObject* obj, DrawContext& ctx) {
  if (!obj->activeInHierarchy()) return;
  if (obj == coverer_) {  // from here on, drawn over it
    ctx.canvas.SetCover(0, 0, 0, 0);
    coverer_ = nullptr;
  }
  if (obj->keptPicture && !recordingPart_ && !ctx.Clipped()) return DrawKept(obj, ctx);
  bool ownsChildren = false;
  for (auto& c : obj->components()) {
    if ((c->hooks_ & kHookDraw) && c->enabled()) c->Draw(ctx);
    if (c->DrawsChildren() && c->enabled()) ownsChildren = true;
  }
  if (ownsChildren) return;
  const float inset = ChildClipInset(obj);
  const bool clip = inset >= 0;
  if (clip) {
    const Point p = ctx.Centre(obj);
    const Vec2 sz = ctx.Size(obj);
    if (!ctx.PushClip(p.x - sz.x / 2 + inset, p.y - sz.y / 2 + inset, sz.x - 2 * inset, sz.y - 2 * inset)) return;
  }
  for (size_t i = 0; i < obj->children().size(); ++i) DrawTree(obj->children()[i].get(), ctx);
  if (clip) ctx.PopClip();
}

// The part is recorded as it draws and handed over whole: a canvas that keeps pictures
// copies the one it kept while the recording stays the same. A part inside another, or
// under a clip, draws as it is.
void World::DrawKept(GameObject* obj, DrawContext& ctx) {
  if (!partRecorder_) partRecorder_ = std::make_unique<RecordingCanvas>();
  RecordingCanvas& rec = *partRecorder_;
  const Point origin = ctx.Centre(obj);
  rec.Begin(origin, &ctx.canvas);
  DrawContext inner(rec);
  inner.time = ctx.time;
  inner.figures = ctx.figures;
  recordingPart_ = true;
  DrawTree(obj, inner);
  recordingPart_ = false;
  if (rec.CallCount() > 0) ctx.canvas.DrawLayer(rec.Hash(), origin, [&rec](Canvas& c) { rec.Replay(c); });
}

}  // namespace eng
