#include "holdings/holding_panel.h"

#include "holdings/building_state.h"
#include "holdings/kingdom_state.h"
#include "localization/language_mgr.h"
#include "platform/game_object.h"
#include "platform/widgets/blocker.h"
#include "platform/widgets/image.h"
#include "platform/widgets/label.h"
#include "platform/widgets/tween.h"
#include "ui/hud_art.h"
#include "ui/hud_parts.h"
#include "ui/panel_frame.h"
#include "ui/panel_stack.h"
#include "ui/scroll_list.h"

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
  // Both lines of the lock note stay inside the row: the name sits near its top.
  p.name = hud::TextNode(w, "Label_Name", p.row, {-72, 21, 0}, {400, 30}, 22, hud::kCream, eng::TextAlign::Left)
               ->GetComponent<eng::Label>();
  p.info = hud::TextNode(w, "Label_Info", p.row, {-72, -2, 0}, {400, 20}, 16, hud::kTan, eng::TextAlign::Left)
               ->GetComponent<eng::Label>();

  // What the next level adds, at the right end of the information line.
  hud::TextNode(w, "Label_Gain", p.row, {43, -2, 0}, {170, 20}, 16, hud::kGainText, eng::TextAlign::Right);

  // Wide enough for the longest price, sixteen digits in the x10 mode, at full size.
  eng::GameObject* bn = hud::Node(w, "Bn_Levelup", p.row, {244, 0, 0}, {206, 58});
  hud::Paint(bn, BuyButtonPainter(kBuyTextId, kLevelUpTextId));
  hud::AddButton(bn);
  hud::SendOnTap(bn, p.row, "ClickLevelup");
  p.price = hud::TextNode(w, "Label_Price", bn, {12, -10, 0}, {168, 24}, 19, hud::kGoldText)
                ->GetComponent<eng::Label>();
  WatchAffordability(bn, p.price);
  p.row->SetActive(false);
  return p;
}

}  // namespace

PanelParts BuildPanel(eng::World& w, const std::string& name, int titleId, float rowSpacing, GameState state) {
  PanelParts p;
  p.panel = hud::Node(w, "Panel_" + name, nullptr, kPanelHidden, {kPanelW, kPanelH});
  p.panel->keptPicture = true;
  auto* tween = p.panel->AddComponent<eng::Tween>();
  tween->from = kPanelHidden;
  tween->to = kPanelShown;

  ui::PanelFrameLook look;
  look.bodyTop = kBodyTop;
  look.bodyBottom = kBodyBottom;
  look.headerW = kHeaderW;
  look.headerH = kHeaderH;
  const ui::PanelFrame frame = ui::AddPanelFrame(w, p.panel, "Bn_Close" + name + "Panel", "", look);
  frame.title->gameObject()->AddComponent<LanguageMgr>("TRANS_" + std::to_string(titleId));
  p.header = frame.header;

  // More rows than the body holds scroll; the rows stay clipped to the body.
  p.list = hud::Node(w, name + "List", p.panel, {0, kBodyY, 0}, {kPanelW, kBodyH});
  auto* list = p.list->AddComponent<ui::ScrollList>();
  list->spacing = rowSpacing;
  list->padding = 4;
  list->clipInset = 1;  // scrolled rows pass under the body's dark rim, not over it
  // The panel's box reaches into the tab bar, which stays usable: the title tab and the body
  // are what take presses.
  frame.header->AddComponent<eng::Blocker>();
  frame.body->AddComponent<eng::Blocker>();
  ui::PanelStack::Of(w).Register(p.panel, frame.close, ui::Cover::Parts, state);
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
