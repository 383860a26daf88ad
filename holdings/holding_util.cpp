/*
 * Copies inactive scene templates into list rows and one-shot sounds, and does int64 arithmetic
 * that saturates instead of overflowing. A row is copied and started in two steps, so that
 * CreateHoldingRows can store it and install its number and level in between. A missing template
 * is logged and yields no object.
 */
#include "holdings/holding_util.h"

#include <cmath>
#include <limits>

#include "core/number_text.h"
#include "platform/game_object.h"
#include "platform/log.h"
#include "platform/message.h"
#include "platform/scene_objects.h"
#include "platform/widgets/label.h"
#include "platform/widgets/sound_call.h"

namespace holdings {

eng::GameObject* CopyRow(eng::GameObject* tpl, const std::string& name) {
  if (!tpl) {
    eng::Log("Holdings: no template row to copy " + name + " from");
    return nullptr;
  }
  eng::GameObject* row = eng::Instantiate(tpl, tpl->parent());
  row->name = name;
  row->localScale = {1, 1, 1};
  row->localPosition = {0, 0, 0};
  return row;
}

void StartRow(eng::GameObject* row) {
  if (!row) return;
  row->SetActive(true);
  eng::SendMessage(row, "StateReset");
}

void PlayLevelupSound(eng::RememberedObject& remembered) {
  eng::GameObject* tpl = remembered.Get();
  if (!tpl) {
    eng::Log("Holdings: the scene has no Sound_Levelup");
    return;
  }
  eng::GameObject* copy = eng::Instantiate(tpl, tpl->parent());
  if (auto* call = copy->GetComponent<eng::SoundCall>()) call->SetEnabled(true);
}

std::string CountText(int64_t count) { return count == 0 ? "0" : GroupedText(count); }

int64_t ClampedAdd(int64_t a, int64_t b, int64_t lo, int64_t hi) {
  // Widened before adding: INT64_MAX + 1 would overflow in int64, but here it compares above hi
  // and gives hi.
  const __int128 sum = static_cast<__int128>(a) + b;
  if (sum < lo) return lo;
  if (sum > hi) return hi;
  return static_cast<int64_t>(sum);
}

int64_t ClampedMul(int64_t a, int64_t b, int64_t hi) {
  const __int128 prod = static_cast<__int128>(a) * b;
  // Only the upper end is clamped, so a negative product must not come in.
  return prod > hi ? hi : static_cast<int64_t>(prod);
}

int64_t WholeMinutes(float minutes) {
  // Negated so that NaN, which fails every comparison, also gives 0.
  if (!(minutes > 0)) return 0;
  // 2^63 is exact in float; from there on there is no int64 to hold it.
  if (minutes >= 9223372036854775808.0f) return std::numeric_limits<int64_t>::max();
  return static_cast<int64_t>(minutes);
}

}  // namespace holdings
