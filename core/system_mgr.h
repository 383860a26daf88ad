#pragma once
// The heart of the main scene: owns the purse, the statistics and their levels, the player
// level and the income multipliers for the life of the scene, and pays every income. The
// economy itself is plain state (EconomyStats, Wallet, UpgradeShop); this component adds the
// scene around it: units, effects, popups, sounds, and the labels through SystemMgrView.
#include <string>
#include <vector>

#include "core/economy_stats.h"
#include "core/upgrade_shop.h"
#include "core/wallet.h"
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
class SystemMgrView;

class SystemMgr : public eng::Component, public EconomyStats, public Wallet {
  IM_COMPONENT(SystemMgr)
 public:
  static SystemMgr* _systemMgr;

  // Set with the scene.
  std::vector<eng::ObjRef> _eventFx;   // [0] level-up burst, [1] gold from a unit, [2] gold from a tap
  std::vector<eng::ObjRef> _levelupBn; // the eight level-up buttons
  std::vector<eng::CompRef<eng::Label>> _ingameLabel;  // [0] dig gold per load, [1] tap gold

  float _feverCount = 0;
  bool _rateIt = false;

  eng::CompRef<CooltimeButton> _bnSkill;
  eng::CompRef<eng::ObjectLink> _heroObjGroup;
  eng::CompRef<eng::AudioSource> _audio;
  int32_t _unitOverCount = 0;
  bool _isUnitOverCount = false;
  eng::Notification _stateChange;
  // Raised when the gold, the rubies or the prices change (buttons judge what is affordable).
  eng::Notification _purseChange;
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

  // Every label the controller keeps: through the view when there is one, and the in-game
  // labels and the skill's recharge speed it holds itself.
  void FillLabels();

  // The away time of the last payout, in minutes (for the time-away line).
  float _lastDelayMinutes = 0;

 private:
  static SystemMgrView* View();
  UpgradeShop Shop();
  void FindSceneObjects();
  void ShowEffectCopy(int fx, float dx);
  void ShowIngameLabels();
  void ShowRubies();
  void ShowStatLabels(Stat s);
  void BuyStat(Stat s);
  void AfterBuff();
  void AddUnitsForPurchase();
  void SpawnOneUnit(int index);
};
