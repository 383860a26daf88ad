// Session controller: creation from the store, scene start, the purse with its label and
// store, and every income path.
#include "core/system_mgr.h"

#include <cmath>
#include <cstdlib>

#include "core/achieve_checker.h"
#include "core/cooltime_button.h"
#include "core/hero_walk.h"
#include "core/number_text.h"
#include "core/save_keys.h"
#include "core/session_events.h"
#include "core/system_mgr_view.h"
#include "core/texts.h"
#include "platform/ads/rewarded_video.h"
#include "platform/app_requests.h"
#include "platform/clock.h"
#include "platform/game_object.h"
#include "platform/input.h"
#include "platform/log.h"
#include "platform/message.h"
#include "platform/pref_store.h"
#include "platform/random.h"
#include "platform/scene_objects.h"
#include "platform/widgets/audio_source.h"
#include "platform/widgets/label.h"
#include "platform/widgets/object_link.h"

SystemMgr* SystemMgr::_systemMgr = nullptr;

using eng::SetText;

namespace {
constexpr int64_t kWalkingLimit = EconomyStats::kWalkingLimit;

// A missing object or component is logged and gives an empty reference, so users of the result
// must test it.
template <class T>
eng::CompRef<T> FindComp(const char* name) {
  eng::GameObject* o = eng::FindObject(name);
  T* c = o ? o->GetComponent<T>() : nullptr;
  if (!c) eng::Log(std::string("SystemMgr: the scene has no ") + name);
  return eng::CompRef<T>(c);
}
}  // namespace

// Null while the scene has no view; the callers here test for that and carry on without labels.
SystemMgrView* SystemMgr::View() { return SystemMgrView::_systemMgrView; }

// The shop is built on the copy's own _stats and _wallet and takes only the store from the
// original, so purchases on the copy do not touch the original's purse. The list is written by
// hand: a member left out of it, as _gameStats is, starts from its default in the copy.
SystemMgr::SystemMgr(const SystemMgr& o)
    : eng::Component(o),
      _stats(o._stats),
      _wallet(o._wallet),
      _shop(_stats, _wallet, o._shop.Store()),
      _eventFx(o._eventFx),
      _levelupBn(o._levelupBn),
      _ingameLabel(o._ingameLabel),
      _feverCount(o._feverCount),
      _rateIt(o._rateIt),
      _bnSkill(o._bnSkill),
      _heroObjGroup(o._heroObjGroup),
      _audio(o._audio),
      _unitOverCount(o._unitOverCount),
      _isUnitOverCount(o._isUnitOverCount),
      _stateChange(o._stateChange),
      _purseChange(o._purseChange),
      bnAudio(o.bnAudio),
      _lastDelayMinutes(o._lastDelayMinutes) {}

// The order matters. The shop is attached and the levels are loaded before DeriveStats turns them
// into values, and the scene objects are found before FillLabels, which passes the recharge speed
// to _bnSkill.
void SystemMgr::Awake() {
  _systemMgr = this;
  // A view made after the controller is filled by the controller of the moment.
  static const eng::Notification::Token fillNewViews = SystemMgrView::Created.Add([] {
    // The subscription is made once per process and can outlive the controller that made it, so it
    // goes through the static pointer and not through a captured this.
    if (SystemMgr* sys = _systemMgr) sys->FillLabels();
  });
  (void)fillNewViews;
  auto& p = eng::Prefs();
  // A store without the long key gets the integer level copied into it as text; an existing long
  // value is left alone.
  if (!p.HasKey(keys::kMyLevelLong)) p.SetString(keys::kMyLevelLong, std::to_string(p.GetInt(keys::kMyLevel)));
  _shop.Attach(p);
  _stats.LoadAddLevelCount(p);
  // Uses the purchase mode loaded just above, so the x10 mark matches the saved mode from the
  // start.
  if (eng::GameObject* bn = eng::FindObject("Bn_LvCount"))
    if (eng::GameObject* x10 = bn->child(0)) x10->SetActive(_addLevelCount == 10);
  _stats.LoadPlayerLevel(p);
  _wallet.LoadWallet(p);
  _stats.LoadLevels(p);
  _rateIt = keys::ReadInt(p, keys::kRateIt, 0) == 1;
  _stats.DeriveStats();
  _gameStats.Load(p);
  _gameStats.LevelReached(_myLevel);
  _feverCount = 0;
  FindSceneObjects();
  FillLabels();
  _isUnitOverCount = false;
  _unitOverCount = 0;
}

void SystemMgr::FindSceneObjects() {
  _bnSkill = FindComp<CooltimeButton>("Bn_Skill");
  _heroObjGroup = FindComp<eng::ObjectLink>("Unit_Hero_Group");
  _audio = eng::CompRef<eng::AudioSource>(gameObject()->GetComponent<eng::AudioSource>());
  bnAudio = FindComp<eng::AudioSource>("BnSound");
}

void SystemMgr::FillLabels() {
  if (SystemMgrView* v = View()) {
    v->ShowFeverCount(FloatText(_feverCount));
    v->ShowPlayerLevel(_myLevel);
    v->ShowGold(GoldText());
    v->ShowRuby(_myRuby);
    for (Stat s : kAllStats) v->ShowStatLevel(s, Level(s));
  }
  AllNeedGoldCount();
  BuffUiInfo();
  ShowIngameLabels();
  if (auto* skill = _bnSkill.get()) skill->_speed = _skillCooltime;
}

void SystemMgr::ShowIngameLabels() {
  if (_ingameLabel.size() > 0) SetText(_ingameLabel[0], PlainText(_unitDigGold));
  if (_ingameLabel.size() > 1) SetText(_ingameLabel[1], PlainText(_tapGold));
}

// Relies on the state Awake loaded. The income of heroes beyond the walking limit is not started
// here: SpawnUnit does that once it has counted them.
void SystemMgr::Start() {
  eng::KeepScreenOn(true);
  StartRoutine(SpawnUnit());
  const std::string rebirthInfo = RebirthInfo();
  SessionEventHub::Of(gameObject()).Each([&](SessionEvents& e) { e.SessionStarted(rebirthInfo); });
  BgmCall();
  StartRoutine(ShowTutorialTap());
  StartRoutine(SummitHeroCountGold());
}

void SystemMgr::OnDestroy() {
  _gameStats.Flush();
  // Another controller may have taken the pointer in its own Awake; clearing it then would cut off
  // the live one.
  if (_systemMgr == this) _systemMgr = nullptr;
}

// The game may be killed in the background: the taps' gold since the last save goes too.
void SystemMgr::OnApplicationFocus(bool focused) {
  if (focused) return;
  SaveGold();
  _gameStats.Flush();
}

// A world torn down at once runs no OnDestroy: the instance must not outlive the component.
SystemMgr::~SystemMgr() {
  if (_systemMgr == this) _systemMgr = nullptr;
}

// Taps land anywhere, buttons included.
void SystemMgr::Update() {
  // Counted before the overlay test, so time spent on a video is still played time.
  _gameStats.Played(eng::DeltaTime());
  if (eng::RewardedVideoClient::OverlayShown()) return;  // taps on the video are not digs
  const auto& in = eng::Input();
  // Both buttons going down in one frame pay a single tap.
  if (in.primaryDown || in.secondaryDown) SubmitTapGold();
}

// ---- purse ----

void SystemMgr::MyGoldToTextLabel() {
  if (SystemMgrView* v = View()) v->ShowGold(GoldText());
  // Raised after the purse has changed and even without a view, since listeners judge prices by
  // it.
  _purseChange.Raise();
}

void SystemMgr::ShowRubies() {
  if (SystemMgrView* v = View()) v->ShowRuby(_myRuby);
  _purseChange.Raise();
}

void SystemMgr::SpendGold(int64_t value) {
  TakeGold(value);
  MyGoldToTextLabel();
}

void SystemMgr::SpendRuby(int64_t value) {
  TakeRubies(value);
  ShowRubies();
}

// ---- income ----

void SystemMgr::ShowEffectCopy(int fx, float dx) {
  // A missing effect is simply skipped; the gold has been added before this is called.
  if (fx >= static_cast<int>(_eventFx.size())) return;
  eng::GameObject* tpl = _eventFx[fx].get();
  if (!tpl) return;
  eng::GameObject* copy = eng::Instantiate(tpl, tpl->parent());
  copy->localScale = {1, 1, 1};
  // The copy is scaled and placed before it is activated, so it does not appear in the wrong spot
  // first.
  copy->localPosition = tpl->localPosition + eng::Vec3{dx, 0, 0};
  copy->SetActive(true);
}

// A tap's gold is written with the next save of the purse (the next income, at the latest
// within a second): taps come many times a second.
void SystemMgr::SubmitTapGold() {
  _gameStats.Tapped();
  AddGold(_tapGold, Save::WithNext);
  MyGoldToTextLabel();
  ShowEffectCopy(2, 0);
}

// Unlike a tap, a hero's load is saved at once, by AddGold's default.
void SystemMgr::SubmitGold() {
  AddGold(_unitDigGold);
  MyGoldToTextLabel();
  ShowEffectCopy(1, 0);
}

eng::Routine SystemMgr::SummitHeroCountGold() {
  for (;;) {
    co_await eng::WaitSeconds{1.0f};
    // The amount is worked out anew each second, so a purchase counts from the next payment. This
    // save also carries any tap gold still waiting.
    AddGold(HeroCountGold());
    MyGoldToTextLabel();
  }
}

eng::GameObject* SystemMgr::RandomHeroObjCall() {
  const int k = eng::Rng().Range(0, 8);
  auto* group = _heroObjGroup.get();
  return group ? group->at(static_cast<size_t>(k)) : nullptr;
}

void SystemMgr::SpawnOneUnit(int index) {
  eng::GameObject* tpl = RandomHeroObjCall();
  if (!tpl) {
    eng::Log("SpawnUnit: no hero template");
    return;
  }
  eng::GameObject* unit = eng::Instantiate(tpl, tpl->parent());
  // A negative index leaves the copy's name as it is.
  if (index >= 0) unit->name = "Unit_" + std::to_string(index);
  unit->tag = "Hero";
  for (auto& c : unit->components())
    if (dynamic_cast<HeroWalk*>(c.get())) c->SetEnabled(true);
  unit->SetActive(true);
}

eng::Routine SystemMgr::SpawnUnit() {
  // The count is taken once, before the waits; a purchase made while heroes are still appearing
  // does not lengthen this loop.
  const int64_t n = _unitCount;
  co_await eng::WaitSeconds{1.0f};
  for (int64_t i = 0; i < n; ++i) {
    if (i < kWalkingLimit) {
      co_await eng::WaitSeconds{eng::Rng().Range(0.3f, 0.5f)};
      SpawnOneUnit(static_cast<int>(i));
    } else {
      // Heroes past the limit get no object and are only counted: with five more than
      // kWalkingLimit, _unitOverCount grows by 5.
      ++_unitOverCount;
    }
  }
  if (_unitOverCount > 0 && !_isUnitOverCount) {
    // The flag allows one payout routine only; a second one would pay the same heroes twice.
    _isUnitOverCount = true;
    StartRoutine(SubmitGoldOverUnit());
  }
}

eng::Routine SystemMgr::SubmitGoldOverUnit() {
  for (;;) {
    // The period is read again each round. Five uncounted walkers at 20 gold a load bring 100 per
    // period.
    co_await eng::WaitSeconds{OverUnitPeriod()};
    AddGold(_unitDigGold * _unitOverCount);
    MyGoldToTextLabel();
  }
}

void SystemMgr::SubmitEventGold(int64_t value) {
  AddGold(Earned(value));
  MyGoldToTextLabel();
}

void SystemMgr::SubmitEventRuby(int value) {
  // Every ruby gain of the game is positive; a message can carry anything.
  if (value < 0) {
    eng::Log("SubmitEventRuby " + std::to_string(value) + " refused: a ruby gain is never negative");
    return;
  }
  AddRubies(value);
  ShowRubies();
}

void SystemMgr::SubmitDelayTimeGold(float delayTime) {
  // Under three minutes nothing is paid and _lastDelayMinutes keeps its earlier value.
  if (!(delayTime >= 3.0f)) return;  // also refuses NaN
  _lastDelayMinutes = delayTime;
  const int64_t gold = DelayTimeGold(delayTime);
  const int64_t paid = Earned(gold);
  AddGold(paid);
  _gameStats.AwayGold(paid);
  MyGoldToTextLabel();
  StartRoutine(ShowDelayTimeGoldMessage(GroupedText(gold)));
}

void SystemMgr::MyLevelUp(int value) {
  // Levels are only ever gained, and the level stays within what the store keeps.
  const int64_t gained = (_addLevelCount == 10 ? 10LL : 1LL) * value;
  // Comparing with the room left avoids adding to the level before the test. In x10 mode a value
  // of 3 needs room for 30 levels.
  if (value < 0 || gained > keys::kPlayerMaxLevel - _myLevel) {
    eng::Log("MyLevelUp " + std::to_string(value) + " refused: the player level " + std::to_string(_myLevel) +
             " would leave 1 to " + std::to_string(keys::kPlayerMaxLevel));
    return;
  }
  // Takes the plain value; gained serves only the range test above.
  _stats.AddPlayerLevels(eng::Prefs(), value);
  _gameStats.LevelReached(_myLevel);
  if (SystemMgrView* v = View()) v->ShowPlayerLevel(_myLevel);
  SessionEventHub& hub = SessionEventHub::Of(gameObject());
  hub.Each([](SessionEvents& e) { e.PlayerLevelRaised(); });
  if (_myLevel <= 99999) CheckAchieveData(0, static_cast<int>(_myLevel));
  // Sent at every level gain from 110 on while _rateIt is false, after the listeners have heard of
  // the level itself.
  if (!_rateIt && _myLevel >= 110) hub.Each([](SessionEvents& e) { e.RatingDue(); });
}

void SystemMgr::GameQuit() { eng::Quit(); }

// Builds two blocks: the first from rebirth level r - 1 and the multipliers in force, the second
// from r and the multipliers worked out here.
std::string SystemMgr::RebirthInfo() const {
  auto pct = [](float d) {
    char buf[32];
    // The factor is what remains of the price, so 0.95 is shown as a 5.0 percent reduction.
    std::snprintf(buf, sizeof buf, "%.1f", static_cast<double>((1.0f - d) * 100.0f));
    return std::string(buf);
  };
  const int r = _rebirthLv;
  float next;
  // Level 0 keeps the factor 1 and shows 0.0%. Level 4 gives 1 - 0.05 = 0.95, shown as 5.0% beside
  // x5.
  if (r == 0) next = 1.0f;
  else if (r + 1 > 1) next = 1.0f - 0.01f * static_cast<float>(r + 1);
  else next = 0.0f;
  std::string first = Text(32) + ": " + PlainText(r - 1) + "\n" + Text(38) + " " + Text(39) + " x" +
                      PlainText(_rebirthEarnGoldUp) + " + " + Text(41) + " " + pct(_rebirthLvupGoldDown) + "%";
  std::string second = Text(32) + ": " + PlainText(r) + "\n" + Text(38) + " : " + Text(39) + " x" +
                       PlainText(r + 1) + " + " + Text(41) + " " + pct(next) + "%";
  // Listeners get both blocks in one string, and the underscore marks where the second begins.
  return first + "_" + second;
}
