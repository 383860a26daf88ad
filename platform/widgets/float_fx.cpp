#include "platform/widgets/float_fx.h"

#include "platform/clock.h"
#include "platform/game_object.h"
#include "platform/widgets/image.h"
#include "platform/widgets/label.h"
#include "platform/widgets/text3d.h"

void FloatFx::Collect(eng::GameObject* o) {
  for (auto& c : o->components()) {
    if (auto* l = eng::ComponentAs<eng::Label>(c.get())) labels_.get().push_back({l, l->color.a});
    if (auto* i = eng::ComponentAs<eng::Image>(c.get())) images_.get().push_back({i, i->color.a});
    if (auto* t = eng::ComponentAs<eng::Text3D>(c.get())) texts_.get().push_back({t, t->color.a});
  }
  for (auto& ch : o->children()) Collect(ch.get());
}

void FloatFx::Start() {
  age_ = 0;
  applied_ = -1;
  labels_.get().clear();
  images_.get().clear();
  texts_.get().clear();
  Collect(gameObject());
}

void FloatFx::ApplyAlpha(float k) {
  // The lists as they are (filled at start): no spare room is looked for every frame.
  const auto& self = *this;
  for (auto& f : self.labels_.get())
    if (auto* l = f.comp.get()) l->color.a = f.alpha * k;
  for (auto& f : self.images_.get())
    if (auto* i = f.comp.get()) i->color.a = f.alpha * k;
  for (auto& f : self.texts_.get())
    if (auto* t = f.comp.get()) t->color.a = f.alpha * k;
}

void FloatFx::Update() {
  const float dt = eng::DeltaTime();
  age_ += dt;
  gameObject()->localPosition.y += _riseSpeed * dt;
  const float life = _lifeTime > 0 ? _lifeTime : 1e-3f;
  const float fadeSpan = 1 - _fadeFrom;
  const float share = age_ / life;
  float k = fadeSpan > 0 ? 1 - (share - _fadeFrom) / fadeSpan : (share >= 1 ? 0.0f : 1.0f);
  k = eng::Clamp01(k);
  const float alpha = k * k * (3 - 2 * k);  // soft at both ends
  // Fully visible for the first part of the life: the parts are left alone while the
  // strength stays what it was (nothing else writes an effect's alpha).
  if (alpha == applied_) return;
  applied_ = alpha;
  ApplyAlpha(alpha);
}
