#pragma once
// Prices and purchases of the upgrade panel and the shop, on plain state: the statistics,
// the wallet and the store they are given. What the player sees of a purchase (labels,
// messages, bursts, sounds, new units) is the caller's part, told by the outcome.
#include <cstdint>

namespace eng {
class PrefStore;
}
class EconomyStats;
class Wallet;
enum class Stat;

enum class Buff { EarnGoldUp, LvupGoldDown };

enum class Bought {
  Done,      // paid, raised and written
  Refused,   // at the maximum: nothing happens, nothing is shown
  TooPoor,   // not enough gold or rubies: only the not-enough message is shown
};

class UpgradeShop {
 public:
  UpgradeShop(EconomyStats& stats, Wallet& wallet, eng::PrefStore& store)
      : stats_(stats), wallet_(wallet), store_(&store) {}
  // Writes nothing until Attach gives it the store.
  UpgradeShop(EconomyStats& stats, Wallet& wallet, eng::PrefStore* store = nullptr)
      : stats_(stats), wallet_(wallet), store_(store) {}
  UpgradeShop& operator=(const UpgradeShop&) = delete;

  void Attach(eng::PrefStore& store) { store_ = &store; }
  eng::PrefStore* Store() const { return store_; }

  // Gold for the next _addLevelCount levels of the statistic.
  int64_t Price(Stat s) const;
  // A statistic at _stateMaxLevel or above is refused; otherwise its price is paid, its
  // level raised by the add-level count and written, its value recomputed.
  Bought BuyStat(Stat s);

  // Rubies for the next buff level; 0 at the maximum (6).
  int32_t Price(Buff b) const;
  int32_t& Level(Buff b);
  // The buff level rises by one for its ruby price; the multiplier it feeds is recomputed.
  Bought BuyBuff(Buff b);

  // `rubies` for `gold` times E.
  Bought BuyGold(int32_t rubies, int64_t gold);

  // 1 <-> 10 levels per purchase, written; any other count stays. True when it changed.
  bool ToggleAddLevelCount();

 private:
  EconomyStats& stats_;
  Wallet& wallet_;
  eng::PrefStore* store_;
};
