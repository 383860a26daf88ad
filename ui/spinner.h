#pragma once
// A loading spinner: a ring of gold dots, the brightest running round once per
// secondsPerTurn of game time, the ones behind it fading, so it moves while the game waits.
#include <string>

#include "platform/component.h"
#include "platform/math.h"

namespace eng {
class GameObject;
class World;
}  // namespace eng

namespace ui {

class Spinner : public eng::Component {
  IM_COMPONENT(Spinner)
 public:
  static constexpr int kDots = 10;
  float secondsPerTurn = 1.0f;
  // The dot that leads at game time t (0 to kDots - 1, clockwise from the top).
  int HeadDot(double t) const;
  void Draw(eng::DrawContext& ctx) override;
};

Spinner* BuildSpinner(eng::World& w, const std::string& name, eng::GameObject* parent, eng::Vec3 pos,
                      float size = 96);
// A loading panel, hidden: a veil `name` with a spinner in the middle and, under it, the
// label "Label_Loading" holding caption.
eng::GameObject* BuildLoadingPanel(eng::World& w, const std::string& name, eng::GameObject* parent = nullptr,
                                   const std::string& caption = "");

}  // namespace ui
