// Feedback of the main screen: two-second popups, the tap hint, bursts, music and effect
// sounds; fever and the skill's burst of tap gold.
#include "core/cooltime_button.h"
#include "core/number_text.h"
#include "core/save_keys.h"
#include "core/system_mgr.h"
#include "core/system_mgr_view.h"
#include "core/texts.h"
#include "platform/game_object.h"
#include "platform/log.h"
#include "platform/message.h"
#include "platform/scene_objects.h"
#include "platform/widgets/audio_source.h"
#include "platform/widgets/label.h"
#include "platform/widgets/sound_call.h"
#include "platform/widgets/sound_data_asset_link.h"

using eng::SetText;

namespace {
// A popup is shown and hidden by its position alone; its active flag is not touched by these
// routines.
constexpr eng::Vec3 kShown{0, 0, 0};
constexpr eng::Vec3 kHidden{0, 2000, 0};

void Place(eng::GameObject* o, const eng::Vec3& at) {
  if (o) o->localPosition = at;
}
// Looks the holder up by name on each call. Returns 0 when the holder or its component is absent,
// or when the number is outside the list: with three entries, 0 to 2 are valid and 3 gives 0.
int Clip(int soundNum) {
  eng::GameObject* holder = eng::FindObject("SoundDataAssetLink");
  auto* link = holder ? holder->GetComponent<eng::SoundDataAssetLink>() : nullptr;
  if (!link || soundNum < 0 || soundNum >= static_cast<int>(link->_soundDataAsset.size())) return 0;
  return link->_soundDataAsset[soundNum];
}
}  // namespace

namespace {
// Shows a popup for two seconds. Popups are not queued: a second one rewrites the text, and
// the first one's hide still comes two seconds after it started.
eng::Routine PopupFor2s(eng::ObjRef panel) {
  Place(panel.get(), kShown);
  co_await eng::WaitSeconds{2.0f};
  // The reference is resolved again here rather than a raw pointer being kept across the wait, and
  // Place skips a null result.
  Place(panel.get(), kHidden);
}
}  // namespace

// An ordinary function, not a coroutine: the text is written during the call, and the returned
// routine does the showing and hiding. The caller has to start that routine. Without a view the
// routine gets an empty reference, so it moves nothing.
eng::Routine SystemMgr::ShowLevelupMessage(std::string kind, std::string lv, std::string kindInfo, std::string value) {
  SystemMgrView* v = View();
  if (v) v->SetLevelupMessage(kind + " " + Text(62) + " Lv." + lv + "\n" + kindInfo + " : " + value);
  return PopupFor2s(v ? v->_levelupMessageGroup : eng::ObjRef());
}

eng::Routine SystemMgr::ShowFeverMessage(std::string value) {
  SystemMgrView* v = View();
  if (v) v->SetFeverMessage(value + " " + Text(58));
  return PopupFor2s(v ? v->_feverMessageGroup : eng::ObjRef());
}

eng::Routine SystemMgr::ShowDelayTimeGoldMessage(std::string value) {
  SystemMgrView* v = View();
  if (v) v->SetDelayTimeGold(value);
  return PopupFor2s(v ? v->DelayTimeGoldPopup() : nullptr);
}

eng::Routine SystemMgr::ShowGoldLessMessage() {
  SystemMgrView* v = View();
  return PopupFor2s(v ? v->_goldLessMessageGroup : eng::ObjRef());
}

// The amount comes first, in grouped digits, then the name of what was added.
eng::Routine SystemMgr::ShowAssetAddMessage(std::string what, int64_t value) {
  SystemMgrView* v = View();
  if (v) v->SetAssetAddMessage(GroupedText(value) + " " + what);
  return PopupFor2s(v ? v->AssetAddPopup() : nullptr);
}

// Uses the same label and popup as ShowAssetAddMessage, so whichever is called later replaces the
// other's text.
eng::Routine SystemMgr::ShowMessage(std::string message) {
  SystemMgrView* v = View();
  if (v) v->SetAssetAddMessage(message);
  return PopupFor2s(v ? v->AssetAddPopup() : nullptr);
}

eng::Routine SystemMgr::ShowTutorialTap() {
  co_await eng::WaitSeconds{3.0f};
  // The view is fetched after the three seconds, not before, so a view that went away during the
  // wait is not used.
  SystemMgrView* v = View();
  if (eng::GameObject* hint = v ? v->_tutorialTap.get() : nullptr) {
    hint->localPosition = {0, 1900, 0};
    hint->SetActive(false);
  }
}

// BuyStat passes the statistic's enum value as the index, so _levelupBn has to follow the order of
// Stat. An index outside the list, or an empty template list, shows nothing.
void SystemMgr::LevelupFxEvent(int what) {
  if (_eventFx.empty() || what < 0 || what >= static_cast<int>(_levelupBn.size())) return;
  eng::GameObject* tpl = _eventFx[0].get();
  eng::GameObject* bn = _levelupBn[what].get();
  if (!tpl || !bn) return;
  eng::GameObject* copy = eng::Instantiate(tpl, bn);
  copy->localScale = {1, 1, 1};
  // Zero is relative to the button here, so this has to come before the copy is moved to another
  // parent.
  copy->localPosition = {0, 0, 0};
  // Moves the copy from the button to the parent of the button's row. If the row has no parent,
  // the copy stays under the button.
  if (eng::GameObject* row = bn->parent(); row && row->parent()) copy->SetParent(row->parent(), true);
  copy->SetActive(true);
}

// Each call creates another BGM object with its own looping source, so this is meant to be called
// once. Clip 0 of the sound list is the music.
void SystemMgr::BgmCall() {
  eng::GameObject* bgm = eng::CreateObject("BGM", gameObject());
  auto* src = bgm->AddComponent<eng::AudioSource>();
  src->loop = true;
  src->volume = 0.3f;
  src->clip = Clip(0);
  src->Play();
}

void SystemMgr::SoundPlayLevelup() {
  eng::GameObject* tpl = _levelupSound.Get();
  if (!tpl) {
    eng::Log("SystemMgr: the scene has no Sound_Levelup");
    return;
  }
  eng::GameObject* copy = eng::Instantiate(tpl, tpl->parent());
  // Only the copy's SoundCall components are enabled; the template keeps its own state and can be
  // copied again for the next purchase.
  for (auto& c : copy->components())
    if (dynamic_cast<eng::SoundCall*>(c.get())) c->SetEnabled(true);
}

// Effects share one audio source, whose clip is swapped before playing. PlayBnSound uses a
// separate source and plays the clip that source already has.
void SystemMgr::EffectSoundPlay(int soundNum) {
  if (auto* a = _audio.get()) {
    a->clip = Clip(soundNum);
    a->Play();
  }
}

void SystemMgr::EffectSoundPlayButton() { EffectSoundPlay(1); }

void SystemMgr::PlayBnSound() {
  if (auto* a = bnAudio.get()) a->Play();
}

// ---- fever and skill ----

void SystemMgr::FeverCharge() {
  // Adds one charge per call. With a charge of 0.5 and a count starting at 0, the 200th call
  // reaches 100 and pays out.
  _feverCount = _feverCount + _feverCharge;
  SystemMgrView* v = View();
  if (v) v->ShowFeverCount(FloatText(_feverCount));
  if (_feverCount >= 100.0f) {
    // Read once, so the amount paid and the amount in the popup are the same figure.
    const int64_t g = _stats.FeverGold();
    SubmitEventGold(g);
    _feverCount = 0;  // the excess is dropped, not carried over
    if (v) v->ShowFeverCount("0");
    StartRoutine(ShowFeverMessage(GroupedText(g)));
  }
}

// Pays the tap gold 100 times, 0.2 seconds apart: once before the loop and 99 times inside it.
// With the opening wait and the last one, that makes 101 waits, about 20.2 seconds.
eng::Routine SystemMgr::SkillEvent() {
  // Kept as a reference and resolved again at each use, because the button may go away during a
  // wait. The gold is paid even without a button.
  eng::CompRef<CooltimeButton> skill = _bnSkill;
  if (!skill) eng::Log("SystemMgr: the skill has no button");
  if (CooltimeButton* b = skill.get()) b->ButtonDisable();
  float time = 20.0f;
  const float delay = 0.2f;
  if (CooltimeButton* b = skill.get()) b->SkillDuringTimeUpdate(time);
  co_await eng::WaitSeconds{0.2f};
  if (CooltimeButton* b = skill.get()) b->ShowFx();
  auto step = [this] {
    // _tapGold is read at each step, so a home level bought during the burst raises the steps that
    // follow.
    AddGold(_tapGold, Save::WithNext);  // saved at the 10th step and at the end
    MyGoldToTextLabel();
    if (_ingameLabel.size() > 1) SetText(_ingameLabel[1], PlainText(_tapGold));
    ShowEffectCopy(2, 60.0f);
  };
  int i = 0;
  step();
  for (;;) {
    co_await eng::WaitSeconds{delay};
    // The remaining time is only for display. The loop ends by its counter, so rounding in the
    // repeated subtraction cannot change the number of payments.
    time = time - delay;
    if (CooltimeButton* b = skill.get()) b->SkillDuringTimeUpdate(time);
    // The counter is still 0 on the first pass, after one payment, so eleven payments have been
    // made when it reads 10.
    if (i == 10) SaveGold();
    ++i;
    // After the 100th payment there is one more wait, then the gold is saved and the button starts
    // its cooldown. No payment is made on this pass.
    if (i >= 100) {
      SaveGold();
      if (CooltimeButton* b = skill.get()) {
        b->CooltimeRestart();
        b->HideFx();
      }
      co_return;
    }
    step();
  }
}

// Maps message names to methods. The table is built on the first call and shared by later ones, so
// the returned pointer stays valid. Senders use the strings: renaming a method is harmless as long
// as its string stays the same. Methods that return routines are listed beside plain ones.
const eng::MessageTable* SystemMgr::Messages() const {
  static const eng::MessageTable t{
      eng::Msg("UnitCountAdd", &SystemMgr::UnitCountAdd),
      eng::Msg("UnitSpeedUp", &SystemMgr::UnitSpeedUp),
      eng::Msg("UnitDigGoldUp", &SystemMgr::UnitDigGoldUp),
      eng::Msg("UnitDigTimeUp", &SystemMgr::UnitDigTimeUp),
      eng::Msg("UnitCriRateUp", &SystemMgr::UnitCriRateUp),
      eng::Msg("SkillCooltimeDown", &SystemMgr::SkillCooltimeDown),
      eng::Msg("HomeLevelUp", &SystemMgr::HomeLevelUp),
      eng::Msg("FeverChargeUp", &SystemMgr::FeverChargeUp),
      eng::Msg("BuffUpEarnGoldUp", &SystemMgr::BuffUpEarnGoldUp),
      eng::Msg("BuffUpLvupGoldDown", &SystemMgr::BuffUpLvupGoldDown),
      eng::Msg("ToggleAddLevelupCount", &SystemMgr::ToggleAddLevelupCount),
      eng::Msg("BuyGoldA", &SystemMgr::BuyGoldA),
      eng::Msg("BuyGoldB", &SystemMgr::BuyGoldB),
      eng::Msg("BuyFreeRuby", &SystemMgr::BuyFreeRuby),
      eng::Msg("SkillEvent", &SystemMgr::SkillEvent),
      eng::Msg("ShowGoldLessMessage", &SystemMgr::ShowGoldLessMessage),
      eng::Msg("ShowMessage", &SystemMgr::ShowMessage),
      eng::Msg("ShowFeverMessage", &SystemMgr::ShowFeverMessage),
      eng::Msg("ShowDelayTimeGoldMessage", &SystemMgr::ShowDelayTimeGoldMessage),
      eng::Msg("LevelupFxEvent", &SystemMgr::LevelupFxEvent),
      eng::Msg("EffectSoundPlay", &SystemMgr::EffectSoundPlay),
      eng::Msg("EffectSoundPlayButton", &SystemMgr::EffectSoundPlayButton),
      eng::Msg("PlayBnSound", &SystemMgr::PlayBnSound),
      eng::Msg("SoundPlayLevelup", &SystemMgr::SoundPlayLevelup),
      eng::Msg("SubmitEventRuby", &SystemMgr::SubmitEventRuby),
      eng::Msg("SubmitDelayTimeGold", &SystemMgr::SubmitDelayTimeGold),
      eng::Msg("MyLevelUp", &SystemMgr::MyLevelUp),
      eng::Msg("FeverCharge", &SystemMgr::FeverCharge),
      eng::Msg("GameQuit", &SystemMgr::GameQuit),
  };
  return &t;
}
