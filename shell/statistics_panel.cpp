/*
 * Builds a hidden card of eight labelled figures and keeps them current while the card is showing.
 * BuildStatisticsPanel creates the rows, hands each value label to the view through values[], and
 * registers the panel with the panel stack, which the close button also goes through. After that
 * the view only reads the controller's _gameStats and writes text into the labels. The row index
 * ties the parts together: caption id, text, notation flag and label slot all follow the same i.
 */
#include "shell/statistics_panel.h"

#include <string>

#include "core/number_text.h"
#include "core/system_mgr.h"
#include "platform/clock.h"
#include "platform/game_object.h"
#include "platform/log.h"
#include "platform/scene_objects.h"
#include "platform/widgets/button.h"
#include "platform/widgets/occluder.h"
#include "shell/option_art.h"
#include "ui/hud_art.h"
#include "ui/hud_parts.h"
#include "ui/panel_stack.h"
#include "ui/veil.h"

namespace {

constexpr int kTitleId = 141, kFirstRowId = 142;  // play time ... away gold collected: 142 to 149
// Rows are 58 high and 66 apart, which leaves gaps of 8. The last row is centred at 196 - 7 * 66 =
// -266, so its lower edge at -295 stays within the card's half height of 350.
constexpr float kCardW = 640, kCardH = 700, kRowTop = 196, kRowStep = 66;

}  // namespace

void StatisticsView::OnEnable() {
  sinceRefresh_ = 0;
  Refresh();
}

void StatisticsView::Update() {
  sinceRefresh_ += eng::DeltaTime();
  // The count restarts at 0 and drops any excess, so a slow frame causes one refresh and not
  // several.
  if (sinceRefresh_ < 1) return;
  sinceRefresh_ = 0;
  Refresh();
}

void StatisticsView::Refresh() {
  const SystemMgr* sys = SystemMgr::_systemMgr;
  // Without a controller the labels keep the text they had.
  if (!sys) return;
  const GameStats& s = sys->_gameStats;
  // The order here must match the captions from kFirstRowId on and the gold rows 1, 2 and 7 marked
  // in BuildStatisticsPanel.
  const std::string texts[kRows] = {s.PlayTimeText(),
                                    s.goldEarned.GoldText(),
                                    s.rebirthGold.GoldText(),
                                    GroupedText(s.taps),
                                    GroupedText(s.highestLevel),
                                    GroupedText(s.rebirths),
                                    GroupedText(s.miniGameBest),
                                    s.awayGold.GoldText()};
  for (int i = 0; i < kRows; ++i) {
    // The purse's form writes nothing for none; a statistic reads 0.
    eng::SetText(values[i], texts[i].empty() ? "0" : texts[i]);
  }
}

namespace shell {

void BuildStatisticsPanel(eng::World& w) {
  eng::GameObject* option = eng::FindObject(w, "Panel_Option");
  eng::GameObject* panel = ui::BuildVeil(w, "Panel_Statistics");
  eng::GameObject* card = hud::Node(w, "StatisticsCard", panel, {0, -20, 0}, {kCardW, kCardH});
  card->keptPicture = true;  // the veil under it is a plain fill
  hud::Paint(card, [](eng::Canvas& c, float x, float y, float wd, float h, const eng::Image&) {
    hud::WoodPanel(c, x, y, wd, h, 16);
    c.FillRect(x + 10, y + 66, wd - 20, 2, hud::C(hud::kInk, 0.6f));
    c.FillRect(x + 10, y + 68, wd - 20, 1, hud::C(hud::kTrim, 0.5f));
  });
  card->AddComponent<eng::Occluder>(hud::kWoodPanelInset);  // over the options and the field
  hud::IconNode(w, "StatisticsTitleIcon", card, {-270, 314, 0}, 40, BarChart);
  hud::Caption(w, "Label_StatisticsTitle", card, {-90, 314, 0}, {300, 40}, 30, hud::kGoldText, kTitleId,
               eng::TextAlign::Left);
  eng::GameObject* close = hud::CloseButtonNode(w, "Bn_CloseStatisticsPanel", card, {270, 314, 0});
  // The handler outlives this function, so it keeps an object reference and resolves the panel at
  // the click.
  eng::ObjRef self = panel;
  hud::AddButton(close)->onClick.push_back([self] { ui::PanelStack::Of(self.get()).Close(self.get()); });

  auto* view = panel->AddComponent<StatisticsView>();
  for (int i = 0; i < StatisticsView::kRows; ++i) {
    const float y = kRowTop - kRowStep * static_cast<float>(i);
    eng::GameObject* row = hud::Node(w, "StatRow" + std::to_string(i), card, {0, y, 0}, {kCardW - 40, 58});
    hud::Paint(row, [](eng::Canvas& c, float x, float ry, float wd, float h, const eng::Image&) {
      hud::Inset(c, x, ry, wd, h, 12);
    });
    hud::Caption(w, "Label_StatName", row, {-136, 1, 0}, {300, 34}, 22, hud::kTan, kFirstRowId + i,
                 eng::TextAlign::Left);
    auto* value = hud::TextNode(w, "Label_StatValue", row, {148, 1, 0}, {262, 34}, 24, hud::kGoldText,
                                eng::TextAlign::Right)
                      ->GetComponent<eng::Label>();
    // The gold totals are figures, drawn in the player's notation.
    value->figure = i == 1 || i == 2 || i == 7;
    view->values[i] = value;
  }
  panel->SetActive(false);
  ui::PanelStack::Of(w).Register(panel, close, ui::Cover::Screen, GameState::Statistics, option);
}

}  // namespace shell
