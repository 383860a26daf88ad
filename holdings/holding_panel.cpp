#include "holdings/holding_panel.h"

#include "ui/hud_art.h"
#include "ui/hud_parts.h"
#include "holdings/building_state.h"
#include "holdings/kingdom_state.h"
#include "platform/game_object.h"
#include "platform/widgets/blocker.h"
#include "platform/widgets/bn_tween.h"
#include "platform/widgets/button.h"
#include "platform/widgets/image.h"
#include "platform/widgets/label.h"
#include "platform/widgets/layout_group.h"
#include "platform/widgets/tween.h"
#include "platform/world.h"
#include "ui/panel_stack.h"

namespace holdings {
namespace {

constexpr float kPanelW = 720, kPanelH = 560;
// The body stops where the tab bar starts and its top stays under the skill button's face;
// the title tab above it is narrow enough to pass between the skill button and the
// buildings' icons.
constexpr float kBodyTop = kPanelH / 2 - 10, kBodyBottom = -kPanelH / 2 + 40;
constexpr float kBodyH = kBodyTop - kBodyBottom, kBodyY = (kBodyTop + kBodyBottom) / 2;
constexpr float kHeaderW = 340, kHeaderH = 42;
constexpr float kRowW = 704, kRowH = 70;
constexpr int kBuyTextId = 51, kLevelUpTextId = 62;

struct RowParts {
  eng::GameObject* row;
  eng::Label* name;
  eng::Label* info;
  eng::Label* price;
  eng::Image* bg;
};

RowParts BuildRow(eng::World& w, eng::GameObject* list, const std::string& name, Picture picture) {
  RowParts p{};
  p.row = hud::Node(w, name, list, {}, {kRowW, kRowH});
  p.bg = hud::Paint(p.row, RowBgPainter());
  hud::Paint(hud::Node(w, "Thumb", p.row, {-313, 0, 0}, {58, 58}), RowThumbPainter(picture));
  // The information may take two lines (the lock note): it starts just under the name.
  p.name = hud::TextNode(w, "Label_Name", p.row, {-62, 18, 0}, {420, 30}, 22, hud::kCream, eng::TextAlign::Left)
               ->GetComponent<eng::Label>();
  p.info = hud::TextNode(w, "Label_Info", p.row, {-62, -5, 0}, {420, 20}, 15, hud::kTan, eng::TextAlign::Left)
               ->GetComponent<eng::Label>();

  eng::GameObject* bn = hud::Node(w, "Bn_Levelup", p.row, {259, 0, 0}, {176, 58});
  hud::Paint(bn, BuyButtonPainter(kBuyTextId, kLevelUpTextId));
  hud::AddButton(bn);
  hud::SendOnTap(bn, p.row, "ClickLevelup");
  p.price = hud::TextNode(w, "Label_Price", bn, {13, -10, 0}, {130, 24}, 19, hud::kGoldText)
                ->GetComponent<eng::Label>();
  WatchAffordability(bn, p.price);
  p.row->SetActive(false);
  return p;
}

eng::GameObject* CloseButton(eng::World& w, const std::string& name, eng::GameObject* parent, eng::Vec3 pos,
                             eng::GameObject* panel) {
  eng::GameObject* bn = hud::Node(w, name, parent, pos, {38, 38});
  hud::Paint(bn, CloseButtonPainter());
  eng::Button* button = hud::AddButton(bn);
  auto* tween = bn->AddComponent<eng::BN_Tween>();
  tween->target = panel;
  button->onClick.push_back([tween] { tween->BackTween(); });
  return bn;
}

}  // namespace

PanelParts BuildPanel(eng::World& w, const std::string& name, int titleId, float rowSpacing) {
  PanelParts p;
  p.panel = hud::Node(w, "Panel_" + name, nullptr, kPanelHidden, {kPanelW, kPanelH});
  auto* tween = p.panel->AddComponent<eng::Tween>();
  tween->from = kPanelHidden;
  tween->to = kPanelShown;

  p.header = hud::Node(w, "Header", p.panel, {0, kBodyTop + kHeaderH / 2, 0}, {kHeaderW, kHeaderH});
  hud::Paint(p.header, HeaderTabPainter());
  hud::Caption(w, "Label_Title", p.header, {0, 1, 0}, {kHeaderW - 110, kHeaderH}, 26, hud::kGoldText, titleId);
  eng::GameObject* close = CloseButton(w, "Bn_Close" + name + "Panel", p.header, {kHeaderW / 2 - 26, 1, 0}, p.panel);

  eng::GameObject* body = hud::Node(w, "Body", p.panel, {0, kBodyY, 0}, {kPanelW, kBodyH});
  hud::Paint(body, PanelBodyPainter());
  // The panel's box reaches into the tab bar, which stays usable: the title tab and the body
  // are what take presses.
  p.header->AddComponent<eng::Blocker>();
  body->AddComponent<eng::Blocker>();
  p.list = hud::Node(w, name + "List", p.panel, {0, kBodyY, 0}, {kPanelW, kBodyH});
  auto* layout = p.list->AddComponent<eng::LayoutGroup>();
  layout->spacing = rowSpacing;
  layout->padding = 4;
  ui::PanelStack::Register(p.panel, close, ui::Cover::Parts);
  return p;
}

eng::GameObject* BuildBuildingSlot(eng::World& w, eng::GameObject* list, eng::GameObject* fx) {
  RowParts p = BuildRow(w, list, "BuildingSlot", Picture::Building);
  auto* s = p.row->AddComponent<BuildingState>();
  s->_labelBuildingName = p.name;
  s->_labelBuildingInfo = p.info;
  s->_labelLvupGoldLabel = p.price;
  s->_fxGetGold = fx;
  s->_slotBg = p.bg;
  return p.row;
}

eng::GameObject* BuildKingdomSlot(eng::World& w, eng::GameObject* list, eng::GameObject* fx) {
  RowParts p = BuildRow(w, list, "KingdomSlot", Picture::Kingdom);
  auto* s = p.row->AddComponent<KingdomState>();
  s->_labelKingdomName = p.name;
  s->_labelKingdomInfo = p.info;
  s->_labelLvupGoldLabel = p.price;
  s->_fxGetGold = fx;
  s->_slotBg = p.bg;
  return p.row;
}

}  // namespace holdings
