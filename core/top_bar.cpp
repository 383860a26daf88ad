// The strip along the top of the main screen: player level, gold, rubies and the sound switch.
#include "core/hud_panels.h"
#include "core/income_readout.h"
#include "platform/brush.h"
#include "platform/game_object.h"
#include "platform/widgets/bn_send_message_find_with_str.h"
#include "platform/widgets/button.h"
#include "platform/widgets/label.h"
#include "ui/hud_art.h"
#include "ui/hud_parts.h"

namespace {

void PaintBar(eng::Canvas& c, float x, float y, float w, float h, const eng::Image&) {
  eng::FillVerticalGradient(c, x, y, w, h, hud::C(0x5a3a20), hud::C(0x3a2616), 12);
  c.FillRect(x, y + h * 0.5f, w, 1, hud::C(hud::kWoodDark, 0.8f));
  c.FillRect(x, y + h - 6, w, 3, hud::C(hud::kTrim));
  c.FillRect(x, y + h - 3, w, 3, hud::C(hud::kInk));
}

void PaintPill(eng::Canvas& c, float x, float y, float w, float h, const eng::Image&) {
  hud::Inset(c, x, y, w, h, h / 2);
}

// The pills are tall enough for a long figure on two lines.
constexpr float kPillH = 72;
// A figure stays on one line while it reads at this size; longer, it comes on two lines.
constexpr float kOneLineDownTo = 16;

// A dark pill holding an icon at its left and a value label beside it.
eng::GameObject* ValuePill(eng::World& w, const char* name, eng::GameObject* bar, float x, float width,
                           hud::IconFn icon, float iconSize, const char* labelName, float font, uint32_t colour) {
  eng::GameObject* pill = hud::Node(w, name, bar, {x, 0, 0}, {width, kPillH});
  hud::Paint(pill, PaintPill);
  const float left = -width / 2;
  hud::IconNode(w, std::string(name) + "Icon", pill, {left + 30, 0, 0}, iconSize, icon);
  const float textLeft = left + 52, textRight = width / 2 - 10;
  eng::GameObject* label = hud::TextNode(w, labelName, pill, {(textLeft + textRight) / 2, 1, 0},
                                         {textRight - textLeft, kPillH - 16}, font, colour);
  label->GetComponent<eng::Label>()->oneLineDownTo = kOneLineDownTo;
  return pill;
}

// The speaker button: its own face shows the sound off; the check mark child covers it with
// the sound-on face, and the sound switch shows or hides that child.
void SoundToggle(eng::World& w, eng::GameObject* bar) {
  eng::GameObject* bn = hud::Node(w, "Bn_SoundToggle", bar, {328, 0, 0}, {56, 60});
  auto face = [](bool on) {
    return [on](eng::Canvas& c, float x, float y, float wd, float h, const eng::Image& img) {
      const bool down = hud::Pressed(img);
      hud::BevelButton(c, x, y, wd, h, 14, hud::C(on ? 0x6a4a2a : 0x4a3422), down);
      hud::Speaker(c, x + wd / 2 - 2, y + h / 2 - 2 + (down ? 3 : 0), wd * 0.3f, on);
    };
  };
  hud::Paint(bn, face(false));
  hud::AddButton(bn);
  auto* send = bn->AddComponent<eng::BN_SendMessageFindWithStr>();
  send->_sendMessageTargetName = "SoundMgr";
  send->_message = "VolumeChange";
  eng::GameObject* mark = hud::Node(w, "CheckMarkSound", bn, {0, 0, 0}, {60, 60});
  hud::Paint(mark, face(true));
}

// The purse's amount and its coin move up in their pill to make room under them for the
// gold a second, which runs the pill's whole width.
void GoldPerSecondLine(eng::World& w, eng::GameObject* pill) {
  eng::GameObject* amount = pill->FindChild("Label_MyGold");
  eng::GameObject* coin = pill->FindChild("GoldPillIcon");
  if (!amount) return;
  amount->localPosition.y = 11;
  amount->size.y = 44;
  eng::Label* figure = amount->GetComponent<eng::Label>();
  figure->fontSize = 28;
  figure->oneLineDownTo = 20;  // the main figure: two lines rather than small
  if (coin) coin->localPosition.y = 11;
  eng::GameObject* line =
      hud::TextNode(w, "Label_GoldPerSecond", pill, {0, -23, 0}, {pill->size.x - 28, 22}, 17, hud::kTan);
  line->AddComponent<IncomeReadout>();
}

}  // namespace

void BuildTopBar(eng::World& w) {
  eng::GameObject* bar = hud::Node(w, "TopBar", nullptr, {0, 590, 0}, {720, 100});
  hud::Paint(bar, PaintBar);
  // Widths for the full digits of a late game: a level of eight digits, a purse of 23 and
  // rubies of eight on one line at a readable size.
  // The level and the rubies change seldom, each one picture; the purse counts up all along.
  ValuePill(w, "LevelPill", bar, -272, 168, hud::Medal, 38, "Label_MyLevel", 26, hud::kCream)->keptPicture = true;
  eng::GameObject* gold = ValuePill(w, "GoldPill", bar, -23, 318, hud::Coin, 40, "Label_MyGold", 30, hud::kGoldText);
  GoldPerSecondLine(w, gold);
  ValuePill(w, "RubyPill", bar, 218, 152, hud::Ruby, 40, "Label_MyRuby", 28, hud::kRubyText)->keptPicture = true;
  SoundToggle(w, bar);
}
