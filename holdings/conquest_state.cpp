/*
 * Runs one country's row through its states, locked, open and conquered, and keeps its score.
 * Install loads level and score from the store, StateReset turns them into texts, icon and hero
 * figures, and OnClick takes the payment and raises the level. The store is the go-between:
 * OnClick saves the level first and StateReset reads it back. The score grows by a tick a minute
 * in GetCount and by one sum for time away, and both end in SaveAndShowCount.
 */
#include "holdings/conquest_state.h"

#include "core/number_text.h"
#include "core/save_keys.h"
#include "core/system_mgr.h"
#include "core/texts.h"
#include "holdings/conquest_mgr.h"
#include "holdings/holding_util.h"
#include "platform/game_object.h"
#include "platform/log.h"
#include "platform/pref_store.h"
#include "platform/widgets/image.h"
#include "platform/widgets/label.h"

namespace {
constexpr int kNameIdBase = 63;
constexpr int kLockedInfoId = 27, kOpenInfoId = 72;
constexpr int kRatePointsId = 71, kRateMinuteId = 69;
constexpr int kPlayerLevelsPerConquest = 5;
constexpr float kCountPeriod = 60.0f;

void Show(const eng::ObjRef& obj, bool on) {
  if (eng::GameObject* o = obj.get()) o->SetActive(on);
}
}  // namespace

std::string ConquestState::LevelKey() const { return keys::Indexed(keys::kConquestLv, _conquestNum); }
const std::string& ConquestState::CountKey() const {
  // The remembered number starts at -1, so country 0 also builds its key on the first call; a
  // changed number builds it anew.
  if (_countKeyNum != _conquestNum) {
    _countKey = keys::Indexed(keys::kConquestContryCount, _conquestNum);
    _countKeyNum = _conquestNum;
  }
  return _countKey;
}

int32_t ConquestState::FirstLevel() const {
  const bool known = _conquestNum >= 0 && _conquestNum < ConquestMgr::kCountryCount;
  // A number outside the table counts as locked, which also keeps the array access in range.
  return known ? ConquestMgr::kFirstLevels[_conquestNum] : -1;
}

// A level no game writes reads as the country's new-game level (reported once, by Install).
int32_t ConquestState::StoredLevel() const {
  return keys::CheckedInt(LevelKey(), eng::Prefs().GetInt(LevelKey()), FirstLevel());
}

void ConquestState::Install(int n) {
  // Set before the reads, since both keys and the fallback level depend on it.
  _conquestNum = n;
  _conquestLv = keys::ReadInt(eng::Prefs(), LevelKey(), FirstLevel());
  if (_conquestLv >= _stateMaxLevel)
    eng::Log(LevelKey() + " holds " + std::to_string(_conquestLv) + ", at or above the highest buyable level " +
             std::to_string(_stateMaxLevel) + "; the country takes no more purchases");
  _conquestContryCount = keys::ReadLong(eng::Prefs(), CountKey(), 0);
}

// The price is flat, whatever level is asked for.
int64_t ConquestState::LevelupGold(int) const { return _lvUpGold; }

void ConquestState::SetRowColor(float grey) {
  if (eng::Image* bg = _slotBg.get()) bg->color = {grey, grey, grey, 1};
}

void ConquestState::StateReset() {
  // The stored level replaces the one in memory, so a caller that changes the level must save it
  // before coming here.
  _conquestLv = StoredLevel();
  const int32_t L = _conquestLv;
  _conquestName = Text(kNameIdBase + _conquestNum);
  eng::SetText(_labelConquestName, _conquestName);
  _conquestLvUpGold = _lvUpGold;
  if (ConquestMgr* mgr = ConquestMgr::_conquestMgr.get()) _conquestIcon = mgr->Icon(_conquestNum);
  Show(_rubyIcon, false);
  _conquestGetCount = L;

  if (L > 0) {
    eng::SetText(_labelConquestInfo, PlainText(L) + " " + Text(kRatePointsId) + "/" + Text(kRateMinuteId));
    Show(_conquestIcon, true);
    SetRowColor(1);
    eng::SetFigureText(_labelLvupGoldLabel, GroupedText(_conquestLvUpGold));
    // StateReset runs again after a purchase. Without this flag another loop would start each
    // time, and three of them at level 3 would score 9 a minute instead of 3.
    if (!_isCountGetting) {
      _isCountGetting = true;
      // The score runs on the manager: the row lives in a panel that is switched off while
      // closed, and the row's own routines would end with it.
      eng::Component* owner = ConquestMgr::_conquestMgr.get();
      (owner ? owner : this)->StartRoutine(GetCount());
    }
  } else if (L < 0) {
    Show(_conquestIcon, false);
    SetRowColor(0.7f);
    eng::SetText(_labelConquestInfo, Text(kLockedInfoId));
    eng::SetText(_labelLvupGoldLabel, "");
    Show(_rubyIcon, true);
  } else {
    eng::SetText(_labelConquestInfo, Text(kOpenInfoId));
    SetRowColor(1);
    eng::SetFigureText(_labelLvupGoldLabel, GroupedText(_conquestLvUpGold));
  }

  eng::SetText(_labelConquestContryCountA, holdings::CountText(_conquestContryCount));
  eng::SetText(_labelConquestContryCountB, holdings::CountText(_conquestContryCount));
  // Figures only ever appear: a level is never lost while the scene runs.
  for (int i = 0; i < kHeroFigures && i <= L - 1; ++i) Show(_conquestHero[i], true);
}

void ConquestState::OnClick() {
  SystemMgr* sys = SystemMgr::_systemMgr;
  if (!sys) {
    eng::Log(gameObject()->name + ": no SystemMgr to pay with");
    return;
  }
  if (_conquestLv < 0) {
    if (sys->_myRuby < _buySlotRuby) {
      sys->StartRoutine(sys->ShowGoldLessMessage());
      eng::Log("Not enought Ruby!!");
      return;
    }
    sys->SpendRuby(_buySlotRuby);
    // Storing 0 is what opens the country; StateReset then picks it up, hides the ruby mark and
    // shows the gold price.
    eng::Prefs().SetInt(LevelKey(), 0);
    StateReset();
    eng::Log("Conquest SLot Bought!!");
    return;
  }
  // Checked before the gold, so a country at its top level takes no payment and shows no message.
  if (_conquestLv >= _stateMaxLevel) return;
  if (!sys->CanGoldSpend(_conquestLvUpGold)) {
    sys->StartRoutine(sys->ShowGoldLessMessage());
    eng::Log("Not enought Gold!!");
    return;
  }
  sys->SpendGold(_conquestLvUpGold);
  _conquestLv += 1;  // one level whatever the add-level count
  eng::Prefs().SetInt(LevelKey(), _conquestLv);
  StateReset();
  sys->MyLevelUp(kPlayerLevelsPerConquest);
  SoundPlayLevelup();
}

void ConquestState::SaveAndShowCount() {
  eng::Prefs().SetString(CountKey(), PlainText(_conquestContryCount));
  eng::SetText(_labelConquestContryCountA, holdings::CountText(_conquestContryCount));
  eng::SetText(_labelConquestContryCountB, holdings::CountText(_conquestContryCount));
}

eng::Routine ConquestState::GetCount() {
  // The loop usually runs on the manager and can outlive the row, so it holds a checked reference
  // instead of relying on this.
  const eng::CompRef<ConquestState> self(this);
  for (;;) {
    co_await eng::WaitSeconds{kCountPeriod};
    if (!self) co_return;  // the row went before its manager
    // The level is read at the tick, so a purchase counts in full for the minute under way: 120
    // points at level 3 become 123.
    _conquestContryCount = holdings::ClampedAdd(_conquestContryCount, _conquestLv, 0, _conquestCountMax);
    SaveAndShowCount();
  }
}

void ConquestState::SubmitDelayTimeCount(float _delayTime) {
  // The level test keeps a locked country, at -1, from losing points; the negated comparison also
  // turns NaN away.
  if (!(_delayTime >= 1) || _conquestLv <= 0) return;
  // Level 4 and 90 minutes give 360 points. Product and sum are both held to the maximum score, so
  // a very long absence cannot overflow.
  const int64_t gain = holdings::ClampedMul(_conquestLv, holdings::WholeMinutes(_delayTime), _conquestCountMax);
  _conquestContryCount = holdings::ClampedAdd(_conquestContryCount, gain, 0, _conquestCountMax);
  SaveAndShowCount();
}

void ConquestState::ClickEnabled() { SetRowColor(1); }

void ConquestState::SoundPlayLevelup() { holdings::PlayLevelupSound(_levelupSound); }
