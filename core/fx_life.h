#pragma once
#include <string>
#include <vector>

#include "platform/canvas.h"
#include "platform/component.h"
#include "platform/math.h"
#include "platform/object_ref.h"
#include "platform/spare_vector.h"

namespace eng {
class Label;
}

// A short-lived effect copy: rises, grows, fades out and removes its own object after
// _life seconds. The scene keeps a switched-off template; every copy switched on plays once.
class FxLife : public eng::Component {
  IM_COMPONENT(FxLife)
 public:
  float _life = 0.8f;   // seconds from switch-on to removal
  float _rise = 40;     // pixels moved up over the life
  float _growTo = 1;    // scale at the end of the life (1 keeps the size)
  float _fadeFrom = 0.5f;  // share of the life after which the fade-out starts
  // When set, the copy's own label shows _prefix followed by this label's text as it is
  // when the copy appears (the amount the effect stands for).
  eng::CompRef<eng::Label> _textSource;
  std::string _prefix = "+";

  void Start() override;
  void Update() override;
  // 0 when the copy appears, 1 when it is removed.
  float progress() const { return _progress; }

 private:
  void Apply();
  float _age = 0;
  float _progress = 0;
  eng::Vec3 _basePosition;
  eng::Vec3 _baseScale{1, 1, 1};
  // The colours of the images and labels of the effect, in order, found at start (a copy
  // finds its own, never the template's), with what they were then.
  struct Tint {
    eng::CompRefBase owner;  // reads as null once the part is gone
    eng::ColorF* colour;
    eng::ColorF base;
  };
  eng::SpareVector<Tint> _tints;
  float _applied = -1;  // the fade last given to the tints (-1: none yet)
};
