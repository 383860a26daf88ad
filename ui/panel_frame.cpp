/*
 * Assembles a panel's board and title tab and links the close button to whatever hides the panel.
 * AddPanelFrame does the building; the tall variant fills in a look, calls it and puts a language
 * caption in place of the plain title. The header must be made before the body, because the tab is
 * drawn longer than its box and relies on the board to cover the excess. The painters work from
 * the box they are handed and hold no state of their own.
 */
#include "ui/panel_frame.h"

#include <algorithm>

#include "platform/game_object.h"
#include "platform/object_ref.h"
#include "platform/widgets/bn_tween.h"
#include "platform/widgets/button.h"
#include "platform/widgets/label.h"
#include "platform/widgets/occluder.h"
#include "platform/widgets/tween.h"
#include "ui/hud_art.h"
#include "ui/hud_parts.h"

namespace ui {
namespace {

eng::GameObject* CloseButton(eng::World& w, const std::string& name, eng::GameObject* header, eng::Vec3 pos,
                             eng::GameObject* panel) {
  eng::GameObject* bn = hud::Node(w, name, header, pos, {38, 38});
  hud::Paint(bn, CloseButtonPainter());
  eng::Button* button = hud::AddButton(bn);
  // The choice is made once, here, so a panel's tween must be added before its frame; one added
  // later would not be played by this button.
  if (panel->GetComponent<eng::Tween>()) {
    auto* tween = bn->AddComponent<eng::BN_Tween>();
    tween->target = panel;
    // The bare pointer will do, as the tween component sits on the same object as the button that
    // holds the handler.
    button->onClick.push_back([tween] { tween->BackTween(); });
  } else {
    eng::ObjRef target = panel;
    button->onClick.push_back([target] {
      if (eng::GameObject* p = target.get()) p->SetActive(false);
    });
  }
  return bn;
}

}  // namespace

PanelFrame AddPanelFrame(eng::World& w, eng::GameObject* panel, const std::string& closeName,
                         const std::string& title, const PanelFrameLook& look) {
  PanelFrame f;
  // A top of 380 and a bottom of -430 give a height of 810 and a centre at -25. The width comes
  // from the panel itself, whose size must be set beforehand.
  const float bodyH = look.bodyTop - look.bodyBottom, bodyY = (look.bodyTop + look.bodyBottom) / 2;
  // Raised by half its height so that its lower edge meets the body's top: 54 high over 380, it
  // spans 380 to 434.
  f.header = hud::Node(w, "Header", panel, {0, look.bodyTop + look.headerH / 2, 0}, {look.headerW, look.headerH});
  hud::Paint(f.header, HeaderTabPainter());
  // 110 narrower than the tab, so 55 stays free at each end. The close button reaches 45 in from
  // the right edge, which leaves 10 between it and the title.
  f.title = hud::TextNode(w, "Label_Title", f.header, {0, 1, 0}, {look.headerW - 110, look.headerH}, look.titleFont,
                          hud::kGoldText, eng::TextAlign::Center, title)
                ->GetComponent<eng::Label>();
  f.close = CloseButton(w, closeName, f.header, {look.headerW / 2 - 26, 1, 0}, panel);
  f.body = hud::Node(w, "Body", panel, {0, bodyY, 0}, {panel->size.x, bodyH});
  hud::Paint(f.body, PanelBodyPainter());
  // The wooden board is opaque over its box but for its rounded corners: what lies under it
  // (the field, the upgrade panel) need not be drawn there.
  f.body->AddComponent<eng::Occluder>(hud::kWoodPanelInset);
  return f;
}

PanelFrame AddTallPanelFrame(eng::World& w, eng::GameObject* panel, const std::string& closeName,
                             const std::string& titleName, int titleId) {
  PanelFrameLook look;
  look.bodyTop = 380;
  look.bodyBottom = -430;
  look.headerW = 360;
  look.headerH = 54;
  look.titleFont = 30;
  PanelFrame frame = AddPanelFrame(w, panel, closeName, "", look);
  // Hidden rather than removed, so frame.title remains a valid pointer, but text set on it does
  // not show.
  frame.title->gameObject()->SetActive(false);
  hud::Caption(w, titleName, frame.header, {0, 1, 0}, {250, 50}, 30, hud::kGoldText, titleId);
  return frame;
}

eng::Image::Painter PanelBodyPainter() {
  return [](eng::Canvas& c, float x, float y, float w, float h, const eng::Image&) {
    hud::WoodPanel(c, x + 4, y + 4, w - 8, h - 8, 16);
  };
}

eng::Image::Painter HeaderTabPainter() {
  return [](eng::Canvas& c, float x, float y, float w, float h, const eng::Image&) {
    // The bottom corners disappear under the panel body drawn after it.
    c.FillRoundRect(x - 4, y - 4, w + 8, h + 24, 18, hud::C(hud::kInk));
    // Each layer starts 2 further in than the last, which leaves thin rims of ink and gold at the
    // top and sides. All three end 20 below the box, so there is no rim at the bottom.
    c.FillRoundRect(x - 2, y - 2, w + 4, h + 22, 16, hud::C(hud::kTrim));
    c.FillRoundRect(x, y, w, h + 20, 14, hud::C(hud::kWoodDark));
    c.FillRoundRect(x + 6, y + 4, w - 12, h * 0.35f, 8, hud::C(0xffffff, 0.07f));
  };
}

eng::Image::Painter CloseButtonPainter() {
  return [](eng::Canvas& c, float x, float y, float w, float h, const eng::Image& img) {
    const bool pressed = hud::Pressed(img);
    // A radius of half the shorter side turns a square box into a circle: 38 gives 19.
    hud::BevelButton(c, x, y, w, h, std::min(w, h) / 2, hud::C(0xc8402e), pressed);
    hud::CloseCross(c, x + w / 2, y + h / 2 - (pressed ? 0 : 2), std::min(w, h) * 0.26f);
  };
}

}  // namespace ui
