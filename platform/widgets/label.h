#pragma once
#include <string>

#include "platform/canvas.h"
#include "platform/component.h"
#include "platform/object_ref.h"

namespace eng {

// A text widget. Its object's size gives the box the text is fitted into.
class Label : public Component {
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
  void Draw(DrawContext& ctx) override;

 private:
  std::string shapedFigure_;  // the figure as last drawn; its room is kept
};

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
