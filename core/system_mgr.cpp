// Session controller: creation from the store, scene start, the purse with its label and
// store, and every income path.
#include "core/system_mgr.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

#include "core/achieve_checker.h"
#include "core/cooltime_button.h"
#include "core/number_text.h"
#include "core/save_keys.h"
#include "core/texts.h"
#include "platform/game_object.h"
#include "platform/ads/rewarded_video.h"
#include "platform/log.h"
#include "platform/message.h"
#include "platform/widgets/audio_source.h"
#include "platform/widgets/label.h"
#include "platform/widgets/object_link.h"
#include "platform/world.h"

SystemMgr* SystemMgr::_systemMgr = nullptr;

using eng::SetText;

namespace {
constexpr int kWalkingLimit = 100;

template <class T>
eng::CompRef<T> FindComp(const char* name) {
  eng::GameObject* o = eng::W().Find(name);
  T* c = o ? o->GetComponent<T>() : nullptr;
  if (!c) eng::Log(std::string("SystemMgr: the scene has no ") + name);
  return eng::CompRef<T>(c);
}

eng::ObjRef FindObj(const char* name) {
  eng::GameObject* o = eng::W().Find(name);
  if (!o) eng::Log(std::string("SystemMgr: the scene has no ") + name);
  return eng::ObjRef(o);
}


std::optional<int64_t> StrictLong(const std::string& s) {
  int64_t v = 0;
  if (s.empty()) return std::nullopt;
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  if (ec != std::errc() || p != s.data() + s.size()) return std::nullopt;
  return v;
}
}  // namespace

// A damaged value (not a decimal 64-bit integer) is reported and replaced in memory only;
// the stored text stays until the next save of that value.
int64_t SystemMgr::ParseStored(const char* key, int64_t newGame) {
  const std::string text = eng::Prefs().GetString(key);
  if (auto v = StrictLong(text)) return *v;
  eng::Log(std::string("Damaged save: ") + key + " holds \"" + text + "\"; using " + std::to_string(newGame));
  return newGame;
}

void SystemMgr::Awake() {
  _systemMgr = this;
  auto& p = eng::Prefs();
  if (!p.HasKey(keys::kMyLevelLong)) p.SetString(keys::kMyLevelLong, std::to_string(p.GetInt(keys::kMyLevel)));
  if (!p.HasKey(keys::kAddLevelCount)) p.SetInt(keys::kAddLevelCount, 1);
  _addLevelCount = p.GetInt(keys::kAddLevelCount);
  if (_addLevelCount != 1 && _addLevelCount != 10) {
    // Only 1 and 10 mean anything; any other count would make prices 0.
    eng::Log("Damaged save: AddLevelCount holds " + std::to_string(_addLevelCount) + "; using 1");
    _addLevelCount = 1;
  }
  if (eng::GameObject* bn = eng::W().Find("Bn_LvCount"))
    if (eng::GameObject* x10 = bn->child(0)) x10->SetActive(_addLevelCount == 10);

  _myLevel = ParseStored(keys::kMyLevelLong, 1);
  if (_myLevel < 0) {
    // Guard INT64_MIN, whose absolute value does not exist.
    _myLevel = _myLevel == INT64_MIN ? INT64_MAX : -_myLevel;
    p.SetString(keys::kMyLevelLong, std::to_string(_myLevel));
  }
  _myGold = ParseStored(keys::kMyGold, 1);
  _myGoldB = ParseStored(keys::kMyGoldB, 0);
  _myRuby = ParseStored(keys::kMyRuby, 1);

  _unitCountLv = p.GetInt(keys::kUnitCount);
  _unitDigGoldLv = p.GetInt(keys::kUnitDigGold);
  _unitSpeedLv = p.GetInt(keys::kUnitSpeed);
  _unitDigTimeLv = p.GetInt(keys::kUnitDigTime);
  _unitCriRateLv = p.GetInt(keys::kUnitCriRate);
  _skillCooltimeLv = p.GetInt(keys::kSkillCooltime);
  _homeLevelLv = p.GetInt(keys::kHomeLevel);
  _feverChargeLv = p.GetInt(keys::kFeverCharge);
  _buffEarnGoldUpLv = p.GetInt(keys::kBuffEarnGoldUp);
  _buffLvupGoldDownLv = p.GetInt(keys::kBuffLvupGoldDown);
  _rebirthLv = p.GetInt(keys::kRebirthLv);
  _rateIt = p.GetInt(keys::kRateIt) == 1;
  DeriveStats();
  _feverCount = 0;
  FindSceneObjects();
  FillLabels();
  _isUnitOverCount = false;
  _unitOverCount = 0;
}

void SystemMgr::DeriveStats() {
  _buffEarnGoldUp = BuffEarnGoldUp(_buffEarnGoldUpLv);
  _buffLvupGoldDown = BuffLvupGoldDown(_buffLvupGoldDownLv);
  _rebirthEarnGoldUp = RebirthEarnGoldUp(_rebirthLv);
  _rebirthLvupGoldDown = RebirthLvupGoldDown(_rebirthLv);
  _allBuffEarnGoldUp = AllBuffEarnGoldUp();
  _allBuffLvupGoldDown = AllBuffLvupGoldDown();
  _unitCount = UnitCount(_unitCountLv);
  _unitDigGold = UnitDigGold(_unitDigGoldLv);
  _unitSpeed = UnitSpeed(_unitSpeedLv);
  _unitDigTime = UnitDigTime(_unitDigTimeLv);
  _unitCriRate = UnitCriRate(_unitCriRateLv);
  _homeLevel = HomeLevel(_homeLevelLv);
  _tapGold = _homeLevel;
  _feverCharge = Curves::FeverCharge(_feverChargeLv);
  _skillCooltime = SkillCooltime(_skillCooltimeLv);
}

void SystemMgr::FindSceneObjects() {
  _labelFeverCount = FindComp<eng::Label>("Label_FeverCount");
  _labelMyLevel = FindComp<eng::Label>("Label_MyLevel");
  _labelMyGold = FindComp<eng::Label>("Label_MyGold");
  _labelMyRuby = FindComp<eng::Label>("Label_MyRuby");
  _labelUnitCountLv = FindComp<eng::Label>("Label_UnitCountLv");
  _labelUnitDigGoldLv = FindComp<eng::Label>("Label_UnitDigGoldLv");
  _labelUnitSpeedLv = FindComp<eng::Label>("Label_UnitSpeedLv");
  _labelUnitDigTimeLv = FindComp<eng::Label>("Label_UnitDigTimeLv");
  _labelUnitCriRateLv = FindComp<eng::Label>("Label_UnitCriRateLv");
  _labelSkillCooltimeLv = FindComp<eng::Label>("Label_SkillCooltimeLv");
  _labelHomeLevelLv = FindComp<eng::Label>("Label_HomeLevelLv");
  _labelFeverChargeLv = FindComp<eng::Label>("Label_FeverChargeLv");
  _labelUnitCountGold = FindComp<eng::Label>("Label_UnitCountGold");
  _labelUnitDigGoldGold = FindComp<eng::Label>("Label_UnitDigGoldGold");
  _labelUnitSpeedGold = FindComp<eng::Label>("Label_UnitSpeedGold");
  _labelUnitDigTimeGold = FindComp<eng::Label>("Label_UnitDigTimeGold");
  _labelUnitCriRateGold = FindComp<eng::Label>("Label_UnitCriRateGold");
  _labelSkillCooltimeGold = FindComp<eng::Label>("Label_SkillCooltimeGold");
  _labelHomeLevelGold = FindComp<eng::Label>("Label_HomeLevelGold");
  _labelFeverChargeGold = FindComp<eng::Label>("Label_FeverChargeGold");
  _levelupMessageGroup = FindObj("LevelupMessageGroup");
  _labelLevelupMessage = FindComp<eng::Label>("Label_LevelupMessage");
  _feverMessageGroup = FindObj("FeverMessageGroup");
  _labelFeverMessage = FindComp<eng::Label>("Label_FeverMessage");
  _labelDelayTimeGold = FindComp<eng::Label>("Label_DelayTimeGold");
  _goldLessMessageGroup = FindObj("GoldLessMessageGroup");
  _labelAssetAddMessage = FindComp<eng::Label>("Label_AssetAddMessage");
  _tutorialTap = FindObj("Tutorial_Tap");
  _labelBuyBuffEarnGoldUpGold = FindComp<eng::Label>("Label_BuyBuffEarnGoldUpGold");
  _labelBuyBuffLvupGoldDownGold = FindComp<eng::Label>("Label_BuyBuffLvupGoldDownGold");
  _labelBuyBuffEarnGoldUpInfo = FindComp<eng::Label>("Label_BuyBuffEarnGoldUpInfo");
  _labelBuyBuffLvupGoldDownInfo = FindComp<eng::Label>("Label_BuyBuffLvupGoldDownInfo");
  _bnSkill = FindComp<CooltimeButton>("Bn_Skill");
  _heroObjGroup = FindComp<eng::ObjectLink>("Unit_Hero_Group");
  _audio = eng::CompRef<eng::AudioSource>(gameObject()->GetComponent<eng::AudioSource>());
  bnAudio = FindComp<eng::AudioSource>("BnSound");
}

void SystemMgr::FillLabels() {
  SetText(_labelFeverCount, FloatText(_feverCount));
  SetLevelLabel();
  MyGoldToTextLabel();
  SetRubyLabel();
  auto level = [](int lv) { return "Level " + PlainText(lv); };
  SetText(_labelUnitCountLv, level(_unitCountLv));
  SetText(_labelUnitDigGoldLv, level(_unitDigGoldLv));
  SetText(_labelUnitSpeedLv, level(_unitSpeedLv));
  SetText(_labelUnitDigTimeLv, level(_unitDigTimeLv));
  SetText(_labelUnitCriRateLv, level(_unitCriRateLv));
  SetText(_labelSkillCooltimeLv, level(_skillCooltimeLv));
  SetText(_labelHomeLevelLv, level(_homeLevelLv));
  SetText(_labelFeverChargeLv, level(_feverChargeLv));
  AllNeedGoldCount();
  BuffUiInfo();
  if (_ingameLabel.size() > 0) SetText(_ingameLabel[0], PlainText(_unitDigGold));
  if (_ingameLabel.size() > 1) SetText(_ingameLabel[1], PlainText(_tapGold));
  if (auto* skill = _bnSkill.get()) skill->_speed = _skillCooltime;
}

void SystemMgr::SetLevelLabel() { SetText(_labelMyLevel, "Lv." + GroupedText(_myLevel)); }
void SystemMgr::SetRubyLabel() { SetText(_labelMyRuby, RubyText(_myRuby)); }

void SystemMgr::Start() {
  eng::W().keepScreenOn = true;
  StartRoutine(SpawnUnit());
  eng::GameObject* rebirth = eng::W().Find("RebirthMgr");
  eng::SendMessage(rebirth, "CanRebirthCheck");
  eng::SendMessage(rebirth, "CallRebirthInfo", RebirthInfo());
  BgmCall();
  StartRoutine(ShowTutorialTap());
  StartRoutine(SummitHeroCountGold());
}

void SystemMgr::OnDestroy() {
  if (_systemMgr == this) _systemMgr = nullptr;
}

// A world torn down at once runs no OnDestroy: the instance must not outlive the component.
SystemMgr::~SystemMgr() {
  if (_systemMgr == this) _systemMgr = nullptr;
}

// Taps land anywhere, buttons included.
void SystemMgr::Update() {
  if (eng::RewardedVideoClient::OverlayShown()) return;  // taps on the video are not digs
  const auto& in = eng::W().input();
  if (in.primaryDown || in.secondaryDown) SubmitTapGold();
}

// ---- purse ----

void SystemMgr::MyGoldToTextLabel() { SetText(_labelMyGold, GoldText()); }

void SystemMgr::SaveGold() {
  eng::Prefs().SetString(keys::kMyGold, std::to_string(_myGold));
  // The high part changes once per 10^15 gold: the store already holds it most of the time.
  if (_myGoldB != _savedGoldB) {
    eng::Prefs().SetString(keys::kMyGoldB, std::to_string(_myGoldB));
    _savedGoldB = _myGoldB;
  }
}

void SystemMgr::SpendGold(int64_t value) {
  BigNumberSubtract(value);
  MyGoldToTextLabel();
  SaveGold();
}

void SystemMgr::SpendRuby(int64_t value) {
  _myRuby -= value;
  eng::Prefs().SetString(keys::kMyRuby, std::to_string(_myRuby));
  SetRubyLabel();
}

// ---- income ----

void SystemMgr::ShowEffectCopy(int fx, float dx) {
  if (fx >= static_cast<int>(_eventFx.size())) return;
  eng::GameObject* tpl = _eventFx[fx].get();
  if (!tpl) return;
  eng::GameObject* copy = eng::W().Instantiate(tpl, tpl->parent());
  copy->localScale = {1, 1, 1};
  copy->localPosition = tpl->localPosition + eng::Vec3{dx, 0, 0};
  copy->SetActive(true);
}

void SystemMgr::SubmitTapGold() {
  BigNumberAdd(_tapGold);
  MyGoldToTextLabel();
  ShowEffectCopy(2, 0);
}

void SystemMgr::SubmitGold() {
  BigNumberAdd(_unitDigGold);
  SaveGold();
  MyGoldToTextLabel();
  ShowEffectCopy(1, 0);
}

eng::Routine SystemMgr::SummitHeroCountGold() {
  for (;;) {
    co_await eng::WaitSeconds{1.0f};
    // Saturate: an absurd unit count times tap gold must not wrap around.
    __int128 prod = static_cast<__int128>(_unitCount) * _tapGold;
    const int64_t p = prod > INT64_MAX ? INT64_MAX : prod < INT64_MIN ? INT64_MIN : static_cast<int64_t>(prod);
    BigNumberAdd(p > 1 ? p / 2 : 1);
    SaveGold();
    MyGoldToTextLabel();
  }
}

eng::GameObject* SystemMgr::RandomHeroObjCall() {
  const int k = eng::W().random().Range(0, 8);
  auto* group = _heroObjGroup.get();
  return group ? group->at(static_cast<size_t>(k)) : nullptr;
}

void SystemMgr::SpawnOneUnit(int index) {
  eng::GameObject* tpl = RandomHeroObjCall();
  if (!tpl) {
    eng::Log("SpawnUnit: no hero template");
    return;
  }
  eng::GameObject* unit = eng::W().Instantiate(tpl, tpl->parent());
  if (index >= 0) unit->name = "Unit_" + std::to_string(index);
  unit->tag = "Hero";
  for (auto& c : unit->components())
    if (c->ClassName() == "UnitMove") c->SetEnabled(true);
  unit->SetActive(true);
}

eng::Routine SystemMgr::SpawnUnit() {
  const int64_t n = _unitCount;
  co_await eng::WaitSeconds{1.0f};
  for (int64_t i = 0; i < n; ++i) {
    if (i < kWalkingLimit) {
      co_await eng::WaitSeconds{eng::W().random().Range(0.3f, 0.5f)};
      SpawnOneUnit(static_cast<int>(i));
    } else {
      ++_unitOverCount;
    }
  }
  if (_unitOverCount > 0 && !_isUnitOverCount) {
    _isUnitOverCount = true;
    StartRoutine(SubmitGoldOverUnit());
  }
}

eng::Routine SystemMgr::SubmitGoldOverUnit() {
  for (;;) {
    const float walk = 10.0f - 0.1f * static_cast<float>(_unitSpeedLv);
    const float period = _unitDigTime + 2.0f * walk;
    co_await eng::WaitSeconds{std::max(period, 1.0f)};
    BigNumberAdd(_unitDigGold * _unitOverCount);
    SaveGold();
    MyGoldToTextLabel();
  }
}

void SystemMgr::SubmitEventGold(int64_t value) {
  const __int128 prod = static_cast<__int128>(value) * _allBuffEarnGoldUp;
  BigNumberAdd(prod > INT64_MAX ? INT64_MAX : static_cast<int64_t>(prod));
  SaveGold();
  MyGoldToTextLabel();
}

void SystemMgr::SubmitEventRuby(int value) {
  const __int128 sum = static_cast<__int128>(_myRuby) + value;
  _myRuby = sum > kLimitGold ? kLimitGold : static_cast<int64_t>(sum);
  eng::Prefs().SetString(keys::kMyRuby, std::to_string(_myRuby));
  SetRubyLabel();
}

void SystemMgr::SubmitDelayTimeGold(float delayTime) {
  if (!(delayTime >= 3.0f)) return;  // also refuses NaN
  _lastDelayMinutes = delayTime;
  float g = static_cast<float>(_unitDigGold);
  g = g * delayTime;
  g = g * static_cast<float>(_unitCount);
  g = g * 0.5f;
  const int64_t gold = g >= 9.2e18f ? INT64_MAX : static_cast<int64_t>(std::trunc(g));
  const __int128 prod = static_cast<__int128>(gold) * _allBuffEarnGoldUp;
  BigNumberAdd(prod > INT64_MAX ? INT64_MAX : static_cast<int64_t>(prod));
  SaveGold();
  MyGoldToTextLabel();
  StartRoutine(ShowDelayTimeGoldMessage(GroupedText(gold)));
}

void SystemMgr::MyLevelUp(int value) {
  if (_addLevelCount == 1) _myLevel += value;
  else if (_addLevelCount == 10) _myLevel += 10LL * value;
  eng::Prefs().SetString(keys::kMyLevelLong, std::to_string(_myLevel));
  SetLevelLabel();
  eng::SendMessage(eng::W().Find("RebirthMgr"), "CanRebirthCheck");
  if (_myLevel <= 99999) CheckAchieveData(0, static_cast<int>(_myLevel));
  if (!_rateIt && _myLevel >= 110) eng::SendMessage(eng::W().Find("RatePopupMgr"), "OpenRatePopup");
}

void SystemMgr::GameQuit() { eng::W().Quit(); }

std::string SystemMgr::RebirthInfo() const {
  auto pct = [](float d) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.1f", static_cast<double>((1.0f - d) * 100.0f));
    return std::string(buf);
  };
  const int r = _rebirthLv;
  float next;
  if (r == 0) next = 1.0f;
  else if (r + 1 > 1) next = 1.0f - 0.01f * static_cast<float>(r + 1);
  else next = 0.0f;
  std::string first = Text(32) + ": " + PlainText(r - 1) + "\n" + Text(38) + " " + Text(39) + " x" +
                      PlainText(_rebirthEarnGoldUp) + " + " + Text(41) + " " + pct(_rebirthLvupGoldDown) + "%";
  std::string second = Text(32) + ": " + PlainText(r) + "\n" + Text(38) + " : " + Text(39) + " x" +
                       PlainText(r + 1) + " + " + Text(41) + " " + pct(next) + "%";
  return first + "_" + second;
}
