#pragma once
#include <string>

#include "platform/canvas.h"
#include "platform/component.h"
#include "platform/object_ref.h"

namespace eng {

// A text widget. Its object's size gives the box the text is fitted into.
class Label final : public Component {
  IM_COMPONENT(Label)
 public:
  Label() = default;
  explicit Label(std::string t, float size = 28, ColorF c = {}) : text(std::move(t)), fontSize(size), color(c) {}
  std::string text;
  float fontSize = 28;
  ColorF color;
  TextAlign align = TextAlign::Center;
  bool shadow = true;
  // Break the text into lines that fit the box's width (instead of shrinking it to fit).
  bool wrap = false;
  // A figure of the economy (the purse, a price, an income, a reward): its numbers are drawn
  // in the player's notation (DrawContext::figures) while the text keeps the full digits.
  bool figure = false;
  // A number too wide for its box: kept on one line while it fits at this size or more,
  // else broken onto two lines after a group separator when that draws it larger (0: never).
  float oneLineDownTo = 0;
  void Draw(DrawContext& ctx) override;

 private:
  std::string shapedFigure_;  // the figure as last drawn; its room is kept
};

// How a number is laid out in a box of boxW x boxH (see Label::oneLineDownTo): the size it
// is drawn at, where its second line starts (npos: one line), and how far up its first line
// moves so that the block is centred on the box.
struct FigureLines {
  float size = 0;
  size_t secondLine = std::string::npos;
  float lift = 0;
};
FigureLines LayOutFigure(Canvas& c, std::string_view text, float size, float boxW, float boxH, float oneLineDownTo);

// Sets the text of a label that may be missing or gone; a missing label is left alone.
inline void SetText(const CompRef<Label>& label, const std::string& text) {
  if (Label* l = label.get()) l->text = text;
}

// The same for a figure (see Label::figure).
inline void SetFigureText(const CompRef<Label>& label, const std::string& text) {
  if (Label* l = label.get()) {
    l->text = text;
    l->figure = true;
  }
}

}  // namespace eng
