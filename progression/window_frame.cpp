#include "progression/window_frame.h"

#include "platform/game_object.h"
#include "platform/widgets/label.h"
#include "platform/widgets/occluder.h"
#include "platform/object_ref.h"
#include "platform/widgets/bn_tween.h"
#include "platform/widgets/button.h"
#include "platform/widgets/tween.h"
#include "platform/scene_objects.h"
#include "progression/progression_art.h"
#include "ui/hide_under_panels.h"
#include "ui/hud_art.h"
#include "ui/panel_stack.h"

namespace progression {

namespace {
constexpr float kOpenerSize = 78;
constexpr float kSecondLine = 18;  // what a caption's second line adds to its plate
}

Window BuildWindow(eng::World& w, const std::string& name, int titleId, hud::IconFn icon) {
  Window win;
  win.panel = hud::Node(w, "Panel_" + name, nullptr, kWindowHidden, kWindowSize);
  win.panel->keptPicture = true;
  auto* tween = win.panel->AddComponent<eng::Tween>();
  tween->from = kWindowHidden;
  tween->to = kWindowShown;
  tween->duration = 0.3f;
  hud::Paint(win.panel, WindowPainter(kTitleBand));
  // The wooden window is opaque but for its corners: the field under it need not be drawn.
  win.panel->AddComponent<eng::Occluder>(hud::kWoodPanelInset);
  const float left = -kWindowSize.x / 2;
  hud::IconNode(w, name + "TitleIcon", win.panel, {left + 50, kTitleY, 0}, 52, icon);
  hud::Caption(w, "Label_" + name + "Title", win.panel, {left + 278, kTitleY, 0}, {420, 48}, 34, hud::kGoldText,
               titleId, eng::TextAlign::Left);
  win.close = hud::Node(w, "Bn_Close" + name + "Panel", win.panel, {-left - 48, kTitleY, 0}, {56, 56});
  hud::Paint(win.close, CloseButtonPainter());
  hud::AddButton(win.close);
  return win;
}

void WireWindowClose(const Window& win, GameState state) {
  auto* back = win.close->AddComponent<eng::BN_Tween>();
  back->target = win.panel;
  win.close->GetComponent<eng::Button>()->onClick.push_back([back] { back->BackTween(); });
  ui::PanelStack::Of(win.panel).Register(win.panel, win.close, ui::Cover::Box, state);
}

eng::GameObject* BuildOpener(eng::World& w, const std::string& name, eng::Vec3 pos, hud::IconFn icon, uint32_t face,
                             int captionId, eng::GameObject* panel, std::function<bool()> attention) {
  eng::GameObject* bn = hud::Node(w, name, eng::FindObject(w, "FieldOverlay"), pos, {kOpenerSize, kOpenerSize});
  bn->keptPicture = true;  // the button and its caption, one picture
  hud::Paint(bn, RoundOpenerPainter(icon, face, std::move(attention)));
  eng::Button* button = hud::AddButton(bn);
  eng::GameObject* plate = hud::Node(w, name + "Caption", bn, {0, -kOpenerSize / 2 - 4, 0}, {96, 22});
  eng::GameObject* text = hud::Caption(w, name + "CaptionText", plate, {0, 1, 0}, {94, 20}, 16, hud::kCream, captionId);
  // A long word comes on two lines (its language text breaks it): the plate grows downward.
  const eng::CompRef<eng::Label> label = text->GetComponent<eng::Label>();
  hud::Paint(plate, [label](eng::Canvas& c, float x, float y, float wd, float h, const eng::Image&) {
    const eng::Label* l = label.get();
    if (l && l->text.find('\n') != std::string::npos) h += kSecondLine;
    c.FillRoundRect(x - 1, y - 1, wd + 2, h + 2, 11, hud::C(hud::kInk, 0.85f));
    c.FillRoundRect(x, y, wd, h, 10, hud::C(0x2a1a0e, 0.9f));
    c.FillRoundRect(x + 1, y + 1, wd - 2, 1, 1, hud::C(hud::kTrim, 0.6f));
  });
  // A panel's title tab would cut a caption of two lines in half: while a panel is open the
  // captions step aside whole.
  plate->AddComponent<ui::HideUnderPanels>();
  auto* tween = bn->AddComponent<eng::BN_Tween>();
  tween->target = panel;
  ui::TogglesPanel(button, panel);
  return bn;
}

}  // namespace progression
