#include "core/fx_life.h"

#include <algorithm>

#include "platform/clock.h"
#include "platform/game_object.h"
#include "platform/scene_objects.h"
#include "platform/widgets/image.h"
#include "platform/widgets/label.h"

namespace {
// Every colour the effect draws with, images and labels, depth-first.
template <class Tint>
void CollectColours(eng::GameObject* o, std::vector<Tint>& out) {
  for (auto& c : o->components()) {
    if (auto* img = eng::ComponentAs<eng::Image>(c.get())) out.push_back({img, &img->color, img->color});
    else if (auto* label = eng::ComponentAs<eng::Label>(c.get())) out.push_back({label, &label->color, label->color});
  }
  for (auto& ch : o->children()) CollectColours(ch.get(), out);
}
}  // namespace

void FxLife::Start() {
  _basePosition = gameObject()->localPosition;
  _baseScale = gameObject()->localScale;
  if (eng::Label* source = _textSource.get())
    if (auto* own = gameObject()->GetComponentInChildren<eng::Label>()) own->text = _prefix + source->text;
  _tints.get().clear();
  _applied = -1;
  CollectColours(gameObject(), _tints.get());
  Apply();
}

void FxLife::Update() {
  _age += eng::DeltaTime();
  _progress = _life > 0 ? std::min(_age / _life, 1.0f) : 1.0f;
  Apply();
  if (_progress >= 1) eng::DestroyObject(gameObject());
}

void FxLife::Apply() {
  const float t = _progress;
  // Ease out: most of the rise happens early, as a thrown coin slows down.
  const float eased = 1 - (1 - t) * (1 - t);
  eng::GameObject* o = gameObject();
  o->localPosition = _basePosition + eng::Vec3{0, _rise * eased, 0};
  const float s = 1 + (_growTo - 1) * eased;
  o->localScale = _baseScale * s;
  const float span = 1 - _fadeFrom;
  const float fade = t <= _fadeFrom || span <= 0 ? 1.0f : std::max(0.0f, 1 - (t - _fadeFrom) / span);
  // While the fade stays what it was (fully visible, the first part of the life), the parts
  // keep the alpha they were given: nothing else writes an effect's alpha.
  if (fade == _applied) return;
  _applied = fade;
  for (const Tint& t : _tints.get())
    if (t.owner.get_base()) t.colour->a = t.base.a * fade;
}
