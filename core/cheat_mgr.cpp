/*
 * The operations are reached by name through the message table at the end. Gold and rubies pass
 * through the live controller, while the level operations write preference keys directly and so
 * work without one.
 */
#include "core/cheat_mgr.h"

#include "core/save_keys.h"
#include "core/system_mgr.h"
#include "platform/log.h"
#include "platform/pref_store.h"

namespace {
SystemMgr* Controller() {
  // Callers test the returned pointer, so without a controller the operation logs and does nothing
  // else.
  if (!SystemMgr::_systemMgr) eng::Log("CheatMgr: there is no SystemMgr in this scene");
  return SystemMgr::_systemMgr;
}
}  // namespace

void CheatMgr::CheatAddGold() {
  if (SystemMgr* sys = Controller()) sys->SubmitEventGold(1'000'000'000'000'000);
}

void CheatMgr::CheatAddRuby() {
  if (SystemMgr* sys = Controller()) sys->SubmitEventRuby(30);
}

void CheatMgr::CheatMaxUserLevel() { eng::Prefs().SetString(keys::kMyLevelLong, "3000"); }

// This also overwrites the saved gold and rubies with 1, so the previous balance is lost. The
// loops cover indexes 0 to 6 of each level key.
void CheatMgr::CheatMaxLevel() {
  eng::PrefStore& p = eng::Prefs();
  p.SetInt(keys::kMyLevel, 699);
  p.SetString(keys::kMyLevelLong, "699");
  p.SetString(keys::kMyGold, "1");
  p.SetString(keys::kMyGoldB, "0");
  p.SetString(keys::kMyRuby, "1");
  p.SetInt(keys::kUnitCriRate, 99998);
  p.SetInt(keys::kBuffLvupGoldDown, 6);
  for (int n = 0; n < 7; ++n) p.SetInt(keys::Indexed("KingdomLv", n), 99999998);
  for (int n = 0; n < 7; ++n) p.SetInt(keys::Indexed("BuildingLv", n), 99999998);
}

const eng::MessageTable* CheatMgr::Messages() const {
  // Built on the first call and shared by all instances, so the returned pointer stays valid.
  static const eng::MessageTable t{eng::Msg("CheatAddGold", &CheatMgr::CheatAddGold),
                                   eng::Msg("CheatAddRuby", &CheatMgr::CheatAddRuby),
                                   eng::Msg("CheatMaxUserLevel", &CheatMgr::CheatMaxUserLevel),
                                   eng::Msg("CheatMaxLevel", &CheatMgr::CheatMaxLevel)};
  return &t;
}
