#pragma once
// Small pieces every holding row uses: labels, the level-up sound and saturating arithmetic for levels and counts.
#include <cstdint>
#include <string>

#include "platform/object_ref.h"
#include "platform/remembered_object.h"

namespace eng {
class GameObject;
class Label;
}

namespace holdings {


// A copy of a template row under the template's parent (the list container lays it out),
// named `name`, at scale 1 and position 0; still inactive. Null (logged) without template.
eng::GameObject* CopyRow(eng::GameObject* tpl, const std::string& name);
// Activates a new row and sends it "StateReset".
void StartRow(eng::GameObject* row);

// A copy of the scene's "Sound_Levelup" with its one-shot sound switched on; `tpl` is the
// caller's RememberedObject of that name, so that a purchase does not search the tree.
void PlayLevelupSound(eng::RememberedObject& tpl);

// A score label: grouped digits, but "0" rather than the empty text.
std::string CountText(int64_t count);

// a + b and a * b clamped to [lo, hi]; a, b >= 0 expected for the product.
int64_t ClampedAdd(int64_t a, int64_t b, int64_t lo, int64_t hi);
int64_t ClampedMul(int64_t a, int64_t b, int64_t hi);

// Minutes of an away time as whole minutes; NaN and negatives give 0, huge values saturate.
int64_t WholeMinutes(float minutes);

}  // namespace holdings
