#pragma once
// The achievements manager lives above the core; the core reaches it through this.
class AchieveChecker {
 public:
  virtual ~AchieveChecker() = default;
  virtual void CheckAchieveData(int what, int value) = 0;
  static AchieveChecker* instance;
};
// Forwards to the registered achievements manager, or logs that there is none.
void CheckAchieveData(int what, int value);
