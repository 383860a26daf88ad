#include "holdings/holdings_content.h"

#include <string>
#include <vector>

#include "holdings/building_mgr.h"
#include "holdings/conquest_mgr.h"
#include "holdings/conquest_panel.h"
#include "holdings/holding_panel.h"
#include "holdings/holding_row_art.h"
#include "holdings/kingdom_mgr.h"
#include "platform/game_object.h"
#include "platform/widgets/auto_destroy.h"
#include "platform/widgets/bn_tween.h"
#include "platform/widgets/button.h"
#include "platform/widgets/float_fx.h"
#include "platform/widgets/label.h"
#include "platform/scene_objects.h"
#include "ui/hud_art.h"
#include "ui/hud_parts.h"
#include "ui/panel_stack.h"

namespace {

using holdings::Picture;

// Field icons: buildings down the left edge of the field, kingdoms down the right edge,
// countries along its top.
constexpr float kColumnX = 325, kColumnTop = 450, kColumnStep = 68, kColumnIcon = 60;
constexpr float kCountryY = 500, kCountryStep = 95, kCountryIcon = 62;
constexpr float kBuildingRowGap = 2, kConquestRowGap = 6;
constexpr int kBuildingsTitleId = 47, kKingdomsTitleId = 48, kConquestTitleId = 49;

std::vector<eng::ObjRef> ColumnIcons(eng::World& w, eng::GameObject* group, const char* stem, Picture p, float x) {
  std::vector<eng::ObjRef> icons;
  for (int n = 0; n < HoldingSlot::kSlotCount; ++n) {
    const float y = kColumnTop - kColumnStep * static_cast<float>(n);
    eng::GameObject* icon = hud::Node(w, stem + std::to_string(n), group, {x, y, 0}, {kColumnIcon, kColumnIcon});
    hud::Paint(icon, holdings::FieldIconPainter(p, n));
    icons.emplace_back(icon);
  }
  return icons;
}

// The income effect: a coin and the amount, rising and fading for a second, then removed.
// The first child carries the amount. Kingdom icons stand at the right edge, so their
// effect opens to the left.
eng::GameObject* IncomeFx(eng::World& w, const char* name, eng::GameObject* parent, bool toTheLeft) {
  eng::GameObject* fx = hud::Node(w, name, parent, {}, {});
  auto* rise = fx->AddComponent<FloatFx>();
  rise->_riseSpeed = 36;
  rise->_lifeTime = 1;
  fx->AddComponent<AutoDestroy>()->_delayTime = 1;
  // The copy lands 30 px right of the icon's centre, near its right edge.
  const float coinX = toTheLeft ? -62 : 12, labelX = toTheLeft ? -144 : 94;
  hud::TextNode(w, "Label_Gold", fx, {labelX, 0, 0}, {140, 26}, 20, hud::kGoldText,
                toTheLeft ? eng::TextAlign::Right : eng::TextAlign::Left);
  hud::Paint(hud::Node(w, "Coin", fx, {coinX, 0, 0}, {20, 20}), hud::IconPainter(hud::Coin, 0.9f));  // a pixel inside its box
  fx->SetActive(false);
  fx->poolCopies = true;  // a copy with every second's income
  return fx;
}

struct Icons {
  std::vector<eng::ObjRef> buildings, kingdoms, countries;
  std::vector<eng::CompRef<eng::Label>> countLabels;
  eng::GameObject* buildingFx = nullptr;
  eng::GameObject* kingdomFx = nullptr;
};

Icons BuildIcons(eng::World& w) {
  Icons icons;
  eng::GameObject* root = hud::Node(w, "HoldingIcons", nullptr, {}, {});
  // The columns and the row of flags change only with a level or a score: each one picture.
  eng::GameObject* buildings = hud::Node(w, "BuildingIcons", root, {}, {});
  eng::GameObject* kingdoms = hud::Node(w, "KingdomIcons", root, {}, {});
  eng::GameObject* countries = hud::Node(w, "ConquestIcons", root, {}, {});
  buildings->keptPicture = kingdoms->keptPicture = countries->keptPicture = true;
  icons.buildings = ColumnIcons(w, buildings, "Icon_Building", Picture::Building, -kColumnX);
  icons.kingdoms = ColumnIcons(w, kingdoms, "Icon_Kingdom", Picture::Kingdom, kColumnX);
  for (int n = 0; n < ConquestMgr::kCountryCount; ++n) {
    const float x = kCountryStep * static_cast<float>(n - 2);
    eng::GameObject* icon =
        hud::Node(w, "Icon_Conquest" + std::to_string(n), countries, {x, kCountryY, 0}, {kCountryIcon, kCountryIcon});
    hud::Paint(icon, holdings::FieldIconPainter(Picture::Country, n));
    // A score too long for one line comes on two, and its plate grows to hold them.
    eng::GameObject* count = hud::Node(w, "Label_ConquestCount" + std::to_string(n), icon, {0, -49, 0}, {92, 48});
    hud::Paint(count, holdings::CountPlatePainter());
    eng::Label* label = hud::AddLabel(count, 16, hud::kGoldText);
    label->oneLineDownTo = 16;
    icons.countLabels.emplace_back(label);
    // Hidden until its row, made a moment after the scene starts, shows a conquered country:
    // the first frames would show every flag with an empty score.
    icon->SetActive(false);
    icons.countries.emplace_back(icon);
  }
  icons.buildingFx = IncomeFx(w, "Fx_BuildingGold", root, false);
  icons.kingdomFx = IncomeFx(w, "Fx_KingdomGold", root, true);
  return icons;
}

// A tab-bar button in slot `slot`: closes the other open panels, then
// opens its own panel, or closes it when it is already shown. It sits in the heads-up
// display's bar when there is one.
void OpenButton(eng::World& w, const char* name, int slot, Picture p, int captionId, eng::GameObject* panel) {
  eng::GameObject* bar = eng::FindObject(w, "TabBar");
  const eng::Vec3 pos{-300.0f + 120.0f * static_cast<float>(slot), bar ? -2.0f : -602.0f, 0};
  eng::GameObject* bn = hud::Node(w, name, bar, pos, {112, 68});
  hud::Paint(bn, holdings::TabButtonPainter(p, panel));
  eng::Button* button = hud::AddButton(bn);
  auto* tween = bn->AddComponent<eng::BN_Tween>();
  tween->target = panel;
  hud::Caption(w, std::string(name) + "Caption", bn, {0, -20, 0}, {108, 22}, 17, hud::kCream, captionId);
  ui::TogglesPanel(button, panel);
}

}  // namespace

void BuildHoldings(eng::World& w) {
  Icons icons = BuildIcons(w);

  holdings::PanelParts building = holdings::BuildPanel(w, "Building", kBuildingsTitleId, kBuildingRowGap, GameState::Building);
  eng::GameObject* buildingSlot = holdings::BuildBuildingSlot(w, building.list, icons.buildingFx);
  holdings::PanelParts kingdom = holdings::BuildPanel(w, "Kingdom", kKingdomsTitleId, kBuildingRowGap, GameState::Kingdom);
  eng::GameObject* kingdomSlot = holdings::BuildKingdomSlot(w, kingdom.list, icons.kingdomFx);

  eng::GameObject* conquestObj = eng::CreateObject(w, "ConquestMgr");
  holdings::PanelParts conquest = holdings::BuildPanel(w, "Conquest", kConquestTitleId, kConquestRowGap, GameState::Conquest);
  eng::GameObject* conquestSlot = holdings::BuildConquestSlot(w, conquest.list);
  eng::GameObject* help = holdings::BuildConquestHelp(w, conquest.panel, conquest.header, conquestObj);

  OpenButton(w, "Bn_OpenBuildingPanel", 1, Picture::Building, kBuildingsTitleId, building.panel);
  OpenButton(w, "Bn_OpenKingdomPanel", 2, Picture::Kingdom, kKingdomsTitleId, kingdom.panel);
  OpenButton(w, "Bn_OpenConquestPanel", 3, Picture::Country, kConquestTitleId, conquest.panel);

  auto* bm = eng::CreateObject(w, "BuildingMgr")->AddComponent<BuildingMgr>();
  bm->_buildingIcon = icons.buildings;
  bm->_buildingSlotOrizin = buildingSlot;
  auto* km = eng::CreateObject(w, "KingdomMgr")->AddComponent<KingdomMgr>();
  km->_kingdomIcon = icons.kingdoms;
  km->_kingdomSlotOrizin = kingdomSlot;
  auto* cm = conquestObj->AddComponent<ConquestMgr>();
  cm->_conquestIcon = icons.countries;
  cm->_conquestIconLabel = icons.countLabels;
  cm->_helpGroup = help;
  cm->_conquestSlotOrizin = conquestSlot;
}
