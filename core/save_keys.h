#pragma once
// Preference-store keys of the saved game, the values the game itself writes under each,
// and the set carried by backups.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/value_rules.h"


namespace keys {

inline constexpr const char* kMyGold = "MyGold";
inline constexpr const char* kMyGoldB = "MyGoldB";
inline constexpr const char* kMyRuby = "MyRuby";
inline constexpr const char* kMyLevelLong = "MyLevelLong";
inline constexpr const char* kMyLevel = "MyLevel";
inline constexpr const char* kUnitCount = "UnitCount";
inline constexpr const char* kUnitDigGold = "UnitDigGold";
inline constexpr const char* kUnitSpeed = "UnitSpeed";
inline constexpr const char* kUnitDigTime = "UnitDigTime";
inline constexpr const char* kUnitCriRate = "UnitCriRate";
inline constexpr const char* kHomeLevel = "HomeLevel";
inline constexpr const char* kFeverCharge = "FeverCharge";
inline constexpr const char* kSkillCooltime = "SkillCooltime";
inline constexpr const char* kBuffEarnGoldUp = "BuffEarnGoldUp";
inline constexpr const char* kBuffLvupGoldDown = "BuffLvupGoldDown";
inline constexpr const char* kRebirthLv = "RebirthLv";
inline constexpr const char* kAddLevelCount = "AddLevelCount";
inline constexpr const char* kLastPlayTime = "LastPlayTime";
inline constexpr const char* kUserId = "UserId";
inline constexpr const char* kInstall = "Install";
inline constexpr const char* kInstallConquest = "InstallConquest";
inline constexpr const char* kRateIt = "RateIt";
inline constexpr const char* kSoundVolume = "SoundVolume";
inline constexpr const char* kCurrentLanguage = "CurrentLanguage";
inline constexpr const char* kMiniGame0 = "MiniGame_0";
// How figures are drawn: 0 full digits, 1 short suffixes, 2 scientific (core/number_notation.h).
inline constexpr const char* kNotation = "Notation";
// The device's statistics (core/game_stats.h). Neither backups nor the cloud save carry
// them, and a restore leaves them as they are. Gold totals are two parts as the purse's.
inline constexpr const char* kStatPlayTime = "Stat_PlayTime";  // whole seconds of play
inline constexpr const char* kStatGoldEarned = "Stat_GoldEarned";
inline constexpr const char* kStatGoldEarnedB = "Stat_GoldEarnedB";
inline constexpr const char* kStatRebirthGold = "Stat_RebirthGold";  // since the last rebirth
inline constexpr const char* kStatRebirthGoldB = "Stat_RebirthGoldB";
inline constexpr const char* kStatTaps = "Stat_Taps";
inline constexpr const char* kStatHighestLevel = "Stat_HighestLevel";
inline constexpr const char* kStatRebirths = "Stat_Rebirths";
inline constexpr const char* kStatMiniGameBest = "Stat_MiniGameBest";
inline constexpr const char* kStatAwayGold = "Stat_AwayGold";
inline constexpr const char* kStatAwayGoldB = "Stat_AwayGoldB";

// Stems of the indexed keys (see Indexed).
inline constexpr const char* kBuildingLv = "BuildingLv";                    // 0..6
inline constexpr const char* kKingdomLv = "KingdomLv";                      // 0..6
inline constexpr const char* kConquestLv = "ConquestLv";                    // 0..4
inline constexpr const char* kConquestContryCount = "ConquestContryCount";  // 0..4
inline constexpr const char* kAchieveA = "AchieveA";                        // 0..6
inline constexpr const char* kAchieveB = "AchieveB";                        // 0..6
inline constexpr const char* kAchieveC = "AchieveC";                        // 0..6
inline constexpr const char* kPost = "Post_";                               // the post's id

// The eight statistic levels, in the order the first run writes them.
inline const std::array<const char*, 8> kStatLevels = {kUnitCount, kUnitDigGold, kUnitSpeed, kUnitDigTime,
                                                       kUnitCriRate, kHomeLevel, kFeverCharge, kSkillCooltime};

// An indexed key: the stem followed by the index in plain decimal ("BuildingLv3").
inline std::string Indexed(const char* stem, int n) { return std::string(stem) + std::to_string(n); }

// What the game itself can write under each key it knows, caps included: the kind, and the
// range of a number. A stored value outside it can only come from damage, a foreign tool or
// a hostile backup; readers report it and take the new-game value instead, so such a value
// never reaches the economy. GameRules() hands the table to the world's store at start, and
// every way progress comes in checks it (eng::ValueRules, platform/value_rules.h).
using ValueRange = eng::ValueRule;
using eng::ValueKind;
inline constexpr int64_t kStatMaxLevel = 99'999;         // bought from 99,989 at the most, ten at a time
inline constexpr int64_t kHoldingMaxLevel = 99'999'999;  // bought from 99,999,989 at the most, ten at a time
// No cap of its own; every level of every statistic and holding bought in the x10 mode adds
// up to about 3 * 10^10, far below this bound, which keeps every later gain from overflowing.
inline constexpr int64_t kPlayerMaxLevel = 1'000'000'000'000'000;
// Twenty rebirths at the most; the game never offers one beyond.
inline constexpr int32_t kRebirthMaxLv = 21;
inline constexpr ValueRange kRanges[] = {
    {kMyGold, false, ValueKind::kLong, 0, 1'000'000'000'000'000},      // low part, 10^15 right after a carry lands on it
    {kMyGoldB, false, ValueKind::kLong, 0, 9'000'000'000'000'000'000},  // high part, capped at 9 * 10^18
    {kMyRuby, false, ValueKind::kLong, 0, 9'000'000'000'000'000'000},   // capped as the high part
    {kMyLevelLong, false, ValueKind::kLong, 1, kPlayerMaxLevel},        // a negative level is first made positive
    {kMyLevel, false, ValueKind::kInt, 1, INT32_MAX},                   // the older form, kept for old saves
    {kUnitCount, false, ValueKind::kInt, 1, kStatMaxLevel},
    {kUnitDigGold, false, ValueKind::kInt, 1, kStatMaxLevel},
    {kUnitSpeed, false, ValueKind::kInt, 1, kStatMaxLevel},
    {kUnitDigTime, false, ValueKind::kInt, 1, kStatMaxLevel},
    {kUnitCriRate, false, ValueKind::kInt, 1, kStatMaxLevel},
    {kHomeLevel, false, ValueKind::kInt, 1, kStatMaxLevel},
    {kFeverCharge, false, ValueKind::kInt, 1, kStatMaxLevel},
    {kSkillCooltime, false, ValueKind::kInt, 1, kStatMaxLevel},
    {kBuffEarnGoldUp, false, ValueKind::kInt, 1, 6},
    {kBuffLvupGoldDown, false, ValueKind::kInt, 1, 6},
    {kRebirthLv, false, ValueKind::kInt, 1, kRebirthMaxLv},
    {kAddLevelCount, false, ValueKind::kInt, 1, 10},  // only 1 or 10; the controller checks for exactly those
    {kRateIt, false, ValueKind::kInt, 0, 1},
    {kSoundVolume, false, ValueKind::kFloat, 0, 1},  // 1 on, 0 off; a value between is kept as it is
    {kMiniGame0, false, ValueKind::kInt, 0, INT32_MAX},
    {kNotation, false, ValueKind::kInt, 0, 2},
    {kStatPlayTime, false, ValueKind::kLong, 0, INT64_MAX},
    {kStatGoldEarned, false, ValueKind::kLong, 0, 1'000'000'000'000'000},  // as the purse's parts
    {kStatGoldEarnedB, false, ValueKind::kLong, 0, 9'000'000'000'000'000'000},
    {kStatRebirthGold, false, ValueKind::kLong, 0, 1'000'000'000'000'000},
    {kStatRebirthGoldB, false, ValueKind::kLong, 0, 9'000'000'000'000'000'000},
    {kStatTaps, false, ValueKind::kLong, 0, INT64_MAX},
    {kStatHighestLevel, false, ValueKind::kLong, 0, kPlayerMaxLevel},
    {kStatRebirths, false, ValueKind::kLong, 0, INT64_MAX},
    {kStatMiniGameBest, false, ValueKind::kInt, 0, INT32_MAX},
    {kStatAwayGold, false, ValueKind::kLong, 0, 1'000'000'000'000'000},
    {kStatAwayGoldB, false, ValueKind::kLong, 0, 9'000'000'000'000'000'000},
    {kLastPlayTime, false, ValueKind::kText},
    {kUserId, false, ValueKind::kText},
    {kInstall, false, ValueKind::kText},
    {kInstallConquest, false, ValueKind::kText},
    {kCurrentLanguage, false, ValueKind::kText},
    {kBuildingLv, true, ValueKind::kInt, 0, kHoldingMaxLevel},
    {kKingdomLv, true, ValueKind::kInt, 0, kHoldingMaxLevel},
    {kConquestLv, true, ValueKind::kInt, -1, kHoldingMaxLevel},  // -1 locked; one level a purchase, refused from the top
    {kConquestContryCount, true, ValueKind::kLong, 0, 99'999'999'999'999'999},
    {kAchieveA, true, ValueKind::kInt, 0, 99},  // 0, 1 or 99
    {kAchieveB, true, ValueKind::kInt, 0, 99},
    {kAchieveC, true, ValueKind::kInt, 0, 99},
    {kPost, true, ValueKind::kInt, 0, 1},  // 1 once claimed
};
// The table above, for the store and for every check of values coming in from outside.
const eng::ValueRules& GameRules();
// The range of a key (an indexed key by its stem); none for keys that hold no number.
std::optional<ValueRange> RangeOf(std::string_view key);
bool InRange(std::string_view key, int64_t value);
bool InRange(std::string_view key, double value);

// Readers that apply the ranges: a value outside its key's range, a text that is not a
// decimal 64-bit integer or a missing key is logged as a damaged save and read as newGame.
// Only memory is repaired; the store keeps the value until the game next writes the key.
int32_t ReadInt(eng::PrefStore& p, const std::string& key, int32_t newGame);
int64_t ReadLong(eng::PrefStore& p, const std::string& key, int64_t newGame);  // stored as text
float ReadFloat(eng::PrefStore& p, const std::string& key, float newGame);
// RebirthLv: a level above the last one (a restored save of another build) plays as the
// last, with one diagnostic line when `report`; below 1 it is damage as for any key.
int32_t ReadRebirthLv(eng::PrefStore& p, bool report = true);
// The same test without a diagnostic, for values read again after the first report.
int32_t CheckedInt(std::string_view key, int32_t value, int32_t newGame);
// A strict decimal 64-bit integer, nothing else ("12x4", "", " 1" give none).
std::optional<int64_t> ParseLong(const std::string& text);

// The 61 values that the game-data document and the cloud save carry, in their order.
const std::vector<std::string>& BackupSet();

}  // namespace keys
