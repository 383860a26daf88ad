/*
 * Writes the starting values over the progress keys, then enables the loader that leads back to
 * the main scene. Start runs both steps in one call, so the keys are in place before the loader is
 * switched on.
 */
#include "progression/rebirth_state_reset.h"

#include <string>

#include "core/save_keys.h"
#include "platform/clock.h"
#include "platform/game_object.h"
#include "platform/log.h"
#include "platform/message.h"
#include "platform/pref_store.h"
#include "platform/wall_clock.h"
#include "platform/widgets/pre_loading.h"

namespace {
constexpr int kSlots = 7, kCountries = 5, kFreeCountries = 2;
}

void ResetProgressKeys(eng::PrefStore& p, const std::string& now) {
  using keys::Indexed;
  p.SetInt(keys::kMyLevel, 1);
  // The level is stored both as a number and as text, so the two keys have to be reset together.
  p.SetString(keys::kMyLevelLong, "1");
  p.SetString(keys::kMyGold, "1");
  p.SetString(keys::kMyGoldB, "0");
  for (const char* stat : keys::kStatLevels) p.SetInt(stat, 1);
  p.SetString(keys::kLastPlayTime, now);
  for (const char* stem : {keys::kKingdomLv, keys::kBuildingLv, keys::kAchieveA, keys::kAchieveB, keys::kAchieveC})
    for (int n = 0; n < kSlots; ++n) p.SetInt(Indexed(stem, n), 0);
  for (int n = 0; n < kFreeCountries; ++n) p.SetInt(Indexed(keys::kConquestLv, n), 0);
  // A bought country stays bought, at level 0; a missing level counts as not bought.
  for (int n = kFreeCountries; n < kCountries; ++n) {
    const std::string key = Indexed(keys::kConquestLv, n);
    // A stored level 3 becomes 0, while -1 or a missing key ends as -1.
    p.SetInt(key, p.GetInt(key, -1) < 0 ? -1 : 0);
  }
  for (int n = 0; n < kCountries; ++n) p.SetString(Indexed(keys::kConquestContryCount, n), "0");
}

void RebirthStateReset::RebirthGoStateReset() {
  ResetProgressKeys(eng::Prefs(), eng::FormatLocalTime(eng::WallNow()));
  eng::GameObject* loader = _preLoading.get();
  auto* pre = loader ? loader->GetComponent<eng::PreLoading>() : nullptr;
  // Without a loader the reset has still been written; only the move to the main scene fails to
  // happen.
  if (!pre) {
    eng::Log("RebirthStateReset: no scene loader to go on with");
    return;
  }
  pre->SetEnabled(true);
}

const eng::MessageTable* RebirthStateReset::Messages() const {
  static const eng::MessageTable t{eng::Msg("RebirthGoStateReset", &RebirthStateReset::RebirthGoStateReset)};
  return &t;
}
