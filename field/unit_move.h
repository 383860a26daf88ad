#pragma once
// One hero unit on the mine field: walks from home to a dig spot beside a monster, digs,
// walks back, pays its load and rests; a gold number floats over its head meanwhile.
#include <cstdint>

#include "core/hero_walk.h"
#include "core/state_change_subscription.h"
#include "platform/component.h"
#include "platform/math.h"
#include "platform/notification.h"
#include "platform/object_ref.h"
#include "platform/routine.h"

namespace eng {
class Animator;
class ObjectLink;
class Text3D;
}  // namespace eng
class SystemMgr;

enum class UnitState : int32_t { GoMine = 0, GoHome = 1, DigGold = 2, StateHome = 3 };

class UnitMove : public eng::Component, public HeroWalk {
  IM_COMPONENT(UnitMove)

  // The field object above the unit, found once per parent: the walk places the unit every
  // frame and must not search the parent chain for it each time.
  struct FieldAnchor {
    FieldAnchor() = default;
    FieldAnchor(const FieldAnchor&) {}
    FieldAnchor& operator=(const FieldAnchor&) = delete;
    const eng::GameObject* parent = nullptr;
    const eng::GameObject* field = nullptr;
  };

 public:
  // What a walking unit reads every frame comes first, together.
  UnitState _unitState = UnitState::GoMine;
  float _speed = 0;
  float _i = 0;
  eng::Vec3 _homePos;
  eng::Vec3 _targetPos;

 private:
  FieldAnchor _anchor;

 public:
  eng::CompRef<eng::Animator> _heroAnimator;
  float _digTime = 0;
  eng::ObjRef _fxGold;
  eng::ObjRef _homeObj;
  eng::ObjRef _targetObj;
  eng::ObjRef _monsterObj;
  eng::CompRef<eng::ObjectLink> _monsterObjGroup;
  eng::CompRef<eng::Text3D> _heroGoldText;

  // The unit's creation runs here: templates are copied switched off and inactive, so the
  // first time the engine runs an enabled copy is its start.
  void Start() override;
  void Update() override;
  void OnDestroy() override;
  const eng::MessageTable* Messages() const override;

  void ReadState();
  eng::GameObject* RandomMonsterCall();
  void RandomTarget();
  eng::Routine DigAction();
  eng::Routine HomeAction();
  eng::Routine ShowFxGold();

 private:

  void SetState(UnitState s);
  void FaceTarget();
  void FaceHome();
  void Walk();
  void Arrive(bool out);
  void PlaceOnField(const eng::Vec3& p);
  StateChangeSubscription _subscription;
};

// Positions on the mine field: relative to the object drawing the field (the FieldView),
// whatever groups lie between.
eng::Vec3 FieldPosition(const eng::GameObject* obj);
void SetFieldPosition(eng::GameObject* obj, const eng::Vec3& p);
// The object drawing the field above obj (obj itself included), or null.
const eng::GameObject* FieldOf(const eng::GameObject* obj);
// FieldPosition when the field object is known: the sum of local positions from obj up to it.
eng::Vec3 FieldPositionBelow(const eng::GameObject* obj, const eng::GameObject* field);
