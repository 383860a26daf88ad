#pragma once
// The heart of the main scene: owns the purse, the statistics and their levels, the player
// level and the income multipliers; pays every income and keeps the labels current.
#include <string>
#include <vector>

#include "core/curves.h"
#include "core/gold_purse.h"
#include "platform/component.h"
#include "platform/notification.h"
#include "platform/object_ref.h"
#include "platform/routine.h"

namespace eng {
class Label;
class AudioSource;
class ObjectLink;
}  // namespace eng
class CooltimeButton;

class SystemMgr : public eng::Component, public Curves, public GoldPurse {
  IM_COMPONENT(SystemMgr)
 public:
  static SystemMgr* _systemMgr;

  // Set with the scene.
  std::vector<eng::ObjRef> _eventFx;   // [0] level-up burst, [1] gold from a unit, [2] gold from a tap
  std::vector<eng::ObjRef> _levelupBn; // the eight level-up buttons
  std::vector<eng::CompRef<eng::Label>> _ingameLabel;  // [0] dig gold per load, [1] tap gold

  int64_t _myRuby = 0;
  float _feverCount = 0;
  int64_t _unitDigGold = 0;
  float _unitSpeed = 0;
  float _unitDigTime = 0;
  int64_t _unitCount = 0;
  float _unitCriRate = 0;
  int64_t _homeLevel = 0;
  float _feverCharge = 0;
  float _skillCooltime = 0;
  int64_t _tapGold = 0;
  int64_t _myLevel = 1;
  bool _rateIt = false;

  int32_t _unitCountLv = 1, _unitDigGoldLv = 1, _unitSpeedLv = 1, _unitDigTimeLv = 1, _unitCriRateLv = 1,
          _skillCooltimeLv = 1, _homeLevelLv = 1, _feverChargeLv = 1, _buffEarnGoldUpLv = 1,
          _buffLvupGoldDownLv = 1, _rebirthLv = 1;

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
  eng::CompRef<CooltimeButton> _bnSkill;
  eng::CompRef<eng::ObjectLink> _heroObjGroup;
  eng::CompRef<eng::AudioSource> _audio;
  int32_t _unitOverCount = 0;
  bool _isUnitOverCount = false;
  eng::Notification _stateChange;
  eng::CompRef<eng::AudioSource> bnAudio;

  SystemMgr() = default;
  SystemMgr(const SystemMgr&) = default;
  ~SystemMgr() override;

  // Hooks.
  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;
  const eng::MessageTable* Messages() const override;

  // Purse (with label and store).
  void SpendGold(int64_t value);
  void SpendRuby(int64_t value);
  void MyGoldToTextLabel();
  void SaveGold();

  // Income.
  void SubmitTapGold();
  void SubmitGold();
  void SubmitEventGold(int64_t value);
  void SubmitEventRuby(int value);
  void SubmitDelayTimeGold(float delayTime);
  void MyLevelUp(int value);
  void GameQuit();
  eng::Routine SpawnUnit();
  eng::Routine SummitHeroCountGold();
  eng::Routine SubmitGoldOverUnit();
  eng::GameObject* RandomHeroObjCall();

  // Upgrades and the shop.
  void UnitCountAdd();
  void UnitSpeedUp();
  void UnitDigGoldUp();
  void UnitDigTimeUp();
  void UnitCriRateUp();
  void SkillCooltimeDown();
  void HomeLevelUp();
  void FeverChargeUp();
  void BuffUpEarnGoldUp();
  void BuffUpLvupGoldDown();
  void ToggleAddLevelupCount();
  void BuyGoldA();
  void BuyGoldB();
  void BuyFreeRuby();
  void AllNeedGoldCount();
  void BuffUiInfo();
  std::string RebirthInfo() const;

  // Fever and skill.
  void FeverCharge();
  eng::Routine SkillEvent();

  // Messages and feedback.
  eng::Routine ShowLevelupMessage(std::string kind, std::string lv, std::string kindInfo, std::string value);
  eng::Routine ShowFeverMessage(std::string value);
  eng::Routine ShowDelayTimeGoldMessage(std::string value);
  eng::Routine ShowGoldLessMessage();
  eng::Routine ShowAssetAddMessage(std::string what, int64_t value);
  eng::Routine ShowMessage(std::string message);
  eng::Routine ShowTutorialTap();
  void LevelupFxEvent(int what);
  void BgmCall();
  void SoundPlayLevelup();
  void EffectSoundPlay(int soundNum);
  void EffectSoundPlayButton();
  void PlayBnSound();

  // The away time of the last payout, in minutes (for the time-away line).
  float _lastDelayMinutes = 0;

 private:
  // The high part as last written by this controller (INT64_MIN: not yet written).
  int64_t _savedGoldB = INT64_MIN;

 public:

 private:
  void FindSceneObjects();
  void FillLabels();
  void DeriveStats();
  void ShowEffectCopy(int fx, float dx);
  void SetLevelLabel();
  void SetRubyLabel();
  struct StatPurchase;
  void BuyStat(const StatPurchase& p);
  void AddUnitsForPurchase();
  void SpawnOneUnit(int index);
  int64_t ParseStored(const char* key, int64_t newGame);
};
