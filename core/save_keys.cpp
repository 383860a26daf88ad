#include "core/save_keys.h"

namespace keys {

const std::vector<std::string>& BackupSet() {
  static const std::vector<std::string> set = [] {
    std::vector<std::string> s = {kMyLevelLong, kMyGold,      kMyGoldB,     kMyRuby,       kRebirthLv,
                                  kUnitCount,   kUnitDigGold, kUnitSpeed,   kUnitDigTime,  kUnitCriRate,
                                  kHomeLevel,   kFeverCharge, kSkillCooltime, kBuffEarnGoldUp, kBuffLvupGoldDown};
    for (const char* stem : {"KingdomLv", "BuildingLv", "AchieveA", "AchieveB", "AchieveC"})
      for (int n = 0; n < 7; ++n) s.push_back(Indexed(stem, n));
    for (const char* stem : {"ConquestLv", "ConquestContryCount"})
      for (int n = 0; n < 5; ++n) s.push_back(Indexed(stem, n));
    s.push_back(kRateIt);
    return s;
  }();
  return set;
}

}  // namespace keys
