#pragma once
#include <vector>

#include "platform/component.h"
#include "platform/object_ref.h"
#include "platform/spare_vector.h"

namespace eng {
class Label;
class Image;
class Text3D;
}  // namespace eng

// Makes a short-lived effect drift upwards and fade out: its object rises at _riseSpeed per
// second (pixels on screen, field units on the field) and the labels, images and field
// texts under it lose their alpha over the last part of _lifeTime. Removal is left to an
// AutoDestroy beside it.
class FloatFx : public eng::Component {
  IM_COMPONENT(FloatFx)
 public:
  float _riseSpeed = 60;
  float _lifeTime = 1;
  float _fadeFrom = 0.4f;  // share of the life spent fully visible

  void Start() override;
  void Update() override;
  float age() const { return age_; }

 private:
  template <class T>
  struct Faded {
    eng::CompRef<T> comp;
    float alpha;
  };
  void Collect(eng::GameObject* o);
  void ApplyAlpha(float k);
  float age_ = 0;
  float applied_ = -1;  // the strength last given to the parts (-1: none yet)
  // Found at start; their room is kept for the next effect.
  eng::SpareVector<Faded<eng::Label>> labels_;
  eng::SpareVector<Faded<eng::Image>> images_;
  eng::SpareVector<Faded<eng::Text3D>> texts_;
};
