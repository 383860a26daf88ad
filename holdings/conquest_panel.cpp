/*
 * Builds two pieces of the conquest panel as object trees: a country row whose ConquestState is
 * wired to the labels and images made here, and a help card with its button. Both come out
 * switched off, and the row serves as the pattern for the country rows. Taps travel as named
 * messages, OnClick to the row and ShowHelp to the manager, so the names must match the receivers'
 * message tables.
 */
#include "holdings/conquest_panel.h"

#include <string>

#include "core/number_text.h"
#include "holdings/conquest_state.h"
#include "holdings/holding_row_art.h"
#include "platform/game_object.h"
#include "platform/widgets/image.h"
#include "platform/widgets/label.h"
#include "ui/hud_art.h"
#include "ui/hud_parts.h"

namespace holdings {
namespace {

constexpr float kRowW = 704, kRowH = 96;
constexpr int kScoreTextId = 70, kConquestTextId = 49, kLevelUpTextId = 62, kHelpTextId = 68;
constexpr float kFigureSize = 50, kFigureStep = 27, kFirstFigureX = 8;

eng::Label* LeftText(eng::World& w, const char* name, eng::GameObject* row, eng::Vec3 pos, float width,
                     float font, uint32_t colour) {
  // The box is 8 higher than the font, so a 24 font gets a height of 32.
  return hud::TextNode(w, name, row, pos, {width, font + 8}, font, colour, eng::TextAlign::Left)
      ->GetComponent<eng::Label>();
}

// The ruby price of a locked country, shown over its button.
eng::GameObject* RubyMark(eng::World& w, eng::GameObject* button, int rubies) {
  eng::GameObject* mark = hud::Node(w, "RubyMark", button, {0, 0, 0}, {120, 44});
  hud::Paint(hud::Node(w, "Ruby", mark, {-24, 0, 0}, {36, 36}), hud::IconPainter(hud::Ruby, 0.95f));  // a pixel inside its box
  hud::TextNode(w, "Label_RubyPrice", mark, {18, -1, 0}, {56, 36}, 28, 0xffffff, eng::TextAlign::Left,
                PlainText(rubies));
  return mark;
}

}  // namespace

eng::GameObject* BuildConquestSlot(eng::World& w, eng::GameObject* list) {
  eng::GameObject* row = hud::Node(w, "ConquestSlot", list, {}, {kRowW, kRowH});
  auto* bg = hud::Paint(row, RowBgPainter());
  hud::Paint(hud::Node(w, "Thumb", row, {-305, 0, 0}, {76, 76}), RowThumbPainter(Picture::Country));
  auto* s = row->AddComponent<ConquestState>();
  s->_slotBg = bg;
  s->_labelConquestName = LeftText(w, "Label_Name", row, {-131, 27, 0}, 250, 24, hud::kCream);
  s->_labelConquestInfo = LeftText(w, "Label_Info", row, {-131, 0, 0}, 250, 17, hud::kTan);
  hud::Caption(w, "Label_ScoreCaption", row, {-222, -28, 0}, {68, 24}, 16, hud::kTan, kScoreTextId,
               eng::TextAlign::Left);
  // Room up to the first hero for a score of 17 digits at a readable size.
  s->_labelConquestContryCountA = LeftText(w, "Label_Count", row, {-96, -28, 0}, 184, 20, hud::kGoldText);

  for (int i = 0; i < ConquestState::kHeroFigures; ++i) {
    // Centres fall at 8, 35, 62, 89 and 116. The boxes are 50 wide, so neighbours overlap by 23
    // and later figures stand in front.
    const float x = kFirstFigureX + kFigureStep * static_cast<float>(i);
    eng::GameObject* hero = hud::Node(w, "Hero" + std::to_string(i), row, {x, -4, 0}, {kFigureSize, kFigureSize});
    hud::Paint(hero, HeroFigurePainter(i));
    // StateReset switches figures on by level, the first at level 1 and the fifth at level 5.
    hero->SetActive(false);
    s->_conquestHero[i] = hero;
  }

  // The row's tap arrives as "OnClick" from the button's BN_SendMessage; the row carries
  // no button of its own, so the state's OnClick runs once per tap.
  eng::GameObject* bn = hud::Node(w, "Bn_Conquest", row, {244, 0, 0}, {210, 72});
  hud::Paint(bn, BuyButtonPainter(kConquestTextId, kLevelUpTextId));
  hud::AddButton(bn);
  hud::SendOnTap(bn, row, "OnClick");
  s->_labelLvupGoldLabel = hud::TextNode(w, "Label_Price", bn, {10, -13, 0}, {184, 24}, 16, hud::kGoldText)
                               ->GetComponent<eng::Label>();
  // The watcher is given the price label, so the label has to be made first.
  WatchAffordability(bn, s->_labelLvupGoldLabel.get());
  // The price shown is read from the same field that OnClick charges, here its default of 30, so
  // the two agree.
  eng::GameObject* mark = RubyMark(w, bn, s->_buySlotRuby);
  mark->SetActive(false);
  s->_rubyIcon = mark;

  row->SetActive(false);
  return row;
}

eng::GameObject* BuildConquestHelp(eng::World& w, eng::GameObject* panel, eng::GameObject* header,
                                   eng::GameObject* mgr) {
  // Counted from the header's middle: a header 300 wide gives x = -124, which leaves 7 between its
  // left edge and the button.
  eng::GameObject* bn = hud::Node(w, "Bn_ConquestHelp", header, {-header->size.x / 2 + 26, 1, 0}, {38, 38});
  hud::Paint(bn, HelpButtonPainter());
  hud::AddButton(bn);
  hud::SendOnTap(bn, mgr, "ShowHelp");

  eng::GameObject* help = hud::Node(w, "Panel_ConquestHelp", panel, {0, 60, 0}, {600, 260});
  hud::Paint(help, HelpCardPainter());
  auto* text = hud::Caption(w, "Label_Help", help, {0, 42, 0}, {540, 110}, 24, 0x3a2418, kHelpTextId)
                   ->GetComponent<eng::Label>();
  text->shadow = false;
  // ShowHelp finds the card through the manager's _helpGroup, so the button brings up this card
  // only if that reference points to the object returned here.
  help->SetActive(false);
  return help;
}

}  // namespace holdings
