#pragma once
// What a building row and a kingdom row have in common: a level bought with gold, an income
// tick every second from level 1, and the next slot opening at level 10. The two kinds differ
// only in the numbers and names of HoldingKind; each keeps its own field names and hands
// them to this base through Slot().
#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "holdings/holding_util.h"
#include "platform/component.h"
#include "platform/game_object.h"
#include "platform/message.h"
#include "platform/object_ref.h"
#include "platform/routine.h"

namespace eng {
class Image;
class Label;
}  // namespace eng

struct HoldingKind {
  const char* keyStem;     // stored level of slot n: keyStem + n
  const char* objectStem;  // row object of slot n: objectStem + n
  int64_t incomeFactor;    // income of one tick: E * (L + n) * incomeFactor
  int64_t costFactor;      // one level: D * ((L + n + 1) * costFactor)
  int nameIdBase;          // name of slot n: text nameIdBase + n
  int notBoughtId;         // information line while not bought
  int levelFactor;         // player levels per purchase, times the add-level count
  int achieveKind;         // kind reported to the achievements
};

class HoldingSlot : public eng::Component {
 public:
  static constexpr int kSlotCount = 7;
  static constexpr int32_t kUnlockLevel = 10;

  eng::CompRef<eng::Image> _slotBg;
  bool onEnable = true;
  int32_t _stateMaxLevel = 99'999'990;

  void StateReset();
  void ClickLevelup();
  void ClickEnabled();
  int64_t GetGoldCount(int level) const;
  int64_t LevelupGold(int level) const;
  // What the row's tick pays into the purse a second now (0 before it is bought).
  double PaidPerSecond() const;
  eng::Routine GetGold();
  void SoundPlayLevelup();

  // Number n, level L and the price shown, whatever the kind.
  virtual int32_t SlotNum() const = 0;
  virtual int32_t SlotLevel() const = 0;
  virtual int64_t SlotPrice() const = 0;
  virtual const HoldingKind& Kind() const = 0;
  // Sets n and L from the store when the manager creates the row. A level no game writes
  // (outside 0 to 99,999,999) is reported and read as 0; the store keeps it until a purchase.
  void Install(int n);
  // Counts every write of a row's level (install and purchase), in any world: what the
  // income readout's kept sums compare.
  static uint64_t LevelsRevision() { return levelsRevision_; }

  const eng::MessageTable* Messages() const override;

 protected:
  // The kind's own fields, by role.
  struct Fields {
    int32_t& num;
    int32_t& lv;
    int64_t& getGold;
    int64_t& lvUpGold;
    eng::CompRef<eng::Label>& nameLabel;
    eng::CompRef<eng::Label>& infoLabel;
    eng::CompRef<eng::Label>& priceLabel;
    eng::ObjRef& fxGetGold;
    std::string& name;
    eng::ObjRef& icon;
    bool& isGoldGetting;
  };
  virtual Fields Slot() = 0;
  // Entry n of the manager's icons.
  virtual eng::GameObject* ManagerIcon(int n) const = 0;
  // The kind's manager, which lives outside the panel (null when there is none).
  virtual eng::Component* Manager() const = 0;

 private:
  // Found once rather than at every purchase: the next slot's row, the level-up sound.
  eng::RememberedObject _nextRow;
  eng::RememberedObject _levelupSound{"Sound_Levelup"};

  std::string Key(int n) const;
  void ShowLocked(const Fields& f, const std::string& previousName);
  void ShowIncomeFx(const Fields& f);
  // The row's "Label_Gain": what the next purchase adds to the gold a second (empty while
  // the row cannot be bought).
  void ShowGain(bool buyable);
  void SetButton(bool on);

  inline static uint64_t levelsRevision_ = 0;
};

// The gold a second of a manager's rows.
template <class Rows>
double RowsPaidPerSecond(const Rows& rows) {
  double sum = 0;
  for (const auto& row : rows)
    if (const HoldingSlot* s = row.get()) sum += s->PaidPerSecond();
  return sum;
}

// RowsPaidPerSecond kept for the income readout, which asks every frame: summed again only
// when a row's level was written anywhere, a row came or went, or the multiplier changed.
// The check reads the reference table and the purse's multiplier, not the rows themselves.
class RowsIncome {
 public:
  template <class Rows>
  double Of(const Rows& rows) {
    Key k{HoldingSlot::LevelsRevision(), SystemMgrKey(), {}};
    for (size_t n = 0; n < HoldingSlot::kSlotCount; ++n) k.rows[n] = rows[n].get();
    if (!valid_ || !(k == key_)) {
      key_ = k;
      sum_ = RowsPaidPerSecond(rows);
      valid_ = true;
    }
    return sum_;
  }

 private:
  struct Key {
    uint64_t revision = 0;
    std::pair<const void*, int64_t> purse;  // the purse's owner and its multiplier E
    std::array<const HoldingSlot*, HoldingSlot::kSlotCount> rows{};
    bool operator==(const Key&) const = default;
  };
  static std::pair<const void*, int64_t> SystemMgrKey();
  Key key_;
  double sum_ = 0;
  bool valid_ = false;
};

// Switches off the image of every icon (a manager's AllIconHide).
void HideIconImages(const std::vector<eng::ObjRef>& icons);

// Copies the template row for slots 0 to 6, the first at once and then one every `gap`
// seconds, and hands each new row's slot to `store` before it is activated and reset.
template <class State, class Store>
eng::Routine CreateHoldingRows(eng::ObjRef tpl, float gap, Store store) {
  for (int n = 0; n < HoldingSlot::kSlotCount; ++n) {
    State* state = nullptr;
    eng::GameObject* row = holdings::CopyRow(tpl.get(), std::string(State::kKind.objectStem) + std::to_string(n));
    if (row) state = row->GetComponent<State>();
    store(n, state);
    if (state) state->Install(n);
    holdings::StartRow(row);
    co_await eng::WaitSeconds{gap};
  }
}
