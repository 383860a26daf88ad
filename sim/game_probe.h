#pragma once
// The simulator's one window on the running game: what a strategy may read (the purse, the
// prices and what each purchase would add to the income, from the game's own formulas and
// objects) and the purchases it makes, each through the operation the game's own button
// calls. Nothing here changes a rule: every number comes from the live scene.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/object_ref.h"

#include "sim/wide_gold.h"

namespace eng {
class World;
}
class HoldingSlot;
class ConquestState;
class SystemMgr;

namespace sim {

enum class OptionKind { Stat, Building, Kingdom, Conquest, Buff };

// One purchase the screen offers now.
struct Option {
  const char* name = "";  // as a purchase script names it: "UnitDigGold", "Building3", "Conquest1"
  OptionKind kind = OptionKind::Stat;
  int index = 0;
  int64_t price = 0;   // gold, or rubies when `rubies`
  bool rubies = false;
  double incomeGain = 0;  // gold a second this purchase adds (0 when it adds none directly)
};

// Income a second by source at this moment, from the game's formulas.
struct IncomeRates {
  double overLimit = 0, buildings = 0, kingdoms = 0;
  double heroPass = 0;  // the per-second pass of the hero units
};

class GameProbe {
 public:
  explicit GameProbe(eng::World& w) : w_(w) {}

  // The main scene is up and its controller exists.
  bool InMain() const;
  const std::string& Scene() const;

  WideGold Gold() const;
  int64_t Level() const;
  int64_t Rubies() const;
  int Rebirths() const;
  int64_t ConquestScore() const;
  int64_t TapGold() const;
  int WalkingUnits() const;
  IncomeRates Rates() const;
  // Gold a second that the walking units' trips bring, as last measured by the simulation;
  // the gains of unit statistics are estimated from it.
  void SetMeasuredTripIncome(double perSecond) { tripIncome_ = perSecond; }

  // Every purchase on offer now, affordable or not (locked rows and maxed levels are left out);
  // without gains, every incomeGain is 0 (a strategy that does not weigh them saves their
  // cost). The list is the probe's own, rewritten by the next call.
  const std::vector<Option>& Options(bool withGains = true) const;
  // Only the purchases paid in rubies, in the order Options() lists them.
  const std::vector<Option>& RubyOptions() const;
  bool Affordable(const Option& o) const;
  // Buys one step of the option as the player's button does; true when its level rose.
  bool Buy(const Option& o);
  // The name of every holding that has a level (the simulation reports each first purchase).
  std::vector<std::string> OwnedHoldings() const;
  // How many holdings have a level: the cheap test of whether OwnedHoldings has changed.
  int OwnedCount() const;

  // Rebirth: whether the level allows it now, and doing it through the panel's buttons.
  bool CanRebirth() const;
  bool Rebirth();

  // A first launch's intro, passed line by line with its own button.
  bool InIntro() const;
  void NextIntroLine();

 private:
  int LevelOf(const Option& o) const;
  double StatGain(int stat) const;
  // The rows of the scene now, found once a scene (a search by name walks the whole tree):
  // FindRows makes them current, then RowOf and CountryAt read them.
  HoldingSlot* Holding(OptionKind kind, int n) const;
  ConquestState* Country(int n) const;
  void FindRows() const;
  HoldingSlot* RowOf(OptionKind kind, int n) const;
  ConquestState* CountryAt(int n) const;
  void AddBuffs(std::vector<Option>& out) const;
  void AddCountries(std::vector<Option>& out, bool rubiesOnly) const;

  eng::World& w_;
  double tripIncome_ = 0;
  mutable const SystemMgr* rowsOf_ = nullptr;
  mutable uint64_t lookedAt_ = UINT64_MAX;  // the frame of the last search
  mutable std::array<eng::CompRef<HoldingSlot>, 7> buildings_, kingdoms_;
  mutable std::array<eng::CompRef<ConquestState>, 5> countries_;
  mutable std::vector<Option> options_;  // what Options() and RubyOptions() answer
};

}  // namespace sim
