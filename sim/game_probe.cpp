/*
 * Turns the live game's objects into plain figures and priced options, and carries out a chosen
 * option by sending the game a message. Public reads that need holding or conquest rows first call
 * FindRows, which caches the scene's components; RowOf and CountryAt then read that cache without
 * searching. Options and RubyOptions fill one shared list, and an Option's kind and index lead Buy
 * back to the right operation or row. Gains for walking units rest on the trip income the
 * simulation last measured, so they are 0 or partial until one is set. Most reads answer 0, false
 * or an empty list while no controller exists.
 */
#include "sim/game_probe.h"

#include <algorithm>

#include "core/system_mgr.h"
#include "holdings/building_state.h"
#include "holdings/conquest_state.h"
#include "holdings/kingdom_state.h"
#include "platform/game_object.h"
#include "platform/message.h"
#include "platform/world.h"
#include "progression/rebirth_mgr.h"
#include "shell/scene_registry.h"

namespace sim {
namespace {

constexpr int kWalkingLimit = 100;  // units beyond it pay as over-limit units
constexpr int kConquestCount = 5;

// The operation each statistic's level-up button calls, in the order of Stat.
constexpr const char* kStatOperation[] = {"UnitCountAdd",    "UnitSpeedUp",        "UnitDigGoldUp", "UnitDigTimeUp",
                                          "UnitCriRateUp",   "SkillCooltimeDown",  "HomeLevelUp",   "FeverChargeUp"};
// Index 0 and 1 mean the same buff in this table, in kBuffName, in AddBuffs and in LevelOf; a
// change of order must be made in all four.
constexpr const char* kBuffOperation[] = {"BuffUpEarnGoldUp", "BuffUpLvupGoldDown"};
constexpr const char* kBuffName[] = {"BuffEarnGoldUp", "BuffLvupGoldDown"};
// An Option stores only a pointer to its name, so the names are literals that live for the whole
// run. They also match the object names FindRows searches for.
constexpr const char* kBuildingName[] = {"Building0", "Building1", "Building2", "Building3",
                                         "Building4", "Building5", "Building6"};
constexpr const char* kKingdomName[] = {"Kingdom0", "Kingdom1", "Kingdom2", "Kingdom3", "Kingdom4", "Kingdom5", "Kingdom6"};
constexpr const char* kConquestName[] = {"Conquest0", "Conquest1", "Conquest2", "Conquest3", "Conquest4"};

SystemMgr* Sys() { return SystemMgr::_systemMgr; }

Stat StatAt(int i) { return kAllStats[i]; }

// Level 0 and below earn nothing, so the gain of a first purchase is the full income of the level
// it reaches.
double HoldingIncome(const HoldingSlot& h, int level) {
  return level >= 1 ? static_cast<double>(Sys()->Earned(h.GetGoldCount(level))) : 0.0;
}

}  // namespace

void GameProbe::FindRows() const {
  // The managers make their rows one by one after the scene starts, and a row read as null
  // went with its scene (a new controller may sit at the old address): look again then.
  bool all = rowsOf_ == Sys();
  for (int n = 0; all && n < HoldingSlot::kSlotCount; ++n) all = buildings_[n] && kingdoms_[n];
  for (int n = 0; all && n < kConquestCount; ++n) all = static_cast<bool>(countries_[n]);
  // While some row is still missing, the search repeats on the next frame. Later callers in the
  // same frame get what was found, which may include nulls.
  if (all || lookedAt_ == w_.frameCount()) return;  // one search a frame at most
  lookedAt_ = w_.frameCount();
  // Recorded even when rows are missing: a changed controller forces one new search, and the null
  // rows cause the following ones.
  rowsOf_ = Sys();
  for (int n = 0; n < HoldingSlot::kSlotCount; ++n) {
    eng::GameObject* b = w_.Find("Building" + std::to_string(n));
    eng::GameObject* k = w_.Find("Kingdom" + std::to_string(n));
    // A missing object and a missing component both become null, so readers need only one test.
    buildings_[n] = eng::CompRef<HoldingSlot>(b ? b->GetComponent<BuildingState>() : nullptr);
    kingdoms_[n] = eng::CompRef<HoldingSlot>(k ? k->GetComponent<KingdomState>() : nullptr);
  }
  for (int n = 0; n < kConquestCount; ++n) {
    eng::GameObject* c = w_.Find("Conquest" + std::to_string(n));
    countries_[n] = eng::CompRef<ConquestState>(c ? c->GetComponent<ConquestState>() : nullptr);
  }
}

// Any kind but Building reads the kingdom rows, and n must be below kSlotCount. The result may be
// null and is only as fresh as the last FindRows.
HoldingSlot* GameProbe::RowOf(OptionKind kind, int n) const {
  return (kind == OptionKind::Building ? buildings_ : kingdoms_)[n].get();
}
ConquestState* GameProbe::CountryAt(int n) const { return countries_[n].get(); }

HoldingSlot* GameProbe::Holding(OptionKind kind, int n) const {
  FindRows();
  return RowOf(kind, n);
}

ConquestState* GameProbe::Country(int n) const {
  FindRows();
  return CountryAt(n);
}

bool GameProbe::InMain() const { return Sys() != nullptr && w_.activeScene() == shell::kMainScene; }
const std::string& GameProbe::Scene() const { return w_.activeScene(); }

WideGold GameProbe::Gold() const { return Sys() ? PurseTotal(Sys()->_myGold, Sys()->_myGoldB) : 0; }
int64_t GameProbe::Level() const { return Sys() ? Sys()->_myLevel : 0; }
int64_t GameProbe::Rubies() const { return Sys() ? Sys()->_myRuby : 0; }
// _rebirthLv counts from 1, so a value of 3 means two rebirths done.
int GameProbe::Rebirths() const { return Sys() ? Sys()->_rebirthLv - 1 : 0; }
int64_t GameProbe::TapGold() const { return Sys() ? Sys()->_tapGold : 0; }
int GameProbe::WalkingUnits() const {
  // The limit is applied in 64 bits before the cast, so a huge unit count cannot overflow the int:
  // 130 units read as 100.
  return Sys() ? static_cast<int>(std::min<int64_t>(Sys()->_unitCount, kWalkingLimit)) : 0;
}

int64_t GameProbe::ConquestScore() const {
  int64_t sum = 0;
  FindRows();
  for (int n = 0; n < kConquestCount; ++n)
    if (ConquestState* c = CountryAt(n)) sum += c->_conquestContryCount;
  return sum;
}

IncomeRates GameProbe::Rates() const {
  IncomeRates r;
  SystemMgr* s = Sys();
  if (!s) return r;
  // Units past the limit pay together once a period: 20 of them at 50 gold with a period of 4 s
  // bring 50 * 20 / 4 = 250 a second. The cast comes first so the product and the division are
  // done in floating point.
  if (s->_unitOverCount > 0)
    r.overLimit = static_cast<double>(s->_unitDigGold) * s->_unitOverCount / s->OverUnitPeriod();
  r.heroPass = static_cast<double>(s->HeroCountGold());
  FindRows();
  for (int n = 0; n < HoldingSlot::kSlotCount; ++n) {
    if (HoldingSlot* b = RowOf(OptionKind::Building, n)) r.buildings += HoldingIncome(*b, b->SlotLevel());
    if (HoldingSlot* k = RowOf(OptionKind::Kingdom, n)) r.kingdoms += HoldingIncome(*k, k->SlotLevel());
  }
  return r;
}

// What one more purchase of a statistic adds, with the game's own level-to-value curves; the
// walking units' trips are scaled from what they were measured to bring.
double GameProbe::StatGain(int i) const {
  SystemMgr* s = Sys();
  const int32_t lv = s->Level(StatAt(i));
  // One purchase raises _addLevelCount levels at once, so the gain is measured across all of them.
  const int32_t next = lv + s->_addLevelCount;
  const double walking = WalkingUnits();
  switch (StatAt(i)) {
    case Stat::UnitDigGold: {
      const double now = static_cast<double>(s->UnitDigGold(lv));
      if (now <= 0) return 0;
      // Digging gold scales trips and over-limit pay alike. If it goes from 100 to 110 and the two
      // bring 500 a second together, the gain is 500 * 0.1 = 50.
      const double ratio = static_cast<double>(s->UnitDigGold(next)) / now;
      return (tripIncome_ + Rates().overLimit) * (ratio - 1);
    }
    case Stat::UnitCount: {
      const double added = Curves::UnitCount(next) - Curves::UnitCount(lv);
      // New units walk until the limit is full and the rest pay as over-limit units: with 95
      // walking and 10 added, 5 walk and 5 do not.
      const double walkers = std::min(added, std::max(0.0, kWalkingLimit - walking));
      // A new walker is expected to earn the present average. With nobody walking there is no
      // average, and the walkers' share counts as 0.
      const double perWalker = walking > 0 ? tripIncome_ / walking : 0;
      const double over = (added - walkers) * static_cast<double>(s->_unitDigGold) / s->OverUnitPeriod();
      return walkers * perWalker + over + added * static_cast<double>(s->_tapGold) / 2;
    }
    case Stat::HomeLevel:
      return static_cast<double>(s->_unitCount) *
             static_cast<double>(s->HomeLevel(next) - s->HomeLevel(lv)) / 2;
    case Stat::UnitSpeed:
    case Stat::UnitDigTime: {
      // A trip is a walk out and back plus the dig: the measured trips give its length.
      if (tripIncome_ <= 0 || walking <= 0) return 0;
      // Works the trip time back from income: 20 walkers with 50 gold each bringing 100 a second
      // means a trip of 50 * 20 / 100 = 10 s.
      const double trip = static_cast<double>(s->_unitDigGold) * walking / tripIncome_;
      const double dig = s->_unitDigTime;
      // Measured income can suggest a trip shorter than the dig itself; the walk is then taken as
      // 0 and not as negative.
      double walk = std::max(0.0, trip - dig), newDig = dig;
      if (StatAt(i) == Stat::UnitSpeed) walk *= Curves::UnitSpeed(lv) / Curves::UnitSpeed(next);
      else newDig = Curves::UnitDigTime(next);
      const double newTrip = walk + newDig;
      // Income rises as the trip shortens. From a 10 s trip with a 4 s dig, doubling the speed
      // cuts the walk from 6 to 3 s, so 100 a second gains 100 * (10 / 7 - 1), about 43.
      return newTrip > 0 ? tripIncome_ * (trip / newTrip - 1) : 0;
    }
    default:
      return 0;  // the critical chance, the skill and the fever pay in bursts, not by the second
  }
}

void GameProbe::AddBuffs(std::vector<Option>& out) const {
  SystemMgr* s = Sys();
  const int32_t buffLv[] = {s->_buffEarnGoldUpLv, s->_buffLvupGoldDownLv};
  const int32_t buffPrice[] = {Curves::BuffEarnGoldUpLvupGoldCount(buffLv[0]),
                               Curves::BuffLvupGoldDownLvupGoldCount(buffLv[1])};
  // A price of 0 or less means the buff is not offered. The gain stays 0, so a strategy that ranks
  // by gain will not pick buffs by itself.
  for (int b = 0; b < 2; ++b)
    if (buffPrice[b] > 0) out.push_back({kBuffName[b], OptionKind::Buff, b, buffPrice[b], true, 0});
}

// Reads the cached rows, so the caller must have run FindRows.
void GameProbe::AddCountries(std::vector<Option>& out, bool rubiesOnly) const {
  for (int n = 0; n < kConquestCount; ++n) {
    ConquestState* c = CountryAt(n);
    if (!c || c->_conquestLv >= c->_stateMaxLevel) continue;
    // A level below 0 is a locked country, opened with rubies; from level 0 on the next level
    // costs gold. That is why rubiesOnly keeps just the locked ones.
    const bool locked = c->_conquestLv < 0;
    if (rubiesOnly && !locked) continue;
    out.push_back({kConquestName[n], OptionKind::Conquest, n, locked ? c->_buySlotRuby : c->_conquestLvUpGold, locked, 0});
  }
}

const std::vector<Option>& GameProbe::Options(bool withGains) const {
  // The shared list keeps its capacity between calls, but a reference from an earlier Options or
  // RubyOptions call sees the new content.
  std::vector<Option>& out = options_;
  out.clear();
  SystemMgr* s = Sys();
  if (!s) return out;
  FindRows();
  // i runs over the same eight statistics as kStatOperation and is stored as the option's index,
  // which Buy uses to pick the operation.
  for (int i = 0; i < 8; ++i) {
    const int32_t lv = s->Level(StatAt(i));
    if (lv >= Curves::kStateMaxLevel) continue;
    out.push_back({EconomyStats::Key(StatAt(i)), OptionKind::Stat, i, s->LevelupGoldCount(lv), false,
                   withGains ? StatGain(i) : 0});
  }
  AddBuffs(out);
  for (OptionKind kind : {OptionKind::Building, OptionKind::Kingdom}) {
    for (int n = 0; n < HoldingSlot::kSlotCount; ++n) {
      HoldingSlot* h = RowOf(kind, n);
      if (!h || !h->onEnable || h->SlotLevel() >= h->_stateMaxLevel) continue;
      const int lv = h->SlotLevel();
      // Both levels go through the same income formula, so the difference is what this purchase
      // adds a second.
      const double gain = withGains ? HoldingIncome(*h, lv + s->_addLevelCount) - HoldingIncome(*h, lv) : 0;
      out.push_back({(kind == OptionKind::Building ? kBuildingName : kKingdomName)[n], kind, n, h->SlotPrice(), false, gain});
    }
  }
  AddCountries(out, false);
  return out;
}

const std::vector<Option>& GameProbe::RubyOptions() const {
  std::vector<Option>& out = options_;
  out.clear();
  if (!Sys()) return out;
  FindRows();
  AddBuffs(out);
  AddCountries(out, true);
  return out;
}

bool GameProbe::Affordable(const Option& o) const {
  SystemMgr* s = Sys();
  if (!s || o.price <= 0) return false;
  // Rubies are one number and can be compared here. Gold is held in two fields, so the controller
  // is asked.
  return o.rubies ? s->_myRuby >= o.price : s->CanGoldSpend(o.price);
}

// Needs a controller. A row that is gone reads as level 0.
int GameProbe::LevelOf(const Option& o) const {
  SystemMgr* s = Sys();
  switch (o.kind) {
    case OptionKind::Stat: return s->Level(StatAt(o.index));
    case OptionKind::Buff: return o.index == 0 ? s->_buffEarnGoldUpLv : s->_buffLvupGoldDownLv;
    case OptionKind::Conquest: {
      ConquestState* c = Country(o.index);
      return c ? c->_conquestLv : 0;
    }
    default: {
      HoldingSlot* h = Holding(o.kind, o.index);
      return h ? h->SlotLevel() : 0;
    }
  }
}

bool GameProbe::Buy(const Option& o) {
  SystemMgr* s = Sys();
  if (!s) return false;
  // The message returns no result, so the level before and after tells whether the game accepted
  // the purchase.
  const int before = LevelOf(o);
  eng::GameObject* target = s->gameObject();
  const char* operation = "ClickLevelup";
  // Statistics and buffs are operations of the controller; holdings and countries receive the
  // message on their own object, found again from kind and index.
  if (o.kind == OptionKind::Stat) operation = kStatOperation[o.index];
  else if (o.kind == OptionKind::Buff) operation = kBuffOperation[o.index];
  else if (o.kind == OptionKind::Conquest) target = Country(o.index)->gameObject(), operation = "OnClick";
  else target = Holding(o.kind, o.index)->gameObject();
  eng::SendMessage(target, operation);
  return LevelOf(o) != before;
}

std::vector<std::string> GameProbe::OwnedHoldings() const {
  std::vector<std::string> out;
  FindRows();
  for (OptionKind kind : {OptionKind::Building, OptionKind::Kingdom})
    for (int n = 0; n < HoldingSlot::kSlotCount; ++n)
      if (HoldingSlot* h = RowOf(kind, n); h && h->SlotLevel() >= 1)
        out.push_back((kind == OptionKind::Building ? kBuildingName : kKingdomName)[n]);
  // A country at level 0 is unlocked but not yet listed; it counts from level 1, like the
  // holdings.
  for (int n = 0; n < kConquestCount; ++n)
    if (ConquestState* c = CountryAt(n); c && c->_conquestLv >= 1) out.push_back(kConquestName[n]);
  return out;
}

// Uses the same tests as OwnedHoldings but builds no strings. The two must stay alike, or a new
// holding could go unnoticed.
int GameProbe::OwnedCount() const {
  int count = 0;
  FindRows();
  for (OptionKind kind : {OptionKind::Building, OptionKind::Kingdom})
    for (int n = 0; n < HoldingSlot::kSlotCount; ++n)
      if (HoldingSlot* h = RowOf(kind, n); h && h->SlotLevel() >= 1) ++count;
  for (int n = 0; n < kConquestCount; ++n)
    if (ConquestState* c = CountryAt(n); c && c->_conquestLv >= 1) ++count;
  return count;
}

bool GameProbe::CanRebirth() const {
  RebirthMgr* r = RebirthMgr::_rebirthMgr.get();
  // InMain comes first because it also proves the controller exists before its level is read.
  // Rebirth level 20 may still go on; 21 may not.
  return InMain() && r && r->_rebirthLv <= 20 && Sys()->_myLevel >= r->_canRebirthLv;
}

bool GameProbe::Rebirth() {
  if (!CanRebirth()) return false;
  // The operations the rebirth button and its confirmation call (the panel may be closed).
  eng::GameObject* mgr = RebirthMgr::_rebirthMgr->gameObject();
  // Success is judged by the saved level, so true means the rebirth has reached the preferences.
  const int32_t before = w_.prefs().GetInt("RebirthLv");
  eng::SendMessage(mgr, "ShowRebirthMessage");
  eng::SendMessage(mgr, "RebirthGo");
  return w_.prefs().GetInt("RebirthLv") > before;
}

bool GameProbe::InIntro() const { return w_.activeScene() == shell::kIntroScene; }
void GameProbe::NextIntroLine() {
  // Does nothing while the button is not in the scene, so it can be called again on a later frame.
  if (eng::GameObject* next = w_.Find("Bn_NextMessage")) w_.ClickButton(next);
}

}  // namespace sim
