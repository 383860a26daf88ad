// The tab bar along the bottom edge: six slots. Slot 0 shows the upgrade panel (the default
// view) by closing the panels laid over it, slot 4 opens the shop; slots 1 to 3 belong to
// the holdings panels and slot 5 to the options, which place their own open buttons there
// over a plain recess (what shows when a scene has no such panel).
#include <memory>
#include <string>

#include "core/hud_panels.h"
#include "platform/brush.h"
#include "platform/game_object.h"
#include "platform/object_ref.h"
#include "platform/scene_objects.h"
#include "platform/widgets/bn_tween.h"
#include "platform/widgets/button.h"
#include "platform/world_ref.h"
#include "ui/caption_row.h"
#include "ui/hud_art.h"
#include "ui/hud_parts.h"
#include "ui/panel_stack.h"

namespace {

constexpr float kSlotW = 112, kSlotH = 68;
// Every tab caption, the holdings' included, is fitted into this width at one size per bar.
constexpr float kCaptionW = kSlotW - 4;

void PaintBar(eng::Canvas& c, float x, float y, float w, float h, const eng::Image&) {
  eng::FillVerticalGradient(c, x, y, w, h, hud::C(0x3a2616), hud::C(0x24170d), 8);
  c.FillRect(x, y, w, 3, hud::C(hud::kInk));
  c.FillRect(x, y + 3, w, 3, hud::C(hud::kTrim));
}

// A free slot is a shallow recess in the wood, with no rim or bevel: nothing to press.
void PaintEmptySlot(eng::Canvas& c, float x, float y, float w, float h, const eng::Image&) {
  c.FillRoundRect(x + 4, y + 4, w - 8, h - 8, 12, hud::C(0x000000, 0.2f));
  c.FillRect(x + 14, y + 5, w - 28, 2, hud::C(0x000000, 0.15f));
  c.FillRect(x + 14, y + h - 6, w - 28, 1, hud::C(0xffffff, 0.06f));
}

// A tab face: raised and lit while its view is the one on screen.
eng::Image::Painter TabFace(hud::IconFn icon, bool (*selected)()) {
  return [icon, selected](eng::Canvas& c, float x, float y, float w, float h, const eng::Image& img) {
    const bool on = selected();
    const bool down = hud::Pressed(img);
    hud::TabPlate(c, x, y, w, h, on, down);
    icon(c, x + w / 2, y + 22 + (down ? 3 : 0), 17, on ? 1.0f : 0.8f);
  };
}

bool UpgradeSelected() { return !ui::PanelStack::Of(eng::W()).AnyOpen(); }
bool ShopSelected() { return ui::PanelStack::Of(eng::W()).IsOpen(eng::FindObject("Panel_Shop")); }

eng::GameObject* Tab(eng::World& w, const char* name, eng::GameObject* bar, int slot, hud::IconFn icon,
                     bool (*selected)(), int textId) {
  eng::GameObject* bn = hud::Node(w, name, bar, {-300.0f + 120.0f * static_cast<float>(slot), -2, 0}, {kSlotW, kSlotH});
  hud::Paint(bn, TabFace(icon, selected));
  hud::Caption(w, std::string(name) + "Caption", bn, {0, -20, 0}, {kCaptionW, 22}, 17, hud::kCream, textId);
  return bn;
}

}  // namespace

void BuildTabBar(eng::World& w) {
  eng::GameObject* bar = hud::Node(w, "TabBar", nullptr, {0, -600, 0}, {720, 80});
  bar->keptPicture = true;
  hud::Paint(bar, PaintBar);
  bar->AddComponent<CaptionRow>()->_baseSize = 17;
  for (int slot : {1, 2, 3, 5})
    hud::Paint(hud::Node(w, "TabSlot" + std::to_string(slot), bar, {-300.0f + 120.0f * static_cast<float>(slot), -2, 0},
                         {kSlotW, kSlotH}),
               PaintEmptySlot);

  eng::GameObject* upgrade = Tab(w, "Bn_TabUpgrade", bar, 0, hud::ArrowUp, UpgradeSelected, 45);
  hud::AddButton(upgrade)->onClick.push_back([] { ui::PanelStack::Of(eng::W()).CloseAll(); });

  eng::GameObject* shop = Tab(w, "Bn_OpenShop", bar, 4, hud::Chest, ShopSelected, 46);
  auto* tween = shop->AddComponent<eng::BN_Tween>();
  tween->target = eng::FindObject(w, "Panel_Shop");
  eng::CompRef<eng::BN_Tween> opener(tween);
  hud::AddButton(shop)->onClick.push_back([opener] {
    // The holdings panels are drawn above the shop: they make way first.
    if (auto* t = opener.get()) {
      ui::PanelStack::Of(t->target.get()).CloseAll(t->target.get());
      if (!ShopSelected()) t->PlayTween();
    }
  });
}
