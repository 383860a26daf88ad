/*
 * Runs one hero's repeated trip between home and a randomly placed monster. Start subscribes to
 * the shared state, picks the first target and sets the unit walking; Update then moves it by the
 * fraction _i along the line between _homePos and _targetPos. At either end Arrive stops the
 * updates through SetState and starts a routine, which waits, resets _i and sends the unit the
 * other way. The free functions work in positions relative to the field, so objects under
 * different parents can be compared.
 */
#include "field/unit_move.h"

#include <cmath>
#include <string>

#include "core/system_mgr.h"
#include "platform/clock.h"
#include "platform/game_object.h"
#include "platform/log.h"
#include "platform/message.h"
#include "platform/random.h"
#include "platform/scene_objects.h"
#include "platform/widgets/animator.h"
#include "platform/widgets/field_view.h"
#include "platform/widgets/object_link.h"
#include "platform/widgets/text3d.h"

namespace {

constexpr int kMonsterKinds = 6;
constexpr float kMonsterHeight = -0.5f;
constexpr float kSpotHeight = 0.5f;

const eng::Vec3 kFaceRight{0, 0, 0};
const eng::Vec3 kFaceLeft{0, 0, 180};

bool DrawsField(const eng::GameObject* o) { return o->GetComponent<eng::FieldView>() != nullptr; }

// Clamped like the engine's Lerp, but the end factor lands exactly on the end point.
eng::Vec3 WalkPoint(const eng::Vec3& from, const eng::Vec3& to, float t) {
  if (t >= 1) return to;
  return eng::Lerp(from, to, t);
}

void Play(eng::Animator* a, const char* state) {
  if (a) a->Play(state);
}

}  // namespace

eng::Vec3 FieldPosition(const eng::GameObject* obj) { return FieldPositionBelow(obj, FieldOf(obj)); }

const eng::GameObject* FieldOf(const eng::GameObject* obj) {
  for (const eng::GameObject* o = obj; o; o = o->parent())
    if (DrawsField(o)) return o;
  return nullptr;
}

eng::Vec3 FieldPositionBelow(const eng::GameObject* obj, const eng::GameObject* field) {
  eng::Vec3 p;
  // With a null field the sum runs all the way up to the root.
  for (const eng::GameObject* o = obj; o && o != field; o = o->parent()) p = p + o->localPosition;
  return p;
}

void SetFieldPosition(eng::GameObject* obj, const eng::Vec3& p) {
  // Takes off what the parents already add: for p.x 6 under a parent at field x 2, the local x
  // becomes 4.
  obj->localPosition = p - FieldPosition(obj->parent());
}

const eng::MessageTable* UnitMove::Messages() const {
  static const eng::MessageTable t{
      eng::Msg("ReadState", &UnitMove::ReadState),   eng::Msg("RandomTarget", &UnitMove::RandomTarget),
      eng::Msg("DigAction", &UnitMove::DigAction),   eng::Msg("HomeAction", &UnitMove::HomeAction),
      eng::Msg("ShowFxGold", &UnitMove::ShowFxGold),
  };
  return &t;
}

void UnitMove::Start() {
  SystemMgr* sys = SystemMgr::_systemMgr;
  if (!sys) {
    eng::Log("UnitMove: no SystemMgr in the scene");
    SetEnabled(false);
    return;
  }
  _subscription.owner = sys;
  // The callback captures this, so OnDestroy has to remove it by its token before the unit is
  // gone.
  _subscription.token = sys->_stateChange.Add([this] { ReadState(); });

  eng::GameObject* group = eng::FindObject("Unit_Monster_Group");
  _monsterObjGroup = group ? group->GetComponent<eng::ObjectLink>() : nullptr;
  if (!_monsterObjGroup) eng::Log("UnitMove: the scene has no Unit_Monster_Group");
  _monsterObj = RandomMonsterCall();

  _homeObj = eng::FindObject("Home");
  if (!_homeObj) eng::Log("UnitMove: the scene has no Home");
  _i = 0;
  // Loads speed and dig time now, without waiting for a change to be announced.
  ReadState();
  // Has to come before FaceTarget below, which compares _targetPos with _homePos.
  RandomTarget();

  _homePos = _homeObj ? FieldPosition(_homeObj.get()) : eng::Vec3{};
  SetFieldPosition(gameObject(), _homePos);
  SetState(UnitState::GoMine);
  FaceTarget();
  // Each unit's stride starts with its own walk rather than in step with every other.
  Play(_heroAnimator.get(), "Walk");

  _heroGoldText = _fxGold ? _fxGold->GetComponent<eng::Text3D>() : nullptr;
  StartRoutine(ShowFxGold());
}

void UnitMove::OnDestroy() {
  if (SystemMgr* sys = _subscription.owner.get()) sys->_stateChange.Remove(_subscription.token);
  _subscription.owner = nullptr;
}

void UnitMove::ReadState() {
  if (SystemMgr* sys = SystemMgr::_systemMgr) {
    _speed = sys->_unitSpeed;
    _digTime = sys->_unitDigTime;
  }
}

eng::GameObject* UnitMove::RandomMonsterCall() {
  const int k = eng::Rng().Range(0, kMonsterKinds - 1);
  eng::ObjectLink* group = _monsterObjGroup.get();
  return group ? group->at(static_cast<size_t>(k)) : nullptr;
}

void UnitMove::RandomTarget() {
  auto& rnd = eng::Rng();
  // Four bands that together make a square ring 5 to 8 units around the centre.
  struct Band {
    float x0, x1, z0, z1;
  };
  // The last two bands stop at z -5 and 5, so the corners belong to the first two alone and no
  // area is covered twice.
  static constexpr Band kBands[4] = {{-8, 8, 5, 8}, {-8, 8, -8, -5}, {-8, -5, -5, 5}, {5, 8, -5, 5}};
  const Band& b = kBands[rnd.Range(0, 3)];
  const float x = rnd.Range(b.x0, b.x1);
  const float z = rnd.Range(b.z0, b.z1);

  _monsterObj = RandomMonsterCall();
  // Without a template the target stays null, but _targetPos is still set below and the unit walks
  // there all the same.
  _targetObj = nullptr;
  if (eng::GameObject* tpl = _monsterObj.get()) {
    eng::GameObject* m = eng::Instantiate(tpl);
    m->tag = "Hero";
    SetFieldPosition(m, {x, kMonsterHeight, z});
    // Monsters on the right face the centre.
    if (x > 0) m->localEuler = kFaceLeft;
    m->SetActive(true);
    _targetObj = m;
  }
  _targetPos = {x, kSpotHeight, z};
}

// Both facings compare home with target and not the unit's current position; equal x counts as a
// target on the right.
void UnitMove::FaceTarget() { gameObject()->localEuler = _homePos.x > _targetPos.x ? kFaceLeft : kFaceRight; }

void UnitMove::FaceHome() { gameObject()->localEuler = _homePos.x > _targetPos.x ? kFaceRight : kFaceLeft; }

// Only a walking unit has anything to do in a frame: one digging or resting leaves the
// updates until its routine sets it walking again.
void UnitMove::SetState(UnitState s) {
  _unitState = s;
  SetUpdating(s == UnitState::GoMine || s == UnitState::GoHome);
}

void UnitMove::Update() {
  if (_unitState == UnitState::GoMine || _unitState == UnitState::GoHome) Walk();
}

// Every walking unit runs this each frame: kept small enough to be inlined into Update,
// with the arrival (once a trip) out of line.
inline void UnitMove::Walk() {
  const bool out = _unitState == UnitState::GoMine;
  // _speed is the share of the trip covered per second, not a distance: at 0.25 a trip takes 4
  // seconds, however far the spot is.
  _i += eng::DeltaTime() * _speed;
  PlaceOnField(WalkPoint(out ? _homePos : _targetPos, out ? _targetPos : _homePos, _i));
  // The negated test is also true for a NaN, so such a trip still ends; _i >= 1 would be false for
  // it on every frame.
  if (!(_i < 1)) Arrive(out);
}

void UnitMove::Arrive(bool out) {
  _i = 0;
  if (out) {
    SetState(UnitState::DigGold);
    StartRoutine(DigAction());
    return;
  }
  SetState(UnitState::StateHome);
  StartRoutine(HomeAction());
  // The next spot is chosen while the unit rests, because HomeAction turns it toward _targetPos
  // when the rest is over.
  RandomTarget();
  if (SystemMgr* sys = SystemMgr::_systemMgr) {
    sys->SubmitGold();
    sys->FeverCharge();
  }
}

inline void UnitMove::PlaceOnField(const eng::Vec3& p) {
  eng::GameObject* self = gameObject();
  if (self->parent() != _anchor.parent) [[unlikely]] {
    // The search is repeated only when the direct parent changes, so the field above that parent
    // has to stay the same.
    _anchor.parent = self->parent();
    _anchor.field = FieldOf(_anchor.parent);
  }
  self->localPosition = p - FieldPositionBelow(_anchor.parent, _anchor.field);
}

eng::Routine UnitMove::DigAction() {
  Play(_heroAnimator.get(), "Attack");
  co_await eng::WaitSeconds{hero_trip::kStrikeLead};
  if (eng::GameObject* m = _targetObj.get())
    if (auto* link = m->GetComponent<eng::ObjectLink>())
      if (eng::GameObject* model = link->at(0)) Play(model->GetComponent<eng::Animator>(), "Attack");

  const float r = eng::Rng().Range(0.0f, 100.0f);
  const SystemMgr* sys = SystemMgr::_systemMgr;
  // r lies between 0 and 100, which makes _unitCriRate a percentage: at 5, about one dig in twenty
  // lasts kCriticalDig instead of _digTime.
  const bool critical = sys && r <= sys->_unitCriRate;
  co_await eng::WaitSeconds{critical ? hero_trip::kCriticalDig : _digTime};

  Play(_heroAnimator.get(), "Walk");
  if (eng::GameObject* m = _targetObj.get()) eng::DestroyObject(m);
  _targetObj = nullptr;
  _i = 0;
  SetState(UnitState::GoHome);
  FaceHome();
}

eng::Routine UnitMove::HomeAction() {
  co_await eng::WaitSeconds{eng::Rng().Range(hero_trip::kRestMin, hero_trip::kRestMax)};
  _i = 0;
  SetState(UnitState::GoMine);
  FaceTarget();
}

eng::Routine UnitMove::ShowFxGold() {
  // Decoration only: a share of the tap gold pops up over the head now and then.
  for (;;) {
    const float d = eng::Rng().Range(1.5f, 2.5f);
    const int64_t tap = SystemMgr::_systemMgr ? SystemMgr::_systemMgr->_tapGold : 0;
    const float share = static_cast<float>(tap) / d;
    // Casting a float beyond the int64_t range is undefined, so shares from 9.2e18 up, just under
    // 2^63, are capped. A tap of 100 with d at 2 shows 50, and anything below 1 shows 1.
    int64_t v = share >= 9.2e18f ? INT64_MAX : static_cast<int64_t>(share);
    if (v <= 1) v = 1;
    if (eng::Text3D* text = _heroGoldText.get()) text->text = std::to_string(v);
    co_await eng::WaitSeconds{1.0f};

    eng::GameObject* fx = _fxGold.get();
    if (fx) {
      // A turned unit would show the text mirrored; flip it back.
      fx->localScale = gameObject()->localEuler.z != 0 ? eng::Vec3{-1, 1, 1} : eng::Vec3{1, 1, 1};
      fx->SetActive(true);
    }
    co_await eng::WaitSeconds{0.7f};
    // Fetched again after the wait, since the pointer from before it may no longer be valid.
    if ((fx = _fxGold.get())) fx->SetActive(false);
  }
}
