#include "holdings/welcome_back_panel.h"

#include "core/number_text.h"
#include "core/stat_gain.h"
#include "core/texts.h"
#include "holdings/away_time_text.h"
#include "localization/language_mgr.h"
#include "platform/game_object.h"
#include "platform/scene_objects.h"
#include "platform/widgets/button.h"
#include "platform/widgets/image.h"
#include "platform/widgets/label.h"
#include "ui/hud_art.h"
#include "ui/hud_parts.h"
#include "ui/panel_stack.h"
#include "ui/price_button.h"
#include "ui/veil.h"

namespace {

constexpr const char* kPanelName = "Panel_WelcomeBack";
// The captions of the three lines and the button, shared with the away popup and the
// conquest panel: "Time away", "Gold while away", "Conquest", "pt", "h", "min", "OK".
constexpr int kTimeAwayId = 94, kGoldAwayId = 98, kConquestId = 49, kPointsId = 71;
constexpr int kHoursId = 95, kMinutesId = 96, kOkId = 125;

constexpr float kCardW = 600, kCardH = 420;
constexpr float kRowW = 520, kRowH = 60, kFirstRowY = 70, kRowStep = 72;

void PaintCard(eng::Canvas& c, float x, float y, float w, float h, const eng::Image&) {
  c.FillRoundRect(x + 6, y + 10, w, h, 20, eng::Color{0, 0, 0, 90});
  hud::WoodPanel(c, x, y, w, h, 20);
  hud::Coin(c, x + 54, y + 52, 24);
  hud::Coin(c, x + w - 54, y + 52, 24);
}

void PaintRow(eng::Canvas& c, float x, float y, float w, float h, const eng::Image&) {
  hud::Inset(c, x, y, w, h, 14);
}

// One line of the report: its caption at the left, its figure at the right.
eng::Label* ReportRow(eng::World& w, eng::GameObject* card, const char* name, int row, int captionId,
                      uint32_t colour) {
  const float y = kFirstRowY - kRowStep * static_cast<float>(row);
  eng::GameObject* box = hud::Node(w, std::string("Row_") + name, card, {0, y, 0}, {kRowW, kRowH});
  hud::Paint(box, PaintRow);
  hud::Caption(w, std::string("Label_") + name + "Caption", box, {-kRowW / 4 + 6, 0, 0}, {kRowW / 2 - 24, 40}, 22,
               hud::kTan, captionId, eng::TextAlign::Left);
  return hud::TextNode(w, std::string("Label_") + name, box, {kRowW / 4 - 6, 0, 0}, {kRowW / 2 - 24, 40}, 26, colour,
                       eng::TextAlign::Right)
      ->GetComponent<eng::Label>();
}

}  // namespace

void WelcomeBackPanel::Report(float minutesAway, int64_t goldPaid, int64_t conquestGain) {
  eng::SetText(_labelTimeAway, AwayTimeText(minutesAway, Text(kHoursId), Text(kMinutesId)));
  eng::SetFigureText(_labelGoldPaid, goldPaid > 0 ? "+" + GroupedText(goldPaid) : "0");
  eng::SetText(_labelConquestGain,
               (conquestGain > 0 ? "+" + GroupedText(conquestGain) : std::string("0")) + " " + Text(kPointsId));
  ui::PanelStack& panels = ui::PanelStack::Of(gameObject());
  if (panels.IsOpen(gameObject())) return;
  // Over a panel left open, the report closes back to it (and with it).
  eng::GameObject* under = panels.Top();
  panels.Register(gameObject(), _okButton.get(), ui::Cover::Screen, GameState::WelcomeBack, under);
  panels.Open(gameObject());
}

void WelcomeBackPanel::Close() { ui::PanelStack::Of(gameObject()).Close(gameObject()); }

WelcomeBackPanel* WelcomeBackPanel::Find() {
  eng::GameObject* panel = eng::FindObject(kPanelName);
  return panel ? panel->GetComponent<WelcomeBackPanel>() : nullptr;
}

WelcomeBackPanel* WelcomeBackPanel::Build(eng::World& w) {
  eng::GameObject* veil = ui::BuildVeil(w, kPanelName);
  auto* panel = veil->AddComponent<WelcomeBackPanel>();
  // A tap anywhere closes the report: the veil is its button.
  eng::CompRef<WelcomeBackPanel> self = panel;
  auto close = [self] {
    if (WelcomeBackPanel* p = self.get()) p->Close();
  };
  hud::AddButton(veil)->onClick.push_back(close);

  eng::GameObject* card = hud::Node(w, "Card", veil, {0, 40, 0}, {kCardW, kCardH});
  hud::Paint(card, PaintCard);
  panel->_card = card;
  hud::Caption(w, "Label_WelcomeBackTitle", card, {0, kCardH / 2 - 52, 0}, {kCardW - 150, 48}, 34, hud::kGoldText,
               kTitleId);
  panel->_labelTimeAway = ReportRow(w, card, "TimeAway", 0, kTimeAwayId, hud::kCream);
  panel->_labelGoldPaid = ReportRow(w, card, "GoldPaid", 1, kGoldAwayId, hud::kGoldText);
  panel->_labelConquestGain = ReportRow(w, card, "ConquestGain", 2, kConquestId, hud::kCream);

  ui::PriceButtonParts ok = ui::BuildCaptionButton(w, "Bn_CloseWelcomeBack", card, {0, -kCardH / 2 + 56, 0},
                                                   {200, 64}, "", 0x4cae3a);
  // Filled from the language table when the card first opens, not while the scene is built
  // (a scene may load its table with it).
  ok.caption->gameObject()->AddComponent<LanguageMgr>("TRANS_" + std::to_string(kOkId));
  ok.button->GetComponent<eng::Button>()->onClick.push_back(close);
  panel->_okButton = ok.button;
  ui::PanelStack::Of(w).Register(veil, ok.button, ui::Cover::Screen, GameState::WelcomeBack);
  return panel;
}
