/*
 * Sets up the conquest rows and passes time away on to them. On a first start the new-game data is
 * stored before the routine makes the rows, because Install reads level and score from there.
 * After that the rows score for themselves, and the manager adds up their scores or forwards
 * messages.
 */
#include "holdings/conquest_mgr.h"

#include <cstdint>
#include <string>

#include "core/save_keys.h"
#include "holdings/holding_util.h"
#include "platform/game_object.h"
#include "platform/pref_store.h"
#include "platform/widgets/label.h"

eng::CompRef<ConquestMgr> ConquestMgr::_conquestMgr;

namespace {
constexpr float kRowGap = 0.1f;
constexpr float kHelpSeconds = 3.0f;
}  // namespace

void ConquestMgr::Awake() { _conquestMgr = this; }

void ConquestMgr::Start() {
  if (!eng::Prefs().HasKey(keys::kInstallConquest)) FirstDataCreat();
  // Five empty references come first, so the routine can store by index and ScoreSum can walk the
  // list while rows are still missing.
  _conquestAll.assign(kCountryCount, {});
  StartRoutine(CallAllConquesState());
}

void ConquestMgr::FirstDataCreat() {
  auto& p = eng::Prefs();
  for (int n = 0; n < kCountryCount; ++n) p.SetInt(keys::Indexed(keys::kConquestLv, n), kFirstLevels[n]);
  for (int n = 0; n < kCountryCount; ++n) p.SetString(keys::Indexed(keys::kConquestContryCount, n), "0");
  // The marker is written last: if the setup stops before this point, the next start finds no
  // marker and writes the data again.
  p.SetString(keys::kInstallConquest, "1");
}

eng::GameObject* ConquestMgr::Icon(int n) const {
  return n >= 0 && n < static_cast<int>(_conquestIcon.size()) ? _conquestIcon[n].get() : nullptr;
}

eng::Routine ConquestMgr::CallAllConquesState() {
  for (int n = 0; n < kCountryCount; ++n) {
    eng::GameObject* row = holdings::CopyRow(_conquestSlotOrizin.get(), "Conquest" + std::to_string(n));
    ConquestState* state = row ? row->GetComponent<ConquestState>() : nullptr;
    _conquestAll[n] = state;
    if (state) {
      state->Install(n);
      if (n < static_cast<int>(_conquestIconLabel.size())) state->_labelConquestContryCountB = _conquestIconLabel[n];
      state->_conquestIcon = Icon(n);
      if (eng::GameObject* icon = Icon(n)) icon->SetActive(false);
    }
    holdings::StartRow(row);
    co_await eng::WaitSeconds{kRowGap};
  }
}

// Sent with the away minutes; the rows exist by the time the wait is over.
eng::Routine ConquestMgr::SubmitDelayTimeCount(float _delayTime) {
  _lastDelayGain = 0;
  co_await eng::WaitSeconds{1.0f};
  // Written as a negation so that NaN ends here too, along with anything under one minute.
  if (!(_delayTime >= 1)) co_return;
  const int64_t before = ScoreSum();
  for (const auto& row : _conquestAll)
    if (ConquestState* s = row.get()) eng::SendMessage(s->gameObject(), "SubmitDelayTimeCount", _delayTime);
  // Taking the difference of two sums counts what the rows really added, so a country already at
  // its maximum contributes 0.
  _lastDelayGain = ScoreSum() - before;
}

int64_t ConquestMgr::ScoreSum() const {
  int64_t sum = 0;
  for (const auto& row : _conquestAll)
    if (const ConquestState* s = row.get()) sum = holdings::ClampedAdd(sum, s->_conquestContryCount, 0, INT64_MAX);
  return sum;
}

eng::Routine ConquestMgr::ShowHelp() {
  eng::ObjRef help = _helpGroup;
  if (eng::GameObject* h = help.get()) h->SetActive(true);
  co_await eng::WaitSeconds{kHelpSeconds};
  // Looked up again because the card may have gone during the wait.
  if (eng::GameObject* h = help.get()) h->SetActive(false);
}
