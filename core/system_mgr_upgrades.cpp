// Upgrade purchases: the eight statistics, the two ruby buffs, the one-or-ten switch and
// the shop's ruby offers.
#include <cmath>

#include "core/cooltime_button.h"
#include "core/number_text.h"
#include "core/save_keys.h"
#include "core/system_mgr.h"
#include "core/texts.h"
#include "platform/game_object.h"
#include "platform/log.h"
#include "platform/message.h"
#include "platform/widgets/label.h"
#include "platform/world.h"

using eng::SetText;

namespace {
// Purchases press the shop's close button, so it closes exactly as a tap would close it.
void CloseShop() {
  if (eng::GameObject* close = eng::W().Find("Bn_ShopClose")) eng::W().ClickButton(close);
  else eng::Log("SystemMgr: the scene has no Bn_ShopClose");
}
}  // namespace

struct SystemMgr::StatPurchase {
  int32_t SystemMgr::*level;
  const char* key;
  int nameId;
  int burst;
  eng::CompRef<eng::Label> SystemMgr::*levelLabel;
  eng::CompRef<eng::Label> SystemMgr::*costLabel;
  // Recomputes the statistic and returns its value text.
  std::string (*apply)(SystemMgr&);
};

void SystemMgr::BuyStat(const StatPurchase& p) {
  int32_t& L = this->*p.level;
  if (L >= kStateMaxLevel) return;
  const int64_t price = LevelupGoldCount(L);
  if (!CanGoldSpend(price)) {
    StartRoutine(ShowGoldLessMessage());
    return;
  }
  SpendGold(price);
  L += _addLevelCount;
  eng::Prefs().SetInt(p.key, L);
  const std::string value = p.apply(*this);
  SetText(this->*p.levelLabel, "Level " + PlainText(L));
  SetText(this->*p.costLabel, GroupedText(LevelupGoldCount(L)));
  StartRoutine(ShowLevelupMessage(Text(p.nameId), PlainText(L), Text(p.nameId), value));
  LevelupFxEvent(p.burst);
  if (p.level == &SystemMgr::_unitDigGoldLv && _ingameLabel.size() > 0)
    SetText(_ingameLabel[0], PlainText(_unitDigGold));
  MyLevelUp(1);
  SoundPlayLevelup();
}

// One new unit per level bought, each judged by the new unit count: from 100 on they pay
// as over-limit units.
void SystemMgr::AddUnitsForPurchase() {
  for (int k = 0; k < _addLevelCount; ++k) {
    if (_unitCount > 99) {
      ++_unitOverCount;
      if (!_isUnitOverCount) {
        _isUnitOverCount = true;
        StartRoutine(SubmitGoldOverUnit());
      }
    } else {
      SpawnOneUnit(-1);
    }
  }
}

void SystemMgr::UnitCountAdd() {
  BuyStat({&SystemMgr::_unitCountLv, keys::kUnitCount, 0, 0, &SystemMgr::_labelUnitCountLv,
           &SystemMgr::_labelUnitCountGold, [](SystemMgr& s) {
             s._unitCount = UnitCount(s._unitCountLv);
             s.AddUnitsForPurchase();
             return PlainText(s._unitCount);
           }});
}

void SystemMgr::UnitSpeedUp() {
  BuyStat({&SystemMgr::_unitSpeedLv, keys::kUnitSpeed, 1, 1, &SystemMgr::_labelUnitSpeedLv,
           &SystemMgr::_labelUnitSpeedGold, [](SystemMgr& s) {
             s._unitSpeed = UnitSpeed(s._unitSpeedLv);
             s._stateChange.Raise();
             return FloatText(s._unitSpeed);
           }});
}

void SystemMgr::UnitDigGoldUp() {
  BuyStat({&SystemMgr::_unitDigGoldLv, keys::kUnitDigGold, 2, 2, &SystemMgr::_labelUnitDigGoldLv,
           &SystemMgr::_labelUnitDigGoldGold, [](SystemMgr& s) {
             s._unitDigGold = s.UnitDigGold(s._unitDigGoldLv);
             s._stateChange.Raise();
             return PlainText(s._unitDigGold);
           }});
}

void SystemMgr::UnitDigTimeUp() {
  BuyStat({&SystemMgr::_unitDigTimeLv, keys::kUnitDigTime, 3, 3, &SystemMgr::_labelUnitDigTimeLv,
           &SystemMgr::_labelUnitDigTimeGold, [](SystemMgr& s) {
             s._unitDigTime = UnitDigTime(s._unitDigTimeLv);
             s._stateChange.Raise();
             return FloatText(s._unitDigTime);
           }});
}

void SystemMgr::UnitCriRateUp() {
  BuyStat({&SystemMgr::_unitCriRateLv, keys::kUnitCriRate, 4, 4, &SystemMgr::_labelUnitCriRateLv,
           &SystemMgr::_labelUnitCriRateGold, [](SystemMgr& s) {
             s._unitCriRate = UnitCriRate(s._unitCriRateLv);
             s._stateChange.Raise();
             return FloatText(s._unitCriRate) + "%";
           }});
}

void SystemMgr::SkillCooltimeDown() {
  BuyStat({&SystemMgr::_skillCooltimeLv, keys::kSkillCooltime, 5, 5, &SystemMgr::_labelSkillCooltimeLv,
           &SystemMgr::_labelSkillCooltimeGold, [](SystemMgr& s) {
             s._skillCooltime = SkillCooltime(s._skillCooltimeLv);
             if (auto* b = s._bnSkill.get()) b->_speed = s._skillCooltime;
             return FloatText(s._skillCooltime) + "sec";
           }});
}

void SystemMgr::HomeLevelUp() {
  BuyStat({&SystemMgr::_homeLevelLv, keys::kHomeLevel, 6, 6, &SystemMgr::_labelHomeLevelLv,
           &SystemMgr::_labelHomeLevelGold, [](SystemMgr& s) {
             s._homeLevel = s.HomeLevel(s._homeLevelLv);
             s._tapGold = s._homeLevel;
             if (s._ingameLabel.size() > 1) SetText(s._ingameLabel[1], PlainText(s._tapGold));
             return PlainText(s._homeLevel);
           }});
}

void SystemMgr::FeverChargeUp() {
  BuyStat({&SystemMgr::_feverChargeLv, keys::kFeverCharge, 7, 7, &SystemMgr::_labelFeverChargeLv,
           &SystemMgr::_labelFeverChargeGold, [](SystemMgr& s) {
             s._feverCharge = Curves::FeverCharge(s._feverChargeLv);
             return FloatText(s._feverCharge);
           }});
}

namespace {
std::string DiscountPct(int lv) { return FloatText((1.0f - Curves::BuffLvupGoldDown(lv)) * 100.0f); }
}  // namespace

void SystemMgr::BuffUpEarnGoldUp() {
  const int32_t b = _buffEarnGoldUpLv;
  const int32_t r = BuffEarnGoldUpLvupGoldCount(b);
  if (_myRuby < r) {
    if (b <= 5) StartRoutine(ShowGoldLessMessage());
    return;
  }
  if (b > 5) return;
  SpendRuby(r);
  _buffEarnGoldUpLv = b + 1;
  eng::Prefs().SetInt(keys::kBuffEarnGoldUp, _buffEarnGoldUpLv);
  _buffEarnGoldUp = _buffEarnGoldUpLv;
  _allBuffEarnGoldUp = AllBuffEarnGoldUp();
  _unitDigGold = UnitDigGold(_unitDigGoldLv);
  if (_ingameLabel.size() > 0) SetText(_ingameLabel[0], PlainText(_unitDigGold));
  _homeLevel = _tapGold = HomeLevel(_homeLevelLv);
  if (_ingameLabel.size() > 1) SetText(_ingameLabel[1], PlainText(_tapGold));
  BuffUiInfo();
  CloseShop();
  MyLevelUp(1);
  StartRoutine(ShowLevelupMessage(Text(39) + " " + Text(43), PlainText(_buffEarnGoldUpLv), Text(39),
                                  "x" + PlainText(_buffEarnGoldUp)));
}

void SystemMgr::BuffUpLvupGoldDown() {
  const int32_t b = _buffLvupGoldDownLv;
  const int32_t r = BuffLvupGoldDownLvupGoldCount(b);
  if (_myRuby < r) {
    if (b <= 5) StartRoutine(ShowGoldLessMessage());
    return;
  }
  if (b > 5) return;
  SpendRuby(r);
  _buffLvupGoldDownLv = b + 1;
  eng::Prefs().SetInt(keys::kBuffLvupGoldDown, _buffLvupGoldDownLv);
  _buffLvupGoldDown = BuffLvupGoldDown(_buffLvupGoldDownLv);
  _allBuffLvupGoldDown = _buffLvupGoldDown * _rebirthLvupGoldDown;
  AllNeedGoldCount();
  BuffUiInfo();
  CloseShop();
  MyLevelUp(1);
  StartRoutine(ShowLevelupMessage(Text(41), PlainText(_buffLvupGoldDownLv), Text(41),
                                  DiscountPct(_buffLvupGoldDownLv) + "%"));
}

void SystemMgr::AllNeedGoldCount() {
  SetText(_labelUnitCountGold, GroupedText(LevelupGoldCount(_unitCountLv)));
  SetText(_labelUnitDigGoldGold, GroupedText(LevelupGoldCount(_unitDigGoldLv)));
  SetText(_labelUnitSpeedGold, GroupedText(LevelupGoldCount(_unitSpeedLv)));
  SetText(_labelUnitDigTimeGold, GroupedText(LevelupGoldCount(_unitDigTimeLv)));
  SetText(_labelUnitCriRateGold, GroupedText(LevelupGoldCount(_unitCriRateLv)));
  SetText(_labelSkillCooltimeGold, GroupedText(LevelupGoldCount(_skillCooltimeLv)));
  SetText(_labelHomeLevelGold, GroupedText(LevelupGoldCount(_homeLevelLv)));
  SetText(_labelFeverChargeGold, GroupedText(LevelupGoldCount(_feverChargeLv)));
}

void SystemMgr::BuffUiInfo() {
  const int32_t e = _buffEarnGoldUpLv;
  if (e <= 5) {
    SetText(_labelBuyBuffEarnGoldUpGold, PlainText(BuffEarnGoldUpLvupGoldCount(e)));
    SetText(_labelBuyBuffEarnGoldUpInfo, Text(39) + " x" + PlainText(e + 1) + " " + Text(43));
  } else {
    SetText(_labelBuyBuffEarnGoldUpGold, "MAX");
    SetText(_labelBuyBuffEarnGoldUpInfo, Text(39) + " x" + PlainText(e) + " " + Text(43));
  }
  const int32_t d = _buffLvupGoldDownLv;
  if (d <= 5) {
    SetText(_labelBuyBuffLvupGoldDownGold, PlainText(BuffLvupGoldDownLvupGoldCount(d)));
    SetText(_labelBuyBuffLvupGoldDownInfo, Text(44) + " " + DiscountPct(d + 1) + "% " + Text(40));
  } else {
    SetText(_labelBuyBuffLvupGoldDownGold, "MAX");
    SetText(_labelBuyBuffLvupGoldDownInfo, Text(44) + " " + DiscountPct(d) + "% " + Text(40));
  }
}

void SystemMgr::ToggleAddLevelupCount() {
  eng::GameObject* bn = eng::W().Find("Bn_LvCount");
  eng::GameObject* x10 = bn ? bn->child(0) : nullptr;
  if (_addLevelCount == 10) {
    _addLevelCount = 1;
    eng::Prefs().SetInt(keys::kAddLevelCount, 1);
    AllNeedGoldCount();
    if (x10) x10->SetActive(false);
  } else if (_addLevelCount == 1) {
    _addLevelCount = 10;
    eng::Prefs().SetInt(keys::kAddLevelCount, 10);
    AllNeedGoldCount();
    if (x10) x10->SetActive(true);
  }
  for (int n = 0; n <= 6; ++n) {
    eng::SendMessage(eng::W().Find("Kingdom" + std::to_string(n)), "StateReset");
    eng::SendMessage(eng::W().Find("Building" + std::to_string(n)), "StateReset");
  }
}

namespace {
struct Exchange {
  int rubies;
  int64_t gold;
};
}  // namespace

static void BuyGold(SystemMgr& s, Exchange x) {
  if (s._myRuby < x.rubies) {
    s.StartRoutine(s.ShowGoldLessMessage());
    return;
  }
  s.SpendRuby(x.rubies);
  s.SubmitEventGold(x.gold);
  CloseShop();
  s.StartRoutine(s.ShowAssetAddMessage(Text(55), x.gold));
}

void SystemMgr::BuyGoldA() { BuyGold(*this, {5, 500000}); }
void SystemMgr::BuyGoldB() { BuyGold(*this, {20, 10000000}); }

void SystemMgr::BuyFreeRuby() {
  SubmitEventRuby(3);
  CloseShop();
  StartRoutine(ShowAssetAddMessage(Text(56), 3));
}
