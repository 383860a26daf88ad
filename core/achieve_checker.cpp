/*
 * Core code reports achievements through one free function; with no checker set, the report is
 * logged and dropped, not queued.
 */
#include "core/achieve_checker.h"

#include <string>

#include "platform/log.h"

AchieveChecker* AchieveChecker::instance = nullptr;

void CheckAchieveData(int what, int value) {
  if (AchieveChecker::instance) AchieveChecker::instance->CheckAchieveData(what, value);
  else eng::Log("CheckAchieveData(" + std::to_string(what) + ", " + std::to_string(value) +
                "): no achievements manager in this scene");
}
