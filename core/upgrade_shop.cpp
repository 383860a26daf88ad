/*
 * Carries out purchases and the one-or-ten switch directly on the statistics and wallet it refers
 * to. A purchase tests limit and purse first, then pays, raises the level and refreshes the values
 * derived from it, so a refusal leaves everything as it was. Without a store, levels and mode
 * change in memory alone.
 */
#include "core/upgrade_shop.h"

#include "core/economy_stats.h"
#include "core/save_keys.h"
#include "core/wallet.h"
#include "platform/pref_store.h"

int64_t UpgradeShop::Price(Stat s) const { return stats_.LevelupGoldCount(stats_.Level(s)); }

Bought UpgradeShop::BuyStat(Stat s) {
  int32_t& L = stats_.Level(s);
  if (L >= Curves::kStateMaxLevel) return Bought::Refused;
  // Taken before the raise: Price reads the same level that L refers to, so afterwards it would
  // give the next purchase's price.
  const int64_t price = Price(s);
  if (!wallet_.CanGoldSpend(price)) return Bought::TooPoor;
  wallet_.TakeGold(price);
  L += stats_._addLevelCount;
  if (store_) store_->SetInt(EconomyStats::Key(s), L);
  stats_.Recompute(s);
  return Bought::Done;
}

int32_t& UpgradeShop::Level(Buff b) {
  return b == Buff::EarnGoldUp ? stats_._buffEarnGoldUpLv : stats_._buffLvupGoldDownLv;
}

int32_t UpgradeShop::Price(Buff b) const {
  return b == Buff::EarnGoldUp ? Curves::BuffEarnGoldUpLvupGoldCount(stats_._buffEarnGoldUpLv)
                               : Curves::BuffLvupGoldDownLvupGoldCount(stats_._buffLvupGoldDownLv);
}

Bought UpgradeShop::BuyBuff(Buff b) {
  int32_t& level = Level(b);
  const int32_t r = Price(b);
  // Below the price the player hears about it, unless the buff is already at its maximum.
  if (wallet_._myRuby < r) return level <= 5 ? Bought::TooPoor : Bought::Refused;
  // Level 5 can still be bought from and becomes 6; from 6 on nothing is sold.
  if (level > 5) return Bought::Refused;
  wallet_.TakeRubies(r);
  level += 1;
  if (b == Buff::EarnGoldUp) {
    if (store_) store_->SetInt(keys::kBuffEarnGoldUp, level);
    stats_._buffEarnGoldUp = level;
    // Set before the two recomputes, so neither can work from the old multiplier.
    stats_._allBuffEarnGoldUp = stats_.AllBuffEarnGoldUp();
    stats_.Recompute(Stat::UnitDigGold);
    stats_.Recompute(Stat::HomeLevel);
  } else {
    if (store_) store_->SetInt(keys::kBuffLvupGoldDown, level);
    stats_._buffLvupGoldDown = Curves::BuffLvupGoldDown(level);
    stats_._allBuffLvupGoldDown = stats_._buffLvupGoldDown * stats_._rebirthLvupGoldDown;
  }
  return Bought::Done;
}

Bought UpgradeShop::BuyGold(int32_t rubies, int64_t gold) {
  if (wallet_._myRuby < rubies) return Bought::TooPoor;
  wallet_.TakeRubies(rubies);
  wallet_.AddGold(stats_.Earned(gold));
  return Bought::Done;
}

bool UpgradeShop::ToggleAddLevelCount() {
  int32_t& mode = stats_._addLevelCount;
  if (mode != 1 && mode != 10) return false;
  mode = mode == 10 ? 1 : 10;
  if (store_) store_->SetInt(keys::kAddLevelCount, mode);
  return true;
}
