// Purchases and prices without any scene: the statistics, the wallet and a store.
#include "core/upgrade_shop.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/economy_stats.h"
#include "core/save_keys.h"
#include "core/wallet.h"
#include "platform/log.h"
#include "platform/pref_store.h"

namespace {

// The fixture holds one store, one set of statistics and one wallet, and each shop works directly
// on them. A test may change stats or wallet after Shop has returned and the shop sees it; calling
// Shop again also resets them under a shop made earlier.
class UpgradeShopTest : public ::testing::Test {
 protected:
  UpgradeShopTest() : store(eng::OpenSqliteStore(":memory:", &err)) {
    eng::SetLogToStderr(false);
    store->SetString(keys::kMyGold, "0");
    store->SetString(keys::kMyGoldB, "0");
    store->SetString(keys::kMyRuby, "0");
    wallet.LoadWallet(*store);
  }

  // A fresh economy at these levels and modifiers, holding this much gold and these rubies.
  UpgradeShop Shop(int32_t count, int32_t earn, int32_t discount, int32_t rebirth, int64_t gold, int64_t rubies) {
    stats = EconomyStats();
    stats._addLevelCount = count;
    stats._buffEarnGoldUpLv = earn;
    stats._buffLvupGoldDownLv = discount;
    stats._rebirthLv = rebirth;
    // Must follow the assignments above, since the multipliers are derived from the buff and
    // rebirth levels just set.
    stats.DeriveStats();
    wallet._myGold = gold;
    wallet._myGoldB = 0;
    wallet._myRuby = rubies;
    return UpgradeShop(stats, wallet, *store);
  }

  // Declared before store because the constructor passes its address while store is being
  // initialised. Members are built in declaration order, so placed lower down this string would
  // not exist yet at that point.
  std::string err;
  std::unique_ptr<eng::PrefStore> store;
  EconomyStats stats;
  Wallet wallet;
};

TEST_F(UpgradeShopTest, PricesFollowTheModeTheDiscountBuffAndRebirth) {
  struct Case {
    int32_t level, count, discount, rebirth;
    int64_t price;
  };
  // Ten steps from level 1 add up to 3 + 20 + ... + 5120 = 10,223. At level 1000 the price is the
  // 32-bit float nearest to 43,000,000,000, where neighbours lie 4,096 apart, hence the odd 512. A
  // step count of 7, neither 1 nor 10, gives 0.
  for (const Case& c : {Case{1, 1, 1, 1, 3}, Case{1, 10, 1, 1, 10223}, Case{100, 1, 1, 1, 43'000'000},
                        Case{100, 10, 1, 1, 491'813'576}, Case{100, 1, 6, 21, 13'587'999},
                        Case{100, 1, 2, 1, 34'400'000}, Case{1000, 1, 1, 1, 43'000'000'512}, Case{5, 7, 1, 1, 0}}) {
    SCOPED_TRACE(c.price);
    UpgradeShop shop = Shop(c.count, 1, c.discount, c.rebirth, 0, 0);
    stats._unitDigGoldLv = c.level;
    EXPECT_EQ(shop.Price(Stat::UnitDigGold), c.price);
  }
}

TEST_F(UpgradeShopTest, AStatisticPurchasePaysRaisesWritesAndRecomputes) {
  struct Case {
    const char* what;
    Stat stat;
    int32_t level, count, earn;
    int64_t gold;
    Bought result;
    int32_t levelAfter;
    // A negative value means the remaining gold is not compared; that case starts with 0 here and
    // pays out of _myGoldB.
    int64_t goldAfter;
  };
  for (const Case& c : {
           Case{"one level", Stat::UnitDigGold, 1, 1, 1, 3, Bought::Done, 2, 0},
           Case{"ten from the table", Stat::UnitDigTime, 5, 10, 1, 200'000, Bought::Done, 15, 200'000 - 163'680},
           Case{"ten up to the top", Stat::UnitSpeed, 99'989, 10, 1, 0, Bought::Done, 99'999, -1},
           Case{"at the highest buyable level", Stat::UnitSpeed, 99'990, 1, 1, 1'000'000'000'000'000,
                Bought::Refused, 99'990, 1'000'000'000'000'000},
           Case{"one gold short", Stat::HomeLevel, 1, 1, 1, 2, Bought::TooPoor, 1, 2},
           Case{"tap gold with E = 3", Stat::HomeLevel, 9, 1, 3, 2'560, Bought::Done, 10, 0},
       }) {
    SCOPED_TRACE(c.what);
    UpgradeShop shop = Shop(c.count, c.earn, 1, 1, c.gold, 0);
    if (c.levelAfter == 99'999) wallet._myGoldB = 1'000;  // ten steps near the top cost about 4 * 10^17
    stats.Level(c.stat) = c.level;
    stats.DeriveStats();
    // Some statistics recur among the cases, so a level stored by an earlier one is deleted, or it
    // could pass for a write by this purchase. This is done before the write count is taken, so
    // the deletion cannot disturb it.
    store->DeleteKey(EconomyStats::Key(c.stat));
    const long long writes = store->WriteCount();
    EXPECT_EQ(shop.BuyStat(c.stat), c.result);
    EXPECT_EQ(stats.Level(c.stat), c.levelAfter);
    if (c.goldAfter >= 0) {
      EXPECT_EQ(wallet._myGold, c.goldAfter);
    }
    if (c.result != Bought::Done) {
      EXPECT_EQ(store->WriteCount(), writes) << "nothing is written";
      continue;
    }
    EXPECT_EQ(store->GetInt(EconomyStats::Key(c.stat)), c.levelAfter);
    EXPECT_EQ(store->GetString(keys::kMyGold), std::to_string(wallet._myGold));
    // Deriving a copy afresh from the new level gives the reference value; a purchase that raised
    // the level but left the derived value stale would differ from it.
    EconomyStats fresh = stats;
    fresh.DeriveStats();
    EXPECT_EQ(stats.ValueText(c.stat), fresh.ValueText(c.stat)) << "the value follows the new level";
  }
  // Reads what the last case left behind, home level 10 with E = 3, so that case must stay last:
  // base 20 times 3 is 60.
  EXPECT_EQ(stats._tapGold, 3 * 20);
}

TEST_F(UpgradeShopTest, BuffPurchasesPayRubiesAndRecomputeTheirModifier) {
  struct Case {
    const char* what;
    Buff buff;
    int32_t level, rebirth;
    int64_t rubies;
    Bought result;
    int64_t rubiesAfter;
  };
  // At the maximum level the answer is Refused with 0 rubies as well as with 5000, so the level is
  // tested before the price. Income costs 50 from level 1 and 1000 from level 5; the first
  // discount costs 20.
  for (const Case& c : {
           Case{"income x2", Buff::EarnGoldUp, 1, 1, 50, Bought::Done, 0},
           Case{"income x6 beside rebirth", Buff::EarnGoldUp, 5, 4, 1000, Bought::Done, 0},
           Case{"one ruby short", Buff::EarnGoldUp, 5, 1, 999, Bought::TooPoor, 999},
           Case{"income at its maximum", Buff::EarnGoldUp, 6, 1, 0, Bought::Refused, 0},
           Case{"maximum with rubies to spare", Buff::EarnGoldUp, 6, 1, 5000, Bought::Refused, 5000},
           Case{"discount 20%", Buff::LvupGoldDown, 1, 1, 25, Bought::Done, 5},
           Case{"discount at its maximum", Buff::LvupGoldDown, 6, 1, 5000, Bought::Refused, 5000},
       }) {
    SCOPED_TRACE(c.what);
    UpgradeShop shop = Shop(1, 1, 1, c.rebirth, 0, c.rubies);
    shop.Level(c.buff) = c.level;
    stats.DeriveStats();
    EXPECT_EQ(shop.BuyBuff(c.buff), c.result);
    EXPECT_EQ(wallet._myRuby, c.rubiesAfter);
    if (c.result != Bought::Done) {
      EXPECT_EQ(shop.Level(c.buff), c.level);
      continue;
    }
    EXPECT_EQ(shop.Level(c.buff), c.level + 1);
    EXPECT_EQ(store->GetString(keys::kMyRuby), std::to_string(c.rubiesAfter));
    EconomyStats fresh = stats;
    fresh.DeriveStats();
    EXPECT_EQ(stats._allBuffEarnGoldUp, fresh._allBuffEarnGoldUp);
    EXPECT_FLOAT_EQ(stats._allBuffLvupGoldDown, fresh._allBuffLvupGoldDown);
    EXPECT_EQ(stats._unitDigGold, fresh._unitDigGold);
    EXPECT_EQ(stats._tapGold, fresh._tapGold);
  }
  // After the first discount one step at level 100 costs 0.8 of 43,000,000.
  UpgradeShop shop = Shop(1, 1, 1, 1, 0, 20);
  ASSERT_EQ(shop.BuyBuff(Buff::LvupGoldDown), Bought::Done);
  // There is no DeriveStats call here: the lower price has to come from the recomputing done by
  // BuyBuff itself.
  stats._unitDigGoldLv = 100;
  EXPECT_EQ(shop.Price(Stat::UnitDigGold), 34'400'000);
}

TEST_F(UpgradeShopTest, GoldPacksPayRubiesForGoldTimesE) {
  UpgradeShop shop = Shop(1, 2, 1, 1, 7, 5);
  EXPECT_EQ(shop.BuyGold(5, 500'000), Bought::Done);
  EXPECT_EQ(wallet._myRuby, 0);
  // The gold already held is kept: 7 + 2 x 500,000 = 1,000,007. The caller passes the plain pack
  // and BuyGold applies E.
  EXPECT_EQ(wallet._myGold, 7 + 2 * 500'000);
  EXPECT_EQ(store->GetString(keys::kMyGold), "1000007");
  EXPECT_EQ(shop.BuyGold(20, 10'000'000), Bought::TooPoor);
  EXPECT_EQ(wallet._myGold, 7 + 2 * 500'000);
}

TEST_F(UpgradeShopTest, TheModeSwitchesBetweenOneAndTenOnly) {
  UpgradeShop shop = Shop(1, 1, 1, 1, 0, 0);
  EXPECT_TRUE(shop.ToggleAddLevelCount());
  EXPECT_EQ(stats._addLevelCount, 10);
  EXPECT_EQ(store->GetInt(keys::kAddLevelCount), 10);
  EXPECT_TRUE(shop.ToggleAddLevelCount());
  EXPECT_EQ(store->GetInt(keys::kAddLevelCount), 1);
  // With 3, neither of the two modes, the toggle reports false and leaves the value alone.
  stats._addLevelCount = 3;
  EXPECT_FALSE(shop.ToggleAddLevelCount());
  EXPECT_EQ(stats._addLevelCount, 3);
}

}  // namespace
