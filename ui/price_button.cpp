/*
 * Draws the face of a button from its current state and builds the two kinds of button that use
 * it. A builder makes the node, gives it a PriceButton and a Button, then hangs the labels under
 * it. On each draw the PriceButton looks up its sibling Button, takes the face colour from
 * FaceColor and hands box, colour and pressed state to DrawPriceFace, so a change to affordable,
 * face or interactable shows without any further call.
 */
#include "ui/price_button.h"

#include "platform/brush.h"
#include "platform/draw_context.h"
#include "platform/game_object.h"
#include "platform/widgets/button.h"
#include "platform/widgets/label.h"
#include "ui/hud_art.h"
#include "ui/hud_parts.h"

namespace ui {

void DrawPriceFace(eng::Canvas& c, float x, float y, float w, float h, eng::Color face, bool pressed,
                   Currency currency) {
  hud::BevelButton(c, x, y, w, h, 12, face, pressed);
  // The icon's centre stays 19 above the bottom edge and drops 3 while pressed; in a box 60 high
  // it is at y + 41, or y + 44 when pressed.
  const float line = y + h - 19 + (pressed ? 3 : 0);
  if (currency == Currency::Gold) hud::Coin(c, x + 19, line, 8);
  if (currency == Currency::Ruby) hud::Ruby(c, x + 19, line, 9);
}

eng::Color PriceButton::FaceColor() const {
  const auto* b = gameObject()->GetComponent<eng::Button>();
  // Tested before affordable, so a disabled button is grey whatever the price. An object without a
  // Button counts as enabled.
  if (b && !b->interactable) return hud::C(0x6e6862);
  const eng::Color c = hud::C(face);
  // Out of reach: the same hue, muted and darker, so the player still sees what it buys.
  return affordable ? c : eng::Shade(eng::Mix(c, hud::C(0x6e6862), 0.5f), 0.75f);
}

void PriceButton::Draw(eng::DrawContext& ctx) {
  const eng::Point p = ctx.Centre(gameObject());
  const eng::Vec2 sz = ctx.Size(gameObject());
  const auto* b = gameObject()->GetComponent<eng::Button>();
  // The canvas box starts at its top left corner, hence half the size off the centre.
  DrawPriceFace(ctx.canvas, p.x - sz.x / 2, p.y - sz.y / 2, sz.x, sz.y, FaceColor(), b && b->pressed, currency);
}

PriceButtonParts BuildPriceButton(eng::World& w, const std::string& name, eng::GameObject* parent, eng::Vec3 pos,
                                  eng::Vec2 size, const std::string& caption, Currency currency,
                                  const std::string& price) {
  PriceButtonParts p;
  p.button = hud::Node(w, name, parent, pos, size);
  p.look = p.button->AddComponent<PriceButton>();
  p.look->currency = currency;
  hud::AddButton(p.button);
  // The caption sits in the top part, the price on the line of the icon.
  p.caption = hud::TextNode(w, "Label_Caption", p.button, {0, size.y / 2 - 15, 0}, {size.x - 16, 22}, 16, 0xffffff,
                            eng::TextAlign::Center, caption)
                  ->GetComponent<eng::Label>();
  // The vertical offset puts the price 19 above the bottom edge, level with the icon. The box runs
  // from 36 right of the left edge, clear of the icon, to 10 short of the right edge.
  p.price = hud::TextNode(w, "Label_Price", p.button, {13, -(size.y / 2 - 19), 0}, {size.x - 46, 24}, 19,
                          hud::kGoldText, eng::TextAlign::Center, price)
                ->GetComponent<eng::Label>();
  return p;
}

PriceButtonParts BuildCaptionButton(eng::World& w, const std::string& name, eng::GameObject* parent, eng::Vec3 pos,
                                    eng::Vec2 size, const std::string& caption, uint32_t face) {
  PriceButtonParts p;
  p.button = hud::Node(w, name, parent, pos, size);
  p.look = p.button->AddComponent<PriceButton>();
  // Currency defaults to Gold, so without this line the button would show a coin.
  p.look->currency = Currency::None;
  p.look->face = face;
  hud::AddButton(p.button);
  // Centred on the raised face, which stops a lip above the bottom edge.
  p.caption = hud::TextNode(w, "Label_Caption", p.button, {0, 2, 0}, {size.x - 20, size.y - 14}, size.y * 0.42f,
                            0xffffff, eng::TextAlign::Center, caption)
                  ->GetComponent<eng::Label>();
  return p;
}

}  // namespace ui
