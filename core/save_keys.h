#pragma once
// Preference-store keys of the saved game and the set carried by backups.
#include <array>
#include <string>
#include <vector>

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

// The eight statistic levels, in the order the first run writes them.
inline const std::array<const char*, 8> kStatLevels = {kUnitCount, kUnitDigGold, kUnitSpeed, kUnitDigTime,
                                                       kUnitCriRate, kHomeLevel, kFeverCharge, kSkillCooltime};

// An indexed key: the stem followed by the index in plain decimal ("BuildingLv3").
inline std::string Indexed(const char* stem, int n) { return std::string(stem) + std::to_string(n); }

// The 61 values that the game-data document and the cloud save carry, in their order.
const std::vector<std::string>& BackupSet();

}  // namespace keys
