// Upgrade purchases: the eight statistics, the two ruby buffs, the one-or-ten switch and
// the shop's ruby offers. UpgradeShop pays and raises; this adds what the player sees.
#include <cmath>

#include "core/cooltime_button.h"
#include "core/number_text.h"
#include "core/session_events.h"
#include "core/system_mgr.h"
#include "core/system_mgr_view.h"
#include "core/texts.h"
#include "platform/game_object.h"
#include "platform/log.h"
#include "platform/message.h"
#include "platform/pref_store.h"
#include "platform/scene_objects.h"
#include "platform/widgets/label.h"

using eng::SetText;

namespace {
// Purchases press the shop's close button, so it closes exactly as a tap would close it.
void CloseShop() {
  // Callers reach this after the purchase has gone through, so a scene without the button logs a
  // line and the purchase stands.
  if (eng::GameObject* close = eng::FindObject("Bn_ShopClose")) eng::ClickButton(close);
  else eng::Log("SystemMgr: the scene has no Bn_ShopClose");
}
}  // namespace

void SystemMgr::ShowStatLabels(Stat s) {
  if (SystemMgrView* v = View()) {
    v->ShowStatLevel(s, Level(s));
    v->ShowStatPrice(s, _shop.Price(s));
  }
}

// The shop decides first. Only Done goes on to update the screen; TooPoor shows a popup, and other
// results return silently.
void SystemMgr::BuyStat(Stat s) {
  const Bought result = _shop.BuyStat(s);
  if (result == Bought::TooPoor) StartRoutine(ShowGoldLessMessage());
  if (result != Bought::Done) return;
  MyGoldToTextLabel();
  // Passes the new value on to whatever holds or shows it: units are told by an event, the skill
  // button keeps its own copy of the cooldown, and the tap gold has a label. The fever charge
  // needs nothing, since FeverCharge reads the field on each call.
  switch (s) {
    case Stat::UnitCount: AddUnitsForPurchase(); break;
    case Stat::UnitSpeed:
    case Stat::UnitDigGold:
    case Stat::UnitDigTime:
    case Stat::UnitCriRate: _stateChange.Raise(); break;
    case Stat::SkillCooltime:
      if (auto* b = _bnSkill.get()) b->_speed = _skillCooltime;
      break;
    case Stat::HomeLevel:
      if (_ingameLabel.size() > 1) SetText(_ingameLabel[1], PlainText(_tapGold));
      break;
    case Stat::FeverCharge: break;
  }
  // Comes after the purchase, so the label shows the raised level and the price asked for from
  // there.
  ShowStatLabels(s);
  const int name = NameId(s);
  StartRoutine(ShowLevelupMessage(Text(name), PlainText(Level(s)), Text(name), ValueText(s)));
  // The enum value serves as the index into the button list.
  LevelupFxEvent(static_cast<int>(s));
  if (s == Stat::UnitDigGold && _ingameLabel.size() > 0) SetText(_ingameLabel[0], PlainText(_unitDigGold));
  MyLevelUp(1);
  SoundPlayLevelup();
}

// One new unit per level bought, each judged by the new unit count: from 100 on they pay
// as over-limit units.
void SystemMgr::AddUnitsForPurchase() {
  for (int k = 0; k < _addLevelCount; ++k) {
    // A count of 99 still spawns a unit; at 100 the unit is only added to the over-limit tally.
    if (_unitCount > 99) {
      ++_unitOverCount;
      // The flag keeps a single payment routine running: later over-limit units raise the tally
      // and start no second one.
      if (!_isUnitOverCount) {
        _isUnitOverCount = true;
        StartRoutine(SubmitGoldOverUnit());
      }
    } else {
      SpawnOneUnit(-1);
    }
  }
}

void SystemMgr::UnitCountAdd() { BuyStat(Stat::UnitCount); }
void SystemMgr::UnitSpeedUp() { BuyStat(Stat::UnitSpeed); }
void SystemMgr::UnitDigGoldUp() { BuyStat(Stat::UnitDigGold); }
void SystemMgr::UnitDigTimeUp() { BuyStat(Stat::UnitDigTime); }
void SystemMgr::UnitCriRateUp() { BuyStat(Stat::UnitCriRate); }
void SystemMgr::SkillCooltimeDown() { BuyStat(Stat::SkillCooltime); }
void SystemMgr::HomeLevelUp() { BuyStat(Stat::HomeLevel); }
void SystemMgr::FeverChargeUp() { BuyStat(Stat::FeverCharge); }

// The shop closes and the player level rises after either buff.
void SystemMgr::AfterBuff() {
  BuffUiInfo();
  CloseShop();
  MyLevelUp(1);
}

void SystemMgr::BuffUpEarnGoldUp() {
  const Bought result = _shop.BuyBuff(Buff::EarnGoldUp);
  if (result == Bought::TooPoor) StartRoutine(ShowGoldLessMessage());
  if (result != Bought::Done) return;
  ShowRubies();
  ShowIngameLabels();
  AfterBuff();
  // Built after the purchase, so the level and the multiplier are the new ones.
  StartRoutine(ShowLevelupMessage(Text(39) + " " + Text(43), PlainText(_buffEarnGoldUpLv), Text(39),
                                  "x" + PlainText(_buffEarnGoldUp)));
}

void SystemMgr::BuffUpLvupGoldDown() {
  const Bought result = _shop.BuyBuff(Buff::LvupGoldDown);
  if (result == Bought::TooPoor) StartRoutine(ShowGoldLessMessage());
  if (result != Bought::Done) return;
  ShowRubies();
  // The discount bears on the price of every statistic, so the whole set of price labels is
  // redrawn rather than one.
  AllNeedGoldCount();
  AfterBuff();
  StartRoutine(ShowLevelupMessage(Text(41), PlainText(_buffLvupGoldDownLv), Text(41),
                                  DiscountPct(_buffLvupGoldDownLv) + "%"));
}

void SystemMgr::AllNeedGoldCount() {
  if (SystemMgrView* v = View())
    for (Stat s : kAllStats) v->ShowStatPrice(s, _shop.Price(s));
  // Raised with or without a view, so listeners hear of new prices even when nothing is displayed.
  _purseChange.Raise();
}

void SystemMgr::BuffUiInfo() {
  if (SystemMgrView* v = View()) v->ShowBuffs(_buffEarnGoldUpLv, _buffLvupGoldDownLv);
}

void SystemMgr::ToggleAddLevelupCount() {
  // The shop may turn the switch down; the labels then stay as they are, but listeners still get
  // PricesReset.
  if (_shop.ToggleAddLevelCount()) {
    AllNeedGoldCount();
    eng::GameObject* bn = eng::FindObject("Bn_LvCount");
    if (eng::GameObject* x10 = bn ? bn->child(0) : nullptr) x10->SetActive(_addLevelCount == 10);
  }
  SessionEventHub::Of(gameObject()).Each([](SessionEvents& e) { e.PricesReset(); });
}

namespace {
// One offer of the shop: the rubies it costs and the gold it gives. The larger offer is the better
// rate: 20 rubies for 10,000,000 is 500,000 a ruby, against 100,000 a ruby for 5.
struct Exchange {
  int rubies;
  int64_t gold;
};
}  // namespace

// Unlike BuyStat, every result other than Done shows the popup here. The ruby and gold labels are
// refreshed before the shop closes.
static void BuyGold(SystemMgr& s, Exchange x) {
  if (s._shop.BuyGold(x.rubies, x.gold) != Bought::Done) {
    s.StartRoutine(s.ShowGoldLessMessage());
    return;
  }
  if (SystemMgrView* v = SystemMgrView::_systemMgrView) v->ShowRuby(s._myRuby);
  s.MyGoldToTextLabel();
  CloseShop();
  s.StartRoutine(s.ShowAssetAddMessage(Text(55), x.gold));
}

void SystemMgr::BuyGoldA() { BuyGold(*this, {5, 500000}); }
void SystemMgr::BuyGoldB() { BuyGold(*this, {20, 10000000}); }

// Costs nothing, so the shop object is not asked. The 3 given and the 3 in the popup are separate
// literals and have to be changed together.
void SystemMgr::BuyFreeRuby() {
  SubmitEventRuby(3);
  CloseShop();
  StartRoutine(ShowAssetAddMessage(Text(56), 3));
}
