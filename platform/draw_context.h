#pragma once
// What a widget is handed when it draws: the canvas, where objects are on the screen, clips.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/canvas.h"
#include "platform/math.h"
#include "platform/scratch_vector.h"

namespace eng {

class GameObject;

// Writes a text as it is drawn, its numbers in the player's notation, into out.
using FigureShaper = std::function<void(std::string_view text, std::string& out)>;

// Screen geometry handed to widgets when they draw.
class DrawContext {
 public:
  explicit DrawContext(Canvas& c) : canvas(c) {}
  Canvas& canvas;
  // Centre of the object on screen (logical pixels, y down) and its size there.
  Point Centre(const GameObject* obj) const;
  Vec2 Size(const GameObject* obj) const;
  double time = 0;
  // How a figure label's numbers are drawn (World::figureShaper); none: as written.
  const FigureShaper* figures = nullptr;
  // Nested clip rectangles in screen pixels: each is cut to the one around it. PushClip
  // returns false (and pushes nothing) when nothing of the rectangle remains visible.
  bool PushClip(float x, float y, float w, float h);
  void PopClip();
  bool Clipped() const { return !clips_.empty(); }

 private:
  struct Rect {
    float x, y, w, h;
  };
  ScratchVector<Rect> clipList_;  // a context is made for each frame drawn: its list is kept
  std::vector<Rect>& clips_ = *clipList_;
};

// Whether a screen point (logical pixels, y down) lies in the object's box as it is drawn,
// shrunk by inset on every side.
bool ScreenBoxContains(const GameObject* obj, Vec2 screenPoint, float inset = 0);
// Whether the object's box meets the 720 x 1280 screen.
bool ScreenBoxOnScreen(const GameObject* obj);

}  // namespace eng
