#pragma once
// A vertical list of rows that scrolls: it stacks its active children from its top edge,
// centred in x, shifted up by the scroll offset, and keeps them inside its own box (drawn
// clipped to it, pressed only inside it). A drag that starts in the box, or the mouse
// wheel over it, scrolls; once a press has moved further than kDragSlop it is a drag and
// no longer a tap on the row under it.
#include <string>

#include "platform/component.h"
#include "platform/object_ref.h"

namespace eng {
class GameObject;
}

namespace ui {

class ScrollList : public eng::Component {
  IM_COMPONENT(ScrollList)
 public:
  static constexpr float kDragSlop = 12;  // pixels a press may wander and still be a tap

  float spacing = 8;     // between rows
  float padding = 8;     // above the first row and below the last
  float wheelStep = 60;  // pixels per wheel step
  float clipInset = 0;   // rows are cut this far inside the box (to spare a frame's edge)
  eng::ObjRef templateRow;  // the inactive row AddRow copies

  // A copy of the template row as the list's last child, named `name` and active. Null
  // (logged) without a template.
  eng::GameObject* AddRow(const std::string& name);

  float offset() const { return offset_; }  // pixels scrolled from the top
  float ContentHeight() const;              // rows, gaps and paddings
  float MaxOffset() const;                  // 0 while everything fits
  void ScrollTo(float offset);              // clamped to [0, MaxOffset()]
  void ScrollToEnd() { ScrollTo(MaxOffset()); }
  bool dragging() const { return dragging_; }

  void Arrange();
  void Update() override;
  void Draw(eng::DrawContext& ctx) override;  // the scroll bar, when there is more to see
  bool ClipsChildren() const override { return true; }
  float ClipInset() const override { return clipInset; }
  bool Switchable() const override { return false; }

 private:
  bool PressIsMine() const;
  float offset_ = 0;
  bool tracking_ = false;  // a press began in the box and is held
  bool dragging_ = false;
  float startY_ = 0, lastY_ = 0;
};

}  // namespace ui
