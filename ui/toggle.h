#pragma once
// An on/off switch: a rounded track, green when on, and a knob (child "Knob") that slides
// to the side of the state, so the state shows on screen and in dumps (the knob's x). A tap
// flips it and reports the new state: `message` with 1 or 0 to `target`, and onChanged.
#include <functional>
#include <string>

#include "platform/component.h"
#include "platform/math.h"
#include "platform/message.h"
#include "platform/object_ref.h"

namespace eng {
class GameObject;
class World;
}  // namespace eng

namespace ui {

class Toggle : public eng::Component {
  IM_COMPONENT(Toggle)
 public:
  static constexpr float kSlideSeconds = 0.12f;

  bool isOn = false;
  eng::ObjRef target;   // set with the scene; none: no message
  std::string message;  // called on target with 1 (on) or 0 (off)
  std::function<void(bool)> onChanged;
  eng::ObjRef knob;

  // Shows a state without reporting it (the scene shows what is stored).
  void Set(bool on);
  // The player's tap: the state flips and is reported.
  void OnClick();
  float KnobX(bool on) const;  // the knob's local x for a state

  void Awake() override;
  void Update() override;
  void Draw(eng::DrawContext& ctx) override;
  const eng::MessageTable* Messages() const override {
    static const eng::MessageTable t{eng::Msg("OnClick", &Toggle::OnClick)};
    return &t;
  }
};

// A toggle of the given size (the knob is as tall as the track) with the click sound.
Toggle* BuildToggle(eng::World& w, const std::string& name, eng::GameObject* parent, eng::Vec3 pos,
                    eng::Vec2 size = {96, 48}, bool on = false);

}  // namespace ui
