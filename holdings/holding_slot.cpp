/*
 * Runs one slot of a holdings list: it prices and buys levels, pays income every second and
 * unlocks the next slot. Slot() gives access to the concrete slot's own fields, so writes through
 * a Fields value last, while Kind() supplies the factors, texts and key stems. Install loads the
 * level, then StateReset derives income, price and labels from it and starts the income routine
 * once the slot is owned. ClickLevelup pays, saves, calls StateReset again and sends ClickEnabled
 * to the following row.
 */
#include "holdings/holding_slot.h"

#include <limits>

#include "core/achieve_checker.h"
#include "core/curves.h"
#include "core/number_text.h"
#include "core/save_keys.h"
#include "core/stat_gain.h"
#include "core/system_mgr.h"
#include "core/texts.h"
#include "holdings/holding_util.h"
#include "platform/log.h"
#include "platform/pref_store.h"
#include "platform/scene_objects.h"
#include "platform/widgets/button.h"
#include "platform/widgets/image.h"
#include "platform/widgets/label.h"

namespace {
constexpr int kLockWordId = 28;              // the word after " Lv10 " in the lock note
// Joined with a slash after the income on the information line; the second also ends the gain
// line.
constexpr int kRateGoldId = 60, kRateSecId = 61;

void SetIconImage(eng::GameObject* icon, bool on) {
  if (!icon) return;
  if (auto* img = icon->GetComponent<eng::Image>()) img->SetEnabled(on);
}
}  // namespace

// The one place that forms the save key: Install reads it, ClickLevelup writes it, and StateReset
// uses it to look at the slot below.
std::string HoldingSlot::Key(int n) const { return Kind().keyStem + std::to_string(n); }

void HoldingSlot::Install(int n) {
  Fields f = Slot();
  f.num = n;
  // A slot with no saved entry starts at level 0. The labels are not touched here; StateReset
  // fills them.
  f.lv = keys::ReadInt(eng::Prefs(), Key(n), 0);
  // Raised wherever a level is written, here and in ClickLevelup, so sums built on levels can be
  // seen to be out of date.
  ++levelsRevision_;
  if (f.lv >= _stateMaxLevel)
    eng::Log(Key(n) + " holds " + std::to_string(f.lv) + ", at or above the highest buyable level " +
             std::to_string(_stateMaxLevel) + "; the row takes no more purchases");
}

// 64-bit arithmetic that wraps like the game's integers rather than being undefined.
int64_t HoldingSlot::GetGoldCount(int level) const {
  const int64_t e = SystemMgr::_systemMgr ? SystemMgr::_systemMgr->_allBuffEarnGoldUp : 1;
  // The level is widened before the slot number is added, so the sum cannot overflow an int. Level
  // 3 in slot 2 gives 5, then times the income factor and the buff.
  const uint64_t bracket = static_cast<uint64_t>(static_cast<int64_t>(level) + SlotNum());
  return static_cast<int64_t>(static_cast<uint64_t>(e) * bracket * static_cast<uint64_t>(Kind().incomeFactor));
}

// Zero below level 1, because GetGoldCount(0) is not zero for slots above the first.
double HoldingSlot::PaidPerSecond() const {
  const SystemMgr* sys = SystemMgr::_systemMgr;
  const int32_t lv = SlotLevel();
  return sys && lv >= 1 ? static_cast<double>(sys->Earned(GetGoldCount(lv))) : 0.0;
}

// Identifies the inputs of GetGoldCount that levelsRevision_ does not cover: which manager is
// present and its income buff.
std::pair<const void*, int64_t> RowsIncome::SystemMgrKey() {
  const SystemMgr* sys = SystemMgr::_systemMgr;
  return {sys, sys ? sys->_allBuffEarnGoldUp : 0};
}

int64_t HoldingSlot::LevelupGold(int level) const {
  const SystemMgr* sys = SystemMgr::_systemMgr;
  const float d = sys ? sys->_allBuffLvupGoldDown : 1.0f;
  const int32_t a = sys ? sys->_addLevelCount : 1;
  // The price of going from lv to lv + 1, with the discount d applied to that step alone.
  auto step = [&](int64_t lv) { return FloatPriceStep((lv + SlotNum() + 1) * Kind().costFactor, d); };
  if (a == 1) return step(level);
  // Prices exist for buying one level or ten at a time.
  if (a != 10) return 0;
  // Each step is priced separately, so ten levels cost the same as ten single purchases under the
  // same discount. From level 3 in slot 2 the bases run from 6 to 15, together 105 times the cost
  // factor before FloatPriceStep. The sum stops at the largest int64_t instead of wrapping.
  int64_t sum = 0;
  for (int64_t k = 0; k < 10; ++k)
    sum = holdings::ClampedAdd(sum, step(level + k), 0, std::numeric_limits<int64_t>::max());
  return sum;
}

void HoldingSlot::StateReset() {
  Fields f = Slot();
  const HoldingKind& k = Kind();
  const int n = f.num;
  // Taken as open first; ShowLocked below withdraws it if the slot beneath is too low.
  onEnable = true;
  f.name = Text(k.nameIdBase + n);
  const std::string previousName = Text(k.nameIdBase + n - 1);
  const std::string notBought = Text(k.notBoughtId);
  const std::string rate = " " + Text(kRateGoldId) + " / " + Text(kRateSecId);
  f.icon = ManagerIcon(n);
  f.getGold = GetGoldCount(f.lv);
  f.lvUpGold = LevelupGold(f.lv);

  std::string nameLine;
  if (f.lv <= 0) {
    eng::SetText(f.infoLabel, notBought);
    SetIconImage(f.icon.get(), false);
    const std::string lower = Key(n - 1);
    // The lower slot's level is read from the store and not from its row, so the order in which
    // rows are reset does not matter. Slot 0 has nothing below it and is not locked.
    if (n > 0 && keys::CheckedInt(lower, eng::Prefs().GetInt(lower), 0) < kUnlockLevel) ShowLocked(f, previousName);
  } else {
    nameLine = "Lv." + PlainText(f.lv) + " ";
    eng::SetFigureText(f.infoLabel, GroupedText(f.getGold) + rate);
    SetIconImage(f.icon.get(), true);
    // StateReset runs after each purchase; without this flag every call would start another
    // routine and multiply the income.
    if (!f.isGoldGetting) {
      f.isGoldGetting = true;
      // The tick runs on the manager: the row lives in a panel that is switched off while
      // closed, and the row's own routines would end with it.
      eng::Component* owner = Manager();
      (owner ? owner : this)->StartRoutine(GetGold());
    }
  }
  eng::SetText(f.nameLabel, nameLine + f.name);
  eng::SetFigureText(f.priceLabel, GroupedText(f.lvUpGold));
  // Also reached after ShowLocked, when onEnable is false and the gain stays empty.
  ShowGain(onEnable);
}

// Finds the label by its name, which must match the one BuildRow gives it. The text is emptied
// when there is nothing to buy, no manager or no level left.
void HoldingSlot::ShowGain(bool buyable) {
  eng::GameObject* o = gameObject()->FindChild("Label_Gain");
  auto* label = o ? o->GetComponent<eng::Label>() : nullptr;
  const SystemMgr* sys = SystemMgr::_systemMgr;
  if (!label) return;
  const int32_t lv = SlotLevel();
  if (!buyable || !sys || lv >= _stateMaxLevel) {
    label->text.clear();
    return;
  }
  // The tick pays the row's income times E: the same two steps for the next level.
  const int64_t next = holdings::ClampedAdd(lv, sys->_addLevelCount, 0, _stateMaxLevel);
  // An unowned slot pays nothing, though its formula may not give zero: slot 2 at level 0 has a
  // bracket of 2. Counting from zero shows the first level's full income, a bracket of 3, as the
  // gain.
  const double now = lv >= 1 ? static_cast<double>(sys->Earned(GetGoldCount(lv))) : 0.0;
  const double then = static_cast<double>(sys->Earned(GetGoldCount(static_cast<int>(next))));
  label->text = stat_gain::Signed(then - now) + " / " + Text(kRateSecId);
  label->figure = true;  // drawn in the player's notation
}

void HoldingSlot::ShowLocked(const Fields& f, const std::string& previousName) {
  // The row painters read this 0.5 back as their greying factor.
  if (eng::Image* bg = _slotBg.get()) bg->color = {0.5f, 0.5f, 0.5f, 1};
  SetButton(false);
  onEnable = false;
  ShowGain(false);
  eng::SetText(f.infoLabel,
                    Text(Kind().notBoughtId) + "\n(" + previousName + " Lv10 " + Text(kLockWordId) + ")");
}

// Sent by the slot below on every purchase that leaves it at or above the unlock level, so it must
// bear being repeated.
void HoldingSlot::ClickEnabled() {
  if (eng::Image* bg = _slotBg.get()) bg->color = {1, 1, 1, 1};
  SetButton(true);
  onEnable = true;
  // The lock note names a condition that is now met: it goes with the lock, rather than
  // staying until the row is next reset.
  Fields f = Slot();
  // An owned slot keeps its income on this line.
  if (f.lv <= 0) eng::SetText(f.infoLabel, Text(Kind().notBoughtId));
  ShowGain(true);
}

void HoldingSlot::SetButton(bool on) {
  // The same flag decides whether the button is drawn with a padlock.
  if (auto* b = gameObject()->GetComponentInChildren<eng::Button>()) b->interactable = on;
}

void HoldingSlot::ClickLevelup() {
  Fields f = Slot();
  if (f.lv >= _stateMaxLevel || !onEnable) return;
  SystemMgr* sys = SystemMgr::_systemMgr;
  if (!sys) {
    eng::Log(gameObject()->name + ": no SystemMgr to pay with");
    return;
  }
  // The price was stored by the last StateReset, so a change of discount or of levels per purchase
  // must be followed by a reset before the next tap.
  if (!sys->CanGoldSpend(f.lvUpGold)) {
    sys->StartRoutine(sys->ShowGoldLessMessage());
    return;
  }
  sys->SpendGold(f.lvUpGold);
  const int n = f.num;
  f.lv = static_cast<int32_t>(holdings::ClampedAdd(f.lv, sys->_addLevelCount, 0, std::numeric_limits<int32_t>::max()));
  ++levelsRevision_;
  // Saved before the next row is woken, since a row's lock test reads the store.
  eng::Prefs().SetInt(Key(n), f.lv);
  // Also renews the stored income, which the running routine picks up at its next turn.
  StateReset();
  sys->MyLevelUp(Kind().levelFactor);
  CheckAchieveData(Kind().achieveKind, n);
  // The last slot has no successor to unlock.
  if (n <= kSlotCount - 2 && f.lv >= kUnlockLevel) {
    std::string next = Kind().objectStem + std::to_string(n + 1);
    if (_nextRow.name() != next) _nextRow.Rename(std::move(next));
    eng::SendMessage(_nextRow.Get(), "ClickEnabled");
  }
  SoundPlayLevelup();
}

eng::Routine HoldingSlot::GetGold() {
  // The routine may belong to the manager and outlive this row, so it keeps a reference that can
  // tell when the row is gone.
  const eng::CompRef<HoldingSlot> self(this);
  bool warned = false;
  for (;;) {
    // Fetched again each turn, so a level bought in between is paid at its new income. The first
    // payment comes at once, before any wait.
    Fields f = Slot();
    if (SystemMgr* sys = SystemMgr::_systemMgr) {
      sys->SubmitEventGold(f.getGold);
    } else if (!warned) {
      warned = true;
      eng::Log(gameObject()->name + ": no SystemMgr to pay the income to");
    }
    ShowIncomeFx(f);
    co_await eng::WaitSeconds{1.0f};
    // Must come before any member is used again after the wait.
    if (!self) co_return;  // the row went before its manager
  }
}

// The effect is placed on the icon, then handed to the icon's group where it stays put on
// screen and floats free of the icon, a little to its right.
void HoldingSlot::ShowIncomeFx(const Fields& f) {
  eng::GameObject* tpl = f.fxGetGold.get();
  eng::GameObject* icon = f.icon.get();
  // The icon needs a parent to hold the new effect while its position is copied; the effect then
  // moves one level up.
  if (!tpl || !icon || !icon->parent()) return;
  eng::GameObject* fx = eng::Instantiate(tpl, icon->parent());
  // Copied while both share a parent, so the same local numbers mean the same place.
  fx->localPosition = icon->localPosition;
  fx->localScale = {1, 1, 1};
  fx->SetParent(icon->parent()->parent(), true);
  fx->localPosition.x += 30;
  if (eng::GameObject* first = fx->child(0))
    if (auto* label = first->GetComponent<eng::Label>()) {
      label->text = PlainText(f.getGold);
      label->figure = true;
    }
  // Switched on last, with position and amount already set.
  fx->SetActive(true);
}

void HoldingSlot::SoundPlayLevelup() { holdings::PlayLevelupSound(_levelupSound); }

const eng::MessageTable* HoldingSlot::Messages() const {
  // Built once and shared by all slots. The names are what senders use, such as BuildRow's
  // "ClickLevelup", so a rename must be made on both sides.
  static const eng::MessageTable t{
      eng::Msg("StateReset", &HoldingSlot::StateReset),
      eng::Msg("ClickLevelup", &HoldingSlot::ClickLevelup),
      eng::Msg("ClickEnabled", &HoldingSlot::ClickEnabled),
      eng::Msg("GetGold", &HoldingSlot::GetGold),
      eng::Msg("SoundPlayLevelup", &HoldingSlot::SoundPlayLevelup),
  };
  return &t;
}

void HideIconImages(const std::vector<eng::ObjRef>& icons) {
  // Empty references are skipped by SetIconImage.
  for (const eng::ObjRef& icon : icons) SetIconImage(icon.get(), false);
}
