/*
 * Decides at start-up which scene loader to switch on, by whether the store has the kInstall key.
 * Without it, FirstDataCreat writes the starting values and then enables the intro loader; with
 * it, the stored game is left alone and the main loader is enabled. A missing loader is logged and
 * nothing is switched on.
 */
#include "core/login_mgr.h"

#include "core/save_keys.h"
#include "platform/clock.h"
#include "platform/game_object.h"
#include "platform/log.h"
#include "platform/pref_store.h"
#include "platform/random.h"
#include "platform/wall_clock.h"
#include "platform/widgets/pre_loading.h"

namespace {
void EnableLoader(const eng::ObjRef& holder) {
  eng::GameObject* obj = holder.get();
  auto* loader = obj ? obj->GetComponent<eng::PreLoading>() : nullptr;
  if (!loader) {
    eng::Log("LoginMgr: the scene loader is missing");
    return;
  }
  loader->SetEnabled(true);
}
}  // namespace

std::string MakeUserId() {
  const int64_t now = eng::WallNow();
  const int draw = eng::Rng().Range(2000, 9998);
  // Day and month are joined without padding: a draw of 4321 on 7 March gives Player432173, so the
  // parts cannot be split apart again and two players may share an id.
  return "Player" + std::to_string(draw) + std::to_string(eng::LocalDayOfMonth(now)) +
         std::to_string(eng::LocalMonth(now));
}

void LoginMgr::Start() {
  if (eng::Prefs().HasKey(keys::kInstall)) EnableLoader(_preLoadingMain);
  else FirstDataCreat();
}

void WriteNewGame(eng::PrefStore& p, const std::string& lastPlayTime, const std::string& userId) {
  p.SetInt(keys::kMyLevel, 1);
  p.SetString(keys::kMyLevelLong, "1");
  p.SetString(keys::kMyGold, "1");
  p.SetString(keys::kMyGoldB, "0");
  p.SetString(keys::kMyRuby, "1");
  for (const char* k : keys::kStatLevels) p.SetInt(k, 1);
  p.SetString(keys::kLastPlayTime, lastPlayTime);
  p.SetInt(keys::kBuffEarnGoldUp, 1);
  p.SetInt(keys::kBuffLvupGoldDown, 1);
  p.SetInt(keys::kRebirthLv, 1);
  for (int n = 0; n < 7; ++n) p.SetInt(keys::Indexed(keys::kKingdomLv, n), 0);
  for (int n = 0; n < 7; ++n) p.SetInt(keys::Indexed(keys::kBuildingLv, n), 0);
  p.SetString(keys::kUserId, userId);
  // Last, so that a first run cut short is done again at the next launch.
  p.SetString(keys::kInstall, "1");
}

void LoginMgr::FirstDataCreat() {
  WriteNewGame(eng::Prefs(), eng::FormatLocalTime(eng::WallNow()), MakeUserId());
  EnableLoader(_preLoadingIntro);
}
