#pragma once
// The heart of the main scene: owns the purse, the statistics and their levels, the player
// level and the income multipliers for the life of the scene, and pays every income. The
// economy itself is plain state held here as objects (EconomyStats, Wallet, UpgradeShop), all
// writing to the one store bound at Awake; this component adds the scene around it: units,
// effects, popups, sounds, and the labels through SystemMgrView.
#include <string>
#include <vector>

#include "core/economy_stats.h"
#include "core/game_stats.h"
#include "core/upgrade_shop.h"
#include "core/wallet.h"
#include "platform/component.h"
#include "platform/notification.h"
#include "platform/object_ref.h"
#include "platform/remembered_object.h"
#include "platform/routine.h"

namespace eng {
class Label;
class AudioSource;
class ObjectLink;
}  // namespace eng
class CooltimeButton;
class SystemMgrView;

class SystemMgr : public eng::Component {
  IM_COMPONENT(SystemMgr)
 public:
  static SystemMgr* _systemMgr;

  // The economy. Every write goes to the store bound at Awake; the gold is saved as the
  // wallet's AddGold and TakeGold say (BigNumberAdd and BigNumberSubtract only count).
  EconomyStats _stats;
  Wallet _wallet;
  UpgradeShop _shop{_stats, _wallet};
  // The device's statistics, counted as the session plays (core/game_stats.h).
  GameStats _gameStats;

  // The economy's fields under the names the whole game reads and writes, bound to this
  // controller's own objects (a copy's are bound to the copy's: see the copy constructor).
  int64_t& _myGold = _wallet._myGold;
  int64_t& _myGoldB = _wallet._myGoldB;
  int64_t& _myRuby = _wallet._myRuby;
  int64_t& _unitDigGold = _stats._unitDigGold;
  float& _unitSpeed = _stats._unitSpeed;
  float& _unitDigTime = _stats._unitDigTime;
  int64_t& _unitCount = _stats._unitCount;
  float& _unitCriRate = _stats._unitCriRate;
  int64_t& _homeLevel = _stats._homeLevel;
  float& _feverCharge = _stats._feverCharge;
  float& _skillCooltime = _stats._skillCooltime;
  int64_t& _tapGold = _stats._tapGold;
  int64_t& _myLevel = _stats._myLevel;
  int32_t& _unitCountLv = _stats._unitCountLv;
  int32_t& _unitDigGoldLv = _stats._unitDigGoldLv;
  int32_t& _unitSpeedLv = _stats._unitSpeedLv;
  int32_t& _unitDigTimeLv = _stats._unitDigTimeLv;
  int32_t& _unitCriRateLv = _stats._unitCriRateLv;
  int32_t& _skillCooltimeLv = _stats._skillCooltimeLv;
  int32_t& _homeLevelLv = _stats._homeLevelLv;
  int32_t& _feverChargeLv = _stats._feverChargeLv;
  int32_t& _buffEarnGoldUpLv = _stats._buffEarnGoldUpLv;
  int32_t& _buffLvupGoldDownLv = _stats._buffLvupGoldDownLv;
  int32_t& _rebirthLv = _stats._rebirthLv;
  int64_t& _buffEarnGoldUp = _stats._buffEarnGoldUp;
  int64_t& _rebirthEarnGoldUp = _stats._rebirthEarnGoldUp;
  int64_t& _allBuffEarnGoldUp = _stats._allBuffEarnGoldUp;
  float& _buffLvupGoldDown = _stats._buffLvupGoldDown;
  float& _rebirthLvupGoldDown = _stats._rebirthLvupGoldDown;
  float& _allBuffLvupGoldDown = _stats._allBuffLvupGoldDown;
  int32_t& _addLevelCount = _stats._addLevelCount;
  static constexpr int64_t kCutNumber = GoldPurse::kCutNumber;
  static constexpr int64_t kLimitGold = GoldPurse::kLimitGold;
  static constexpr int32_t kStateMaxLevel = Curves::kStateMaxLevel;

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
  // Copies every field; the aliases above keep their initialisers, so they name the copy's
  // own objects.
  SystemMgr(const SystemMgr& o);
  SystemMgr& operator=(const SystemMgr&) = delete;
  ~SystemMgr() override;

  // The purse: tests and counting, unsaved; and the saved changes.
  using Save = Wallet::Save;
  bool CanGoldSpend(int64_t value) const { return _wallet.CanGoldSpend(value); }
  std::string GoldText() const { return _wallet.GoldText(); }
  void BigNumberAdd(int64_t value) { _wallet.BigNumberAdd(value); }
  void BigNumberSubtract(int64_t value) { _wallet.BigNumberSubtract(value); }
  void SaveGold() { _wallet.SaveGold(); }
  void AddGold(int64_t value, Save save = Save::Now) {
    _wallet.AddGold(value, save);
    _gameStats.Earned(value);
  }
  void TakeGold(int64_t value) { _wallet.TakeGold(value); }
  void TakeRubies(int64_t value) { _wallet.TakeRubies(value); }
  void AddRubies(int64_t value) { _wallet.AddRubies(value); }

  // The statistics and their curves.
  int32_t& Level(Stat s) { return _stats.Level(s); }
  int32_t Level(Stat s) const { return _stats.Level(s); }
  static const char* Key(Stat s) { return EconomyStats::Key(s); }
  static int NameId(Stat s) { return EconomyStats::NameId(s); }
  std::string ValueText(Stat s) const { return _stats.ValueText(s); }
  int64_t Earned(int64_t v) const { return _stats.Earned(v); }
  int64_t HeroCountGold() const { return _stats.HeroCountGold(); }
  float OverUnitPeriod() const { return _stats.OverUnitPeriod(); }
  int64_t DelayTimeGold(float minutes) const { return _stats.DelayTimeGold(minutes); }
  int64_t UnitDigGold(int32_t lv) const { return _stats.UnitDigGold(lv); }
  int64_t HomeLevel(int32_t lv) const { return _stats.HomeLevel(lv); }
  int64_t AllBuffEarnGoldUp() const { return _stats.AllBuffEarnGoldUp(); }
  float AllBuffLvupGoldDown() const { return _stats.AllBuffLvupGoldDown(); }
  int64_t LevelupGoldCount(int32_t lv) const { return _stats.LevelupGoldCount(lv); }

  // Hooks.
  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;
  void OnApplicationFocus(bool focused) override;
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
  void FindSceneObjects();
  void ShowEffectCopy(int fx, float dx);
  void ShowIngameLabels();
  void ShowRubies();
  void ShowStatLabels(Stat s);
  void BuyStat(Stat s);
  void AfterBuff();
  void AddUnitsForPurchase();
  void SpawnOneUnit(int index);

  eng::RememberedObject _levelupSound{"Sound_Levelup"};  // found once, not at every purchase
};
