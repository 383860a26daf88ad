/*
 * Builds the shared parts of the play services' screens from hud nodes, each drawn by a painter
 * lambda. BuildDialog makes the veil and card and, given a close name, the close button and the
 * panel stack entry; callers then hang their own labels and buttons on the card. A caption without
 * a table id goes through PlayCaption, which attaches a LanguageMgr made with the text's name.
 */
#include "persistence/play_dialog.h"

#include "localization/language_mgr.h"
#include "persistence/play_texts.h"
#include "platform/game_object.h"
#include "platform/widgets/blocker.h"
#include "platform/widgets/button.h"
#include "platform/widgets/label.h"
#include "ui/hud_art.h"
#include "ui/hud_parts.h"
#include "ui/panel_frame.h"
#include "ui/panel_stack.h"

namespace play {

Dialog BuildDialog(eng::World& w, const std::string& panelName, eng::Vec2 card, const std::string& closeName) {
  // Several builders call this for the same scene, so it has to bear being run repeatedly.
  RegisterTexts();
  Dialog d;
  d.panel = hud::Node(w, panelName, nullptr, {0, 0, 0}, {720, 1280});
  hud::Paint(d.panel, [](eng::Canvas& c, float x, float y, float wd, float h, const eng::Image&) {
    c.FillRect(x, y, wd, h, hud::C(0x000000, 0.55f));
  });
  d.card = hud::Node(w, "Card", d.panel, {0, 0, 0}, card);
  hud::Paint(d.card, [](eng::Canvas& c, float x, float y, float wd, float h, const eng::Image&) {
    c.FillRoundRect(x - 12, y - 8, wd + 24, h + 24, 30, hud::C(0x000000, 0.35f));
    hud::WoodPanel(c, x, y, wd, h, 22);
  });
  if (closeName.empty()) return d;  // the caller registers the panel with its own close button
  // Its centre lies 30 in from the card's top right corner: a card of {620, 860} puts it at {280,
  // 400}.
  d.close = hud::Node(w, closeName, d.card, {card.x / 2 - 30, card.y / 2 - 30, 0}, {64, 64});
  hud::Paint(d.close, ui::CloseButtonPainter());
  eng::ObjRef panel = d.panel;
  hud::AddButton(d.close)->onClick.push_back([panel] { ui::PanelStack::Of(panel.get()).Close(panel.get()); });
  ui::PanelStack::Of(w).Register(d.panel, d.close, ui::Cover::Screen);
  return d;
}

eng::GameObject* DialogButton(eng::World& w, const std::string& name, eng::GameObject* parent, eng::Vec3 pos,
                              eng::Vec2 size, uint32_t face, int textId, const char* playText) {
  eng::GameObject* bn = hud::Node(w, name, parent, pos, size);
  hud::Paint(bn, [face](eng::Canvas& c, float bx, float by, float bw, float bh, const eng::Image& img) {
    hud::BevelButton(c, bx, by, bw, bh, 18, hud::C(face), hud::Pressed(img));
  });
  hud::AddButton(bn);
  // "Bn_SignInGo" gets the caption node "Label_SignInGo"; a name without the prefix is kept whole.
  const std::string caption = "Label_" + name.substr(name.rfind("Bn_") == 0 ? 3 : 0);
  const float font = size.y < 64 ? 22 : 26;
  // With textId 0 the caller must pass playText; its null default suits only captions from the
  // table.
  if (textId > 0) hud::Caption(w, caption, bn, {0, 3, 0}, {size.x - 20, size.y - 20}, font, 0xffffff, textId);
  else PlayCaption(w, caption, bn, {0, 3, 0}, {size.x - 20, size.y - 20}, font, 0xffffff, playText);
  return bn;
}

eng::GameObject* PlayCaption(eng::World& w, const std::string& name, eng::GameObject* parent, eng::Vec3 pos,
                             eng::Vec2 size, float font, uint32_t colour, const char* playText) {
  RegisterTexts();
  eng::GameObject* o = hud::TextNode(w, name, parent, pos, size, font, colour);
  o->AddComponent<LanguageMgr>(playText);
  return o;
}

}  // namespace play
