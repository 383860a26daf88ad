/*
 * Keeps references to the labels and popup objects of the main screen and writes text into them.
 * Awake publishes the instance, looks the objects up and only then raises Created, so a listener
 * can reach the view with its references already set. The calls that show a statistic go through
 * one of two switches that pick its level or price label. For popups the view sets the text and
 * hands out the object to move; the controller's routines do the moving and timing.
 */
#include "core/system_mgr_view.h"

#include "core/curves.h"
#include "core/number_text.h"
#include "core/texts.h"
#include "platform/game_object.h"
#include "platform/log.h"
#include "platform/scene_objects.h"
#include "platform/widgets/label.h"

SystemMgrView* SystemMgrView::_systemMgrView = nullptr;
eng::Notification SystemMgrView::Created;

using eng::SetText;

namespace {
// An absent object and an object without a Label are logged alike, and both give an empty
// reference, so the search goes on with the next name.
eng::CompRef<eng::Label> FindLabel(const char* name) {
  eng::GameObject* o = eng::FindObject(name);
  eng::Label* l = o ? o->GetComponent<eng::Label>() : nullptr;
  if (!l) eng::Log(std::string("SystemMgr: the scene has no ") + name);
  return eng::CompRef<eng::Label>(l);
}

eng::ObjRef FindObj(const char* name) {
  eng::GameObject* o = eng::FindObject(name);
  if (!o) eng::Log(std::string("SystemMgr: the scene has no ") + name);
  return eng::ObjRef(o);
}
}  // namespace

// Turns a price multiplier into the percentage taken off: a multiplier of 0.75 gives (1 - 0.75) *
// 100 = 25.
std::string DiscountPct(int32_t lv) { return FloatText((1.0f - Curves::BuffLvupGoldDown(lv)) * 100.0f); }

void SystemMgrView::Awake() {
  _systemMgrView = this;
  FindSceneObjects();
  // The controller may have been created first: it fills what it owns now.
  Created.Raise();
}

void SystemMgrView::OnDestroy() {
  // Clears the pointer only if it still names this view, so the end of an old view does not wipe
  // out a newer one.
  if (_systemMgrView == this) _systemMgrView = nullptr;
}

// A world torn down at once runs no OnDestroy: the instance must not outlive the component.
SystemMgrView::~SystemMgrView() {
  if (_systemMgrView == this) _systemMgrView = nullptr;
}

// Runs once, from Awake, so the named objects have to exist by then. The names are a contract with
// the code that builds the scene: BuildTopBar creates Label_MyLevel, Label_MyGold and
// Label_MyRuby, and a rename has to be made on both sides.
void SystemMgrView::FindSceneObjects() {
  _labelFeverCount = FindLabel("Label_FeverCount");
  _labelMyLevel = FindLabel("Label_MyLevel");
  _labelMyGold = FindLabel("Label_MyGold");
  _labelMyRuby = FindLabel("Label_MyRuby");
  _labelUnitCountLv = FindLabel("Label_UnitCountLv");
  _labelUnitDigGoldLv = FindLabel("Label_UnitDigGoldLv");
  _labelUnitSpeedLv = FindLabel("Label_UnitSpeedLv");
  _labelUnitDigTimeLv = FindLabel("Label_UnitDigTimeLv");
  _labelUnitCriRateLv = FindLabel("Label_UnitCriRateLv");
  _labelSkillCooltimeLv = FindLabel("Label_SkillCooltimeLv");
  _labelHomeLevelLv = FindLabel("Label_HomeLevelLv");
  _labelFeverChargeLv = FindLabel("Label_FeverChargeLv");
  _labelUnitCountGold = FindLabel("Label_UnitCountGold");
  _labelUnitDigGoldGold = FindLabel("Label_UnitDigGoldGold");
  _labelUnitSpeedGold = FindLabel("Label_UnitSpeedGold");
  _labelUnitDigTimeGold = FindLabel("Label_UnitDigTimeGold");
  _labelUnitCriRateGold = FindLabel("Label_UnitCriRateGold");
  _labelSkillCooltimeGold = FindLabel("Label_SkillCooltimeGold");
  _labelHomeLevelGold = FindLabel("Label_HomeLevelGold");
  _labelFeverChargeGold = FindLabel("Label_FeverChargeGold");
  _levelupMessageGroup = FindObj("LevelupMessageGroup");
  _labelLevelupMessage = FindLabel("Label_LevelupMessage");
  _feverMessageGroup = FindObj("FeverMessageGroup");
  _labelFeverMessage = FindLabel("Label_FeverMessage");
  _labelDelayTimeGold = FindLabel("Label_DelayTimeGold");
  _goldLessMessageGroup = FindObj("GoldLessMessageGroup");
  _labelAssetAddMessage = FindLabel("Label_AssetAddMessage");
  _tutorialTap = FindObj("Tutorial_Tap");
  _labelBuyBuffEarnGoldUpGold = FindLabel("Label_BuyBuffEarnGoldUpGold");
  _labelBuyBuffLvupGoldDownGold = FindLabel("Label_BuyBuffLvupGoldDownGold");
  _labelBuyBuffEarnGoldUpInfo = FindLabel("Label_BuyBuffEarnGoldUpInfo");
  _labelBuyBuffLvupGoldDownInfo = FindLabel("Label_BuyBuffLvupGoldDownInfo");
}

// FeverCharge leaves the switch and takes the final return, which also gives the function a result
// on every path. A new statistic without its own case would write its level into the fever charge
// label.
eng::CompRef<eng::Label>& SystemMgrView::LevelLabel(Stat s) {
  switch (s) {
    case Stat::UnitCount: return _labelUnitCountLv;
    case Stat::UnitSpeed: return _labelUnitSpeedLv;
    case Stat::UnitDigGold: return _labelUnitDigGoldLv;
    case Stat::UnitDigTime: return _labelUnitDigTimeLv;
    case Stat::UnitCriRate: return _labelUnitCriRateLv;
    case Stat::SkillCooltime: return _labelSkillCooltimeLv;
    case Stat::HomeLevel: return _labelHomeLevelLv;
    case Stat::FeverCharge: break;
  }
  return _labelFeverChargeLv;
}

// Pairs with LevelLabel and has the same final return, so a new statistic needs a case in both.
eng::CompRef<eng::Label>& SystemMgrView::PriceLabel(Stat s) {
  switch (s) {
    case Stat::UnitCount: return _labelUnitCountGold;
    case Stat::UnitSpeed: return _labelUnitSpeedGold;
    case Stat::UnitDigGold: return _labelUnitDigGoldGold;
    case Stat::UnitDigTime: return _labelUnitDigTimeGold;
    case Stat::UnitCriRate: return _labelUnitCriRateGold;
    case Stat::SkillCooltime: return _labelSkillCooltimeGold;
    case Stat::HomeLevel: return _labelHomeLevelGold;
    case Stat::FeverCharge: break;
  }
  return _labelFeverChargeGold;
}

void SystemMgrView::ShowPlayerLevel(int64_t level) { SetText(_labelMyLevel, "Lv." + GroupedText(level)); }
// Takes finished text, while ShowRuby and ShowPlayerLevel format the number themselves.
void SystemMgrView::ShowGold(const std::string& text) { eng::SetFigureText(_labelMyGold, text); }
void SystemMgrView::ShowRuby(int64_t rubies) { SetText(_labelMyRuby, RubyText(rubies)); }
void SystemMgrView::ShowFeverCount(const std::string& text) { SetText(_labelFeverCount, text); }
void SystemMgrView::ShowStatLevel(Stat s, int32_t level) { SetText(LevelLabel(s), "Level " + PlainText(level)); }
void SystemMgrView::ShowStatPrice(Stat s, int64_t price) { eng::SetFigureText(PriceLabel(s), GroupedText(price)); }

// The arguments are the current levels of the earning buff and the discount buff. Up to level 5 an
// offer shows the cost at the current level and the effect of the next one; above that it shows
// MAX and the effect already reached.
void SystemMgrView::ShowBuffs(int32_t e, int32_t d) {
  // At level 5 the offer reads x6, the multiplier after buying; at level 6 it reads MAX and still
  // x6.
  if (e <= 5) {
    SetText(_labelBuyBuffEarnGoldUpGold, PlainText(Curves::BuffEarnGoldUpLvupGoldCount(e)));
    SetText(_labelBuyBuffEarnGoldUpInfo, Text(39) + " x" + PlainText(e + 1) + " " + Text(43));
  } else {
    SetText(_labelBuyBuffEarnGoldUpGold, "MAX");
    SetText(_labelBuyBuffEarnGoldUpInfo, Text(39) + " x" + PlainText(e) + " " + Text(43));
  }
  // Same limit as above: level 5 advertises the discount of level 6, and level 6 shows that same
  // discount as its own.
  if (d <= 5) {
    SetText(_labelBuyBuffLvupGoldDownGold, PlainText(Curves::BuffLvupGoldDownLvupGoldCount(d)));
    SetText(_labelBuyBuffLvupGoldDownInfo, Text(44) + " " + DiscountPct(d + 1) + "% " + Text(40));
  } else {
    SetText(_labelBuyBuffLvupGoldDownGold, "MAX");
    SetText(_labelBuyBuffLvupGoldDownInfo, Text(44) + " " + DiscountPct(d) + "% " + Text(40));
  }
}

void SystemMgrView::SetLevelupMessage(const std::string& text) { SetText(_labelLevelupMessage, text); }
void SystemMgrView::SetFeverMessage(const std::string& text) { SetText(_labelFeverMessage, text); }
void SystemMgrView::SetDelayTimeGold(const std::string& text) { SetText(_labelDelayTimeGold, text); }
void SystemMgrView::SetAssetAddMessage(const std::string& text) { SetText(_labelAssetAddMessage, text); }

// Here the label's own object is what moves. Returns null without the label, which the popup
// routine accepts.
eng::GameObject* SystemMgrView::DelayTimeGoldPopup() const {
  return _labelDelayTimeGold.get() ? _labelDelayTimeGold->gameObject() : nullptr;
}

// The popup is the label's parent, so whatever else hangs under that parent moves along with the
// text. Returns null if the label or its parent is absent.
eng::GameObject* SystemMgrView::AssetAddPopup() const {
  eng::GameObject* o = _labelAssetAddMessage.get() ? _labelAssetAddMessage->gameObject() : nullptr;
  return o ? o->parent() : nullptr;
}
