// Stored values out of what the game itself can write: each is reported, naming the key and
// the value, and read as a new game's; every value the game does write, up to its caps,
// loads unchanged and quietly. Read through the economy's own loaders where they are plain.
#include "core/save_keys.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/economy_stats.h"
#include "core/login_mgr.h"
#include "core/number_text.h"
#include "core/wallet.h"
#include "platform/log.h"
#include "platform/pref_store.h"

namespace {

enum class Kind { Int, Float, Text };
using Reader = std::function<std::string(eng::PrefStore&)>;

Reader FromWallet(int64_t Wallet::*field) {
  return [field](eng::PrefStore& p) {
    Wallet w;
    w.LoadWallet(p);
    return std::to_string(w.*field);
  };
}
Reader FromStats(int32_t EconomyStats::*field) {
  return [field](eng::PrefStore& p) {
    EconomyStats s;
    s.LoadLevels(p);
    return std::to_string(s.*field);
  };
}
Reader PlayerLevel() {
  return [](eng::PrefStore& p) {
    EconomyStats s;
    s.LoadPlayerLevel(p);
    return std::to_string(s._myLevel);
  };
}
// Keys whose owners are scene components read them through these, with these new-game values.
Reader IntOr(int32_t newGame, const std::string& key) {
  return [=](eng::PrefStore& p) { return std::to_string(keys::ReadInt(p, key, newGame)); };
}
Reader LongOr(int64_t newGame, const std::string& key) {
  return [=](eng::PrefStore& p) { return std::to_string(keys::ReadLong(p, key, newGame)); };
}
Reader FloatOr(float newGame, const std::string& key) {
  return [=](eng::PrefStore& p) { return FloatText(keys::ReadFloat(p, key, newGame)); };
}

struct Case {
  std::string key;
  Kind kind;
  std::vector<std::string> bad;
  std::string newGame;
  std::vector<std::string> kept;  // the lowest and highest values the game writes
  Reader read;
};

void Store(eng::PrefStore& p, const Case& c, const std::string& v) {
  switch (c.kind) {
    case Kind::Int: p.SetInt(c.key, std::stoi(v)); break;
    case Kind::Float: p.SetFloat(c.key, std::stof(v)); break;
    case Kind::Text: p.SetString(c.key, v); break;
  }
}

// Every other key as a first run writes it, so that only the key under test can be damaged.
std::unique_ptr<eng::PrefStore> NewGame() {
  std::string err;
  auto p = eng::OpenSqliteStore(":memory:", &err);
  WriteNewGame(*p, "2026-12-01 12:00:00", "Player1");
  return p;
}

TEST(SavedValueRanges, OutOfRangeReadsAsNewGameWithADiagnosticAndTheGamesOwnValuesLoadUnchanged) {
  const std::vector<std::string> statBad = {"-2147483648", "-1", "0", "100000", "2147483647"};
  std::vector<Case> cases = {
      {"MyGold", Kind::Text, {"-5", "1000000000000001", "12x4", ""}, "1", {"0", "1000000000000000"},
       FromWallet(&Wallet::_myGold)},
      {"MyGoldB", Kind::Text, {"-1", "9000000000000000001"}, "0", {"0", "9000000000000000000"},
       FromWallet(&Wallet::_myGoldB)},
      {"MyRuby", Kind::Text, {"-1", "9000000000000000001", "9223372036854775808"}, "1",
       {"0", "9000000000000000000"}, FromWallet(&Wallet::_myRuby)},
      {"MyLevelLong", Kind::Text, {"0", "1000000000000001", "-9223372036854775808"}, "1",
       {"1", "1000000000000000"}, PlayerLevel()},
      {"UnitCount", Kind::Int, statBad, "1", {"1", "99999"}, FromStats(&EconomyStats::_unitCountLv)},
      {"UnitDigGold", Kind::Int, statBad, "1", {"1", "99999"}, FromStats(&EconomyStats::_unitDigGoldLv)},
      {"UnitSpeed", Kind::Int, statBad, "1", {"1", "99999"}, FromStats(&EconomyStats::_unitSpeedLv)},
      {"UnitDigTime", Kind::Int, statBad, "1", {"1", "99999"}, FromStats(&EconomyStats::_unitDigTimeLv)},
      {"UnitCriRate", Kind::Int, statBad, "1", {"1", "99998", "99999"}, FromStats(&EconomyStats::_unitCriRateLv)},
      {"HomeLevel", Kind::Int, statBad, "1", {"1", "99999"}, FromStats(&EconomyStats::_homeLevelLv)},
      {"FeverCharge", Kind::Int, statBad, "1", {"1", "99999"}, FromStats(&EconomyStats::_feverChargeLv)},
      {"SkillCooltime", Kind::Int, statBad, "1", {"1", "99999"}, FromStats(&EconomyStats::_skillCooltimeLv)},
      {"BuffEarnGoldUp", Kind::Int, {"0", "7"}, "1", {"1", "6"}, FromStats(&EconomyStats::_buffEarnGoldUpLv)},
      {"BuffLvupGoldDown", Kind::Int, {"0", "7"}, "1", {"1", "6"}, FromStats(&EconomyStats::_buffLvupGoldDownLv)},
      // Above 21 plays as 21 (below).
      {"RebirthLv", Kind::Int, {"0", "-1"}, "1", {"1", "21"}, FromStats(&EconomyStats::_rebirthLv)},
      {"RateIt", Kind::Int, {"-1", "2"}, "0", {"0", "1"}, IntOr(0, "RateIt")},
      // (The store cannot hold a NaN: SQLite writes it as NULL, which the table refuses.)
      {"SoundVolume", Kind::Float, {"inf", "-inf", "-0.5", "1.5"}, "1", {"0", "0.5", "1"},
       FloatOr(1, "SoundVolume")},
      {"BuildingLv0", Kind::Int, {"-1", "100000000", "2147483647"}, "0", {"0", "99999999"}, IntOr(0, "BuildingLv0")},
      {"KingdomLv6", Kind::Int, {"-1", "100000000"}, "0", {"0", "99999999"}, IntOr(0, "KingdomLv6")},
      {"ConquestLv4", Kind::Int, {"-2", "100000000"}, "-1", {"-1", "0", "99999999"}, IntOr(-1, "ConquestLv4")},
      {"ConquestContryCount3", Kind::Text, {"-1", "100000000000000000", "1e5"}, "0", {"0", "99999999999999999"},
       LongOr(0, "ConquestContryCount3")},
  };
  eng::SetLogToStderr(false);
  for (const Case& c : cases) {
    for (const std::string& v : c.bad) {
      SCOPED_TRACE(c.key + " = " + v);
      auto p = NewGame();
      Store(*p, c, v);
      eng::ClearLogLines();
      EXPECT_EQ(c.read(*p), c.newGame);
      const std::string shown = c.kind == Kind::Float ? std::string() : v;
      EXPECT_TRUE(eng::LogContains("Damaged save: " + c.key + " holds ") && eng::LogContains(shown))
          << "no diagnostic line";
    }
    for (const std::string& v : c.kept) {
      SCOPED_TRACE(c.key + " = " + v);
      auto p = NewGame();
      Store(*p, c, v);
      eng::ClearLogLines();
      EXPECT_EQ(c.read(*p), v);
      EXPECT_FALSE(eng::LogContains("Damaged save"));
    }
  }
}

// A rebirth level beyond the last (a restored save of another build) keeps the most that
// the game gives rather than losing every rebirth.
TEST(SavedValueRanges, ARebirthLevelAboveTheLastPlaysAsTheLast) {
  eng::SetLogToStderr(false);
  for (int v : {22, 25, 2147483647}) {
    SCOPED_TRACE(v);
    auto p = NewGame();
    p->SetInt("RebirthLv", v);
    eng::ClearLogLines();
    EXPECT_EQ(FromStats(&EconomyStats::_rebirthLv)(*p), "21");
    EXPECT_TRUE(eng::LogContains("RebirthLv holds " + std::to_string(v) + ", above the last rebirth level 21"));
    EXPECT_FALSE(eng::LogContains("Damaged save"));
    EXPECT_EQ(keys::ReadRebirthLv(*p, false), 21);
  }
}

TEST(SavedValueRanges, IndexedKeysShareTheirStemsRangeAndOtherKeysHaveNone) {
  EXPECT_EQ(keys::RangeOf("BuildingLv6")->hi, 99'999'999);
  EXPECT_EQ(keys::RangeOf("ConquestLv12")->lo, -1);
  EXPECT_FALSE(keys::RangeOf("BuildingLv"));
  EXPECT_FALSE(keys::RangeOf("BuildingLvX"));
  EXPECT_FALSE(keys::RangeOf("UserId"));
  EXPECT_FALSE(keys::RangeOf("UnitCount1"));
}

}  // namespace
