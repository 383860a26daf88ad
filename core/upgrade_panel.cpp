// The upgrade panel: one hold-to-repeat button per statistic and the one-or-ten switch.
#include <array>

#include "core/afford_state.h"
#include "core/hud_panels.h"
#include "core/stat_gain_label.h"
#include "core/system_mgr.h"
#include "platform/game_object.h"
#include "platform/widgets/button.h"
#include "platform/widgets/label.h"
#include "ui/hud_art.h"
#include "ui/hud_parts.h"

namespace {

struct StatRow {
  const char* button;  // named after the operation it calls
  const char* operation;
  const char* stat;    // the stem of its level and cost labels
};

// In the order of the controller's level-up buttons; the name is language id TRANS_<index>.
constexpr std::array<StatRow, 8> kRows = {{
    {"Bn_UnitCountAdd", "UnitCountAdd", "UnitCount"},
    {"Bn_UnitSpeedUp", "UnitSpeedUp", "UnitSpeed"},
    {"Bn_UnitDigGoldUp", "UnitDigGoldUp", "UnitDigGold"},
    {"Bn_UnitDigTimeUp", "UnitDigTimeUp", "UnitDigTime"},
    {"Bn_UnitCriRateUp", "UnitCriRateUp", "UnitCriRate"},
    {"Bn_SkillCooltimeDown", "SkillCooltimeDown", "SkillCooltime"},
    {"Bn_HomeLevelUp", "HomeLevelUp", "HomeLevel"},
    {"Bn_FeverChargeUp", "FeverChargeUp", "FeverCharge"},
}};

constexpr float kRowW = 348, kRowH = 100;

void PaintPanel(eng::Canvas& c, float x, float y, float w, float h, const eng::Image&) {
  hud::WoodPanel(c, x, y, w, h, 16);
  c.FillRect(x + 10, y + 50, w - 20, 2, hud::C(hud::kInk, 0.6f));
  c.FillRect(x + 10, y + 52, w - 20, 1, hud::C(hud::kTrim, 0.5f));
}

bool CanBuyStat(const SystemMgr& sys, const AffordState& self) {
  if (self._what < 0 || self._what >= static_cast<int>(kRows.size())) return false;
  const int32_t lv = sys.Level(kAllStats[self._what]);
  return lv < Curves::kStateMaxLevel && sys.CanGoldSpend(sys.LevelupGoldCount(lv));
}

// A level the purse cannot pay for: the plank sinks into shade, its price turns dull red.
void PaintRow(eng::Canvas& c, float x, float y, float w, float h, const eng::Image& img) {
  hud::Plank(c, x, y, w, h, 14, hud::Pressed(img));
  if (!LooksAffordable(img.gameObject())) c.FillRoundRect(x, y, w, h, 14, hud::C(0x140c06, 0.4f));
}

void PaintPricePill(eng::Canvas& c, float x, float y, float w, float h, const eng::Image& img) {
  if (LooksAffordable(img.gameObject()->parent())) {
    hud::Inset(c, x, y, w, h, h / 2);
    return;
  }
  c.FillRoundRect(x - 2, y - 2, w + 4, h + 4, h / 2 + 2, hud::C(0x6a2a20));
  c.FillRoundRect(x, y, w, h, h / 2, hud::C(0x1a0d08, 0.95f));
}

void BuildRow(eng::World& w, eng::GameObject* grid, SystemMgr* sys, int i) {
  const StatRow& r = kRows[i];
  const float x = i % 2 == 0 ? -178.0f : 178.0f;
  const float y = 159.0f - 106.0f * static_cast<float>(i / 2);
  eng::GameObject* bn = hud::Node(w, r.button, grid, {x, y, 0}, {kRowW, kRowH});
  hud::Paint(bn, PaintRow);
  hud::AddButton(bn, false);  // a successful purchase plays its own sound
  if (sys) hud::RepeatWhileHeld(bn, sys->gameObject(), r.operation);

  eng::GameObject* icon = hud::Node(w, std::string("Icon_") + r.stat, bn, {-134, 2, 0}, {64, 64});
  hud::Paint(icon, [i](eng::Canvas& c, float ix, float iy, float iw, float ih, const eng::Image& img) {
    hud::StatIcon(c, i, ix + iw / 2, iy + ih / 2 + (hud::Pressed(img) ? 3 : 0), iw / 2);
  });
  // Three lines: the name; the level and what the next one gives; the price, across the
  // row so that its full digits (eighteen in the x10 mode at the top) keep a readable size.
  hud::Caption(w, std::string("Label_") + r.stat + "Name", bn, {32, 29, 0}, {264, 28}, 22, hud::kCream, i,
               eng::TextAlign::Left);
  hud::TextNode(w, std::string("Label_") + r.stat + "Lv", bn, {-48, 4, 0}, {104, 24}, 17, hud::kTan,
                eng::TextAlign::Left);
  eng::GameObject* gain = hud::TextNode(w, std::string("Label_") + r.stat + "Gain", bn, {89, 4, 0}, {158, 24}, 17,
                                        hud::kGainText, eng::TextAlign::Left);
  gain->AddComponent<StatGainLabel>()->_stat = kAllStats[i];
  eng::GameObject* pill = hud::Node(w, std::string("Price_") + r.stat, bn, {34, -28, 0}, {268, 34});
  hud::Paint(pill, PaintPricePill);
  hud::IconNode(w, std::string("PriceCoin_") + r.stat, pill, {-114, 0, 0}, 26, hud::Coin);
  eng::GameObject* price =
      hud::TextNode(w, std::string("Label_") + r.stat + "Gold", pill, {14, 1, 0}, {224, 28}, 21, hud::kGoldText);
  auto* afford = bn->AddComponent<AffordState>();
  afford->_judge = CanBuyStat;
  afford->_what = i;
  afford->_priceLabel = price->GetComponent<eng::Label>();
  if (sys) sys->_levelupBn.emplace_back(bn);
}

// The one-or-ten switch: its face reads x1; the first child, the x10 badge, covers it in the
// ten-levels mode.
void BuildLevelCountSwitch(eng::World& w, eng::GameObject* panel, SystemMgr* sys) {
  hud::Caption(w, "Label_BuyCount", panel, {178, 214, 0}, {96, 30}, 20, hud::kTan, 51, eng::TextAlign::Right);
  eng::GameObject* bn = hud::Node(w, "Bn_LvCount", panel, {294, 214, 0}, {110, 40});
  hud::Paint(bn, [](eng::Canvas& c, float x, float y, float wd, float h, const eng::Image& img) {
    const bool down = hud::Pressed(img);
    hud::BevelButton(c, x, y, wd, h, h / 2 - 2, hud::C(0x8a6a3a), down);
    c.Text("×1", x + wd / 2, y + h / 2 - 3 + (down ? 3 : 0), h * 0.55f, hud::C(hud::kCream), eng::TextAlign::Center,
           wd - 8);
  });
  hud::AddButton(bn);
  if (sys) hud::SendOnTap(bn, sys->gameObject(), "ToggleAddLevelupCount");
  eng::GameObject* x10 = hud::Node(w, "X10Indicator", bn, {0, 0, 0}, {110, 40});
  hud::Paint(x10, [](eng::Canvas& c, float x, float y, float wd, float h, const eng::Image& img) {
    hud::X10Badge(c, x, y, wd, h, img.color.a);
  });
  x10->SetActive(false);
}

}  // namespace

void BuildUpgradePanel(eng::World& w, SystemMgr* sys) {
  eng::GameObject* panel = hud::Node(w, "UpgradePanel", nullptr, {0, -320, 0}, {712, 476});
  panel->keptPicture = true;
  hud::Paint(panel, PaintPanel);
  hud::IconNode(w, "UpgradeTitleIcon", panel, {-322, 214, 0}, 32, hud::ArrowUp);
  hud::Caption(w, "Label_UpgradeTitle", panel, {-186, 214, 0}, {250, 36}, 27, hud::kGoldText, 45,
               eng::TextAlign::Left);
  BuildLevelCountSwitch(w, panel, sys);
  eng::GameObject* grid = hud::Node(w, "UpgradeGrid", panel, {0, -24, 0}, {712, 424});
  if (sys) sys->_levelupBn.clear();
  for (int i = 0; i < static_cast<int>(kRows.size()); ++i) BuildRow(w, grid, sys, i);
}
