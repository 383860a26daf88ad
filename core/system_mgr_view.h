#pragma once
// What the session controller shows on the heads-up display: the purse, level and fever
// labels, the level and price of each statistic, the buff offers and the popups' texts.
// Finds its objects by name once, when created, and fills them from the controller; the
// controller hands it every later change. A scene without it plays the same economy unseen.
#include <cstdint>
#include <string>

#include "core/economy_stats.h"
#include "platform/component.h"
#include "platform/notification.h"
#include "platform/object_ref.h"

namespace eng {
class Label;
}

class SystemMgrView : public eng::Component {
  IM_COMPONENT(SystemMgrView)
 public:
  static SystemMgrView* _systemMgrView;
  // Raised when a view has found its objects (the controller then fills them).
  static eng::Notification Created;

  eng::CompRef<eng::Label> _labelMyLevel, _labelMyGold, _labelMyRuby, _labelFeverCount;
  eng::CompRef<eng::Label> _labelUnitCountLv, _labelUnitDigGoldLv, _labelUnitSpeedLv, _labelUnitDigTimeLv,
      _labelUnitCriRateLv, _labelSkillCooltimeLv, _labelHomeLevelLv, _labelFeverChargeLv;
  eng::CompRef<eng::Label> _labelUnitCountGold, _labelUnitDigGoldGold, _labelUnitSpeedGold,
      _labelUnitDigTimeGold, _labelUnitCriRateGold, _labelSkillCooltimeGold, _labelHomeLevelGold,
      _labelFeverChargeGold;
  eng::CompRef<eng::Label> _labelBuyBuffEarnGoldUpGold, _labelBuyBuffLvupGoldDownGold,
      _labelBuyBuffEarnGoldUpInfo, _labelBuyBuffLvupGoldDownInfo;
  eng::ObjRef _levelupMessageGroup, _feverMessageGroup, _goldLessMessageGroup;
  eng::CompRef<eng::Label> _labelLevelupMessage, _labelFeverMessage, _labelDelayTimeGold, _labelAssetAddMessage;
  eng::ObjRef _tutorialTap;

  SystemMgrView() = default;
  SystemMgrView(const SystemMgrView&) = default;
  ~SystemMgrView() override;
  void Awake() override;
  void OnDestroy() override;

  void ShowPlayerLevel(int64_t level);
  void ShowGold(const std::string& text);
  void ShowRuby(int64_t rubies);
  void ShowFeverCount(const std::string& text);
  void ShowStatLevel(Stat s, int32_t level);
  void ShowStatPrice(Stat s, int64_t price);
  // The two buff offers for the buffs' current levels.
  void ShowBuffs(int32_t earnGoldUpLv, int32_t lvupGoldDownLv);

  // The popups' texts; the objects a popup moves in and out.
  void SetLevelupMessage(const std::string& text);
  void SetFeverMessage(const std::string& text);
  void SetDelayTimeGold(const std::string& text);
  void SetAssetAddMessage(const std::string& text);
  eng::GameObject* DelayTimeGoldPopup() const;
  eng::GameObject* AssetAddPopup() const;

 private:
  void FindSceneObjects();
  eng::CompRef<eng::Label>& LevelLabel(Stat s);
  eng::CompRef<eng::Label>& PriceLabel(Stat s);
};

// The discount of a level-up-discount buff level, in percent as its texts show it.
std::string DiscountPct(int32_t lv);
