#pragma once
// Buy and level-up buttons: a bevelled face coloured by what a tap would do, a caption
// along the top and a price at the bottom after the currency's icon. The caption and the
// price are labels (children "Label_Caption" and "Label_Price"), so a language text can be
// put on the caption and the price shows in dumps.
#include <cstdint>
#include <string>

#include "platform/canvas.h"
#include "platform/component.h"
#include "platform/math.h"

namespace eng {
class GameObject;
class Label;
class World;
}  // namespace eng

namespace ui {

enum class Currency { None, Gold, Ruby };

// The face alone, in the box (x, y, w, h): bevel, then the currency icon at the lower left.
void DrawPriceFace(eng::Canvas& c, float x, float y, float w, float h, eng::Color face, bool pressed,
                   Currency currency);

// Draws its button's face; a button that is not interactable is grey, a purchase out of
// reach is dimmed.
class PriceButton : public eng::Component {
  IM_COMPONENT(PriceButton)
 public:
  Currency currency = Currency::Gold;
  uint32_t face = 0x4cae3a;
  bool affordable = true;
  eng::Color FaceColor() const;
  void Draw(eng::DrawContext& ctx) override;
  bool Switchable() const override { return false; }
};

struct PriceButtonParts {
  eng::GameObject* button = nullptr;
  PriceButton* look = nullptr;
  eng::Label* caption = nullptr;
  eng::Label* price = nullptr;
};

// A price button (with the button click sound). Its tap runs the button's handlers and
// "OnClick", as every button's does.
PriceButtonParts BuildPriceButton(eng::World& w, const std::string& name, eng::GameObject* parent, eng::Vec3 pos,
                                  eng::Vec2 size, const std::string& caption, Currency currency,
                                  const std::string& price = "");
// A button with a centred caption only (OK, Cancel): a price button without price or icon.
PriceButtonParts BuildCaptionButton(eng::World& w, const std::string& name, eng::GameObject* parent, eng::Vec3 pos,
                                    eng::Vec2 size, const std::string& caption, uint32_t face);

}  // namespace ui
