/*
 * Builds the painters that draw the holdings rows, buttons, field icons and help card. Row
 * painters keep no slot data: at each drawing RowOf goes from the image to its row, InfoOf reads
 * the row's HoldingSlot or ConquestState, and the result picks colours, padlock and caption.
 * Affordability takes another path: WatchAffordability puts CanBuyRow into an AffordState on the
 * button, and the painters read the flag kept there. This works while the button is a direct child
 * of the row.
 */
#include "holdings/holding_row_art.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "core/afford_state.h"
#include "core/system_mgr.h"
#include "core/texts.h"
#include "holdings/conquest_state.h"
#include "holdings/holding_art.h"
#include "holdings/holding_slot.h"
#include "platform/brush.h"
#include "platform/clock.h"
#include "platform/game_object.h"
#include "platform/widgets/button.h"
#include "platform/widgets/label.h"
#include "ui/hud_art.h"
#include "ui/panel_stack.h"

namespace holdings {
namespace {

using eng::Color;
using hud::C;

// Open means level 0 and free to buy; Owned starts at level 1, whatever the slot's onEnable says.
enum class Look { Locked, Open, Owned };

// A snapshot made anew at each drawing. The defaults stand when there is no row: open, picture 0,
// not affordable, not greyed.
struct RowInfo {
  Look look = Look::Open;
  int num = 0;
  bool affordable = false;  // the tap would buy something now
  bool rubyUnlock = false;  // a locked country, opened with rubies
  float grey = 1;           // the row image's colour: below 1 the row is greyed out
};

// Whether the tap on the row's button would buy something now; judged by the button's
// AffordState when the purse or a price changes.
bool CanBuyRow(const SystemMgr& sys, const AffordState& self) {
  // The AffordState sits on the button, so the row is one step up; a button without a parent buys
  // nothing.
  const eng::GameObject* row = self.gameObject() ? self.gameObject()->parent() : nullptr;
  if (!row) return false;
  if (auto* s = row->GetComponent<HoldingSlot>())
    return s->onEnable && s->SlotLevel() < s->_stateMaxLevel && s->SlotPrice() > 0 &&
           sys.CanGoldSpend(s->SlotPrice());
  // A negative conquest level means the country is still locked and is paid for in rubies; from 0
  // up the price is in gold. At level -1, 30 rubies against a price of 30 is enough.
  if (auto* q = row->GetComponent<ConquestState>()) {
    const int32_t lv = q->_conquestLv;
    return lv < 0 ? sys._myRuby >= q->_buySlotRuby
                  : lv < q->_stateMaxLevel && sys.CanGoldSpend(q->_conquestLvUpGold);
  }
  return false;
}

// Reads the stored flag of the first direct child that has one, so drawing a row does not judge
// the purse again. A row with no such child counts as not affordable.
bool RowAffordable(const eng::GameObject* row) {
  for (const auto& child : row->children())
    if (const AffordState* s = AffordStateOf(child.get())) return s->_affordable;
  return false;
}

RowInfo InfoOf(const eng::GameObject* row) {
  RowInfo info;
  if (!row) return info;
  // Only the red channel is read, so the row image must be tinted with equal channels, as
  // ShowLocked does with 0.5.
  if (auto* bg = row->GetComponent<eng::Image>()) info.grey = bg->color.r;
  if (auto* s = row->GetComponent<HoldingSlot>()) {
    info.num = s->SlotNum();
    // The level is tested before onEnable: a slot that already pays is drawn as owned even if it
    // is switched off.
    info.look = s->SlotLevel() >= 1 ? Look::Owned : (s->onEnable ? Look::Open : Look::Locked);
  } else if (auto* q = row->GetComponent<ConquestState>()) {
    info.num = q->_conquestNum;
    const int32_t lv = q->_conquestLv;
    // For example -1 is locked, 0 open and 1 owned.
    info.look = lv < 0 ? Look::Locked : (lv == 0 ? Look::Open : Look::Owned);
    info.rubyUnlock = lv < 0;
  }
  info.affordable = RowAffordable(row);
  return info;
}

// The background image sits on the row itself (onRow true); the thumb and the button are its
// children, so they go up one step.
const eng::GameObject* RowOf(const eng::Image& img, bool onRow) {
  const eng::GameObject* o = img.gameObject();
  return onRow || !o ? o : o->parent();
}

// Greyed colours keep a little of their hue so a locked row still reads as wood.
Color Greyed(Color c, float grey) {
  if (grey >= 0.999f) return c;
  // The weights add up to 100, so the result stays within a byte: 0xa8803a is (168, 128, 58) and
  // gives 13230 / 100 = 132.
  const auto l = static_cast<uint8_t>((c.r * 30 + c.g * 59 + c.b * 11) / 100);
  // Brightness falls along with grey but not to black: a grey of 0.5 gives a shade factor of
  // 0.775.
  return eng::Shade(eng::Mix(c, Color{l, l, l, c.a}, 0.75f), 0.55f + 0.45f * grey);
}

void DrawPicture(eng::Canvas& c, Picture p, int n, float cx, float cy, float size) {
  switch (p) {
    case Picture::Building: DrawBuildingIcon(c, n, cx, cy, size); break;
    case Picture::Kingdom: DrawKingdomIcon(c, n, cx, cy, size); break;
    case Picture::Country: DrawCountryIcon(c, n, cx, cy, size); break;
  }
}

// The shapes are given in units of r around (cx, cy), so one drawing serves both the thumb and the
// small button lock.
void Padlock(eng::Canvas& c, float cx, float cy, float r) {
  const eng::Brush b = eng::Brush(c, cx, cy, r).WithOutline(C(hud::kInk), 0.12f);
  std::array<eng::Point, 11> shackle;
  // The angle runs from pi to two pi, where the sine is negative; y grows downwards, so this is
  // the upper half of the ring. Its top, at i = 5, is (0, -0.6).
  for (int i = 0; i <= 10; ++i) {
    const float a = 3.14159265f + 3.14159265f * static_cast<float>(i) / 10.0f;
    shackle[i] = {std::cos(a) * 0.45f, -0.05f + std::sin(a) * 0.55f};
  }
  b.Strip(shackle, {0.13f}, C(0xc8ccd4));
  // Painted after the shackle, so the body, starting at -0.1, covers the shackle's feet at -0.05.
  b.RoundRect(-0.7f, -0.1f, 1.4f, 1.0f, 0.18f, C(0xe8b83a));
  b.Flat().RoundRect(-0.58f, -0.02f, 1.16f, 0.22f, 0.1f, C(0xffe08a));
  b.Flat().Circle(0, 0.38f, 0.14f, C(hud::kInk));
  b.Flat().Rect(-0.05f, 0.4f, 0.1f, 0.28f, C(hud::kInk));
}

// The shadow goes first to lie under the text; both calls take the same maxW so that the two
// copies are fitted alike.
void Shadowed(eng::Canvas& c, const std::string& text, float x, float y, float size, Color col, float maxW) {
  c.Text(text, x + 1.5f, y + 1.5f, size, Color{0, 0, 0, 170}, eng::TextAlign::Center, maxW);
  c.Text(text, x, y, size, col, eng::TextAlign::Center, maxW);
}

}  // namespace

eng::Image::Painter RowBgPainter() {
  return [](eng::Canvas& c, float x, float y, float w, float h, const eng::Image& img) {
    const RowInfo info = InfoOf(RowOf(img, true));
    // These starting colours are those of an open row; the other two looks replace them.
    Color trim = C(0xa8803a), top = C(0x5a3a20), bottom = C(0x432a17);
    if (info.look == Look::Owned) trim = C(hud::kTrim), top = C(0x6e4826), bottom = C(0x4e321c);
    if (info.look == Look::Locked) trim = C(0x6a625a), top = C(0x4a4440), bottom = C(0x3a3632);
    trim = Greyed(trim, info.grey), top = Greyed(top, info.grey), bottom = Greyed(bottom, info.grey);
    const float r = 12;
    // Layers from the outside in, each covering the middle of the one before. The radii 14, 12 and
    // 10 follow the 2-pixel steps, which keeps the rims even round the corners.
    c.FillRoundRect(x - 2, y - 2, w + 4, h + 4, r + 2, C(hud::kInk));
    c.FillRoundRect(x, y, w, h, r, trim);
    c.FillRoundRect(x + 2, y + 2, w - 4, h - 4, r - 2, bottom);
    c.FillRoundRect(x + 2, y + 2, w - 4, (h - 4) * 0.5f, r - 2, top);
    c.FillRect(x + 12, y + 4, w - 24, 1, C(0xffffff, 0.12f));
    if (info.look == Look::Owned) {
      // A gold ribbon down the left edge marks what already pays.
      c.FillRoundRect(x + 3, y + 6, 5, h - 12, 2, C(0xffd24a));
    } else if (info.look == Look::Open && info.affordable) {
      // Green marks an open slot the purse can pay for now. An owned row keeps its gold ribbon
      // even when its next level is affordable.
      c.FillRoundRect(x + 3, y + 6, 5, h - 12, 2, C(0x7ad860));
    }
  };
}

eng::Image::Painter RowThumbPainter(Picture picture) {
  return [picture](eng::Canvas& c, float x, float y, float w, float h, const eng::Image& img) {
    // The slot number comes from the row at drawing time, so the painter captures just the kind of
    // picture.
    const RowInfo info = InfoOf(RowOf(img, false));
    const Color frame = info.look == Look::Owned ? C(hud::kTrim) : Greyed(C(0x9a7026), info.grey);
    c.FillRoundRect(x - 2, y - 2, w + 4, h + 4, 11, frame);
    c.FillRoundRect(x, y, w, h, 9, Greyed(C(0x2a1a0e), info.grey));
    c.FillRoundRect(x + 2, y + 2, w - 4, h * 0.45f, 8, C(0xffffff, 0.06f));
    DrawPicture(c, picture, info.num, x + w / 2, y + h / 2, std::min(w, h) * 0.9f);
    if (info.look == Look::Locked) {
      // The veil lies over the picture and under the padlock. It is thinner for a country that
      // rubies can open, leaving more of its picture visible.
      c.FillRoundRect(x, y, w, h, 9, Color{20, 16, 14, static_cast<uint8_t>(info.rubyUnlock ? 110 : 150)});
      Padlock(c, x + w / 2, y + h / 2 + 2, std::min(w, h) * 0.24f);
    }
  };
}

eng::Image::Painter BuyButtonPainter(int openCaptionId, int ownedCaptionId) {
  // Looked up at the first drawing: the language table is loaded after the scene is built.
  std::string openCaption, ownedCaption;
  return [=](eng::Canvas& c, float x, float y, float w, float h, const eng::Image& img) mutable {
    // Both captions are fetched together and kept in this closure, which is why it is mutable. An
    // empty first caption makes the next drawing look again.
    if (openCaption.empty()) openCaption = Text(openCaptionId), ownedCaption = Text(ownedCaptionId);
    const RowInfo info = InfoOf(RowOf(img, false));
    const auto* button = img.gameObject()->GetComponent<eng::Button>();
    const bool usable = button && button->interactable;
    const bool pressed = hud::Pressed(img);
    // Dull is a button that works but costs more than the purse holds; a button that cannot be
    // used gets the grey face and a padlock instead.
    const bool dull = usable && !info.affordable;
    if (dull) {
      hud::DullButton(c, x, y, w, h, 12, pressed);
    } else {
      Color face = C(0x6e6862);
      // Tested before the look, because a locked country would otherwise fall through to the green
      // of an open slot.
      if (usable && info.rubyUnlock) face = C(0xd8405a);
      else if (usable && info.look == Look::Owned) face = C(0xe89a22);
      else if (usable) face = C(0x4cae3a);
      hud::BevelButton(c, x, y, w, h, 12, face, pressed);
    }
    // Caption and coin sink with the pressed face, by 2 pixels on the dull button and 3 on the
    // bevelled one.
    const float dy = pressed ? (dull ? 2 : 3) : 0;
    // The middle of the price line. On a button 58 high it is 39 from the top, 10 below the
    // centre, where BuildRow puts Label_Price; move both together.
    const float line = y + h - 19 + dy;
    if (!usable) {
      Padlock(c, x + 19, line - 1, 9);
    } else if (!info.rubyUnlock) {
      // A ruby unlock gets neither caption nor coin here.
      const std::string& caption = info.look == Look::Owned ? ownedCaption : openCaption;
      Shadowed(c, caption, x + w / 2, y + 13 + dy, 16, dull ? C(hud::kTan, 0.75f) : C(0xffffff), w - 16);
      hud::Coin(c, x + 19, line, 8, dull ? 0.55f : 1.0f);
    }
  };
}

void WatchAffordability(eng::GameObject* button, eng::Label* price) {
  auto* s = button->AddComponent<AffordState>();
  // The judge climbs from the button to its parent and RowAffordable looks among the row's direct
  // children, so pass a direct child of the row.
  s->_judge = CanBuyRow;
  s->_priceLabel = price;
}

eng::Image::Painter HeroFigurePainter(int variant) {
  return [variant](eng::Canvas& c, float x, float y, float w, float h, const eng::Image&) {
    // The march holds each of kStridePoses poses a stride for a few frames: the conquest
    // panel is then one of a few pictures, each kept whole by the canvas, and not a new one
    // every frame painted from all its shapes. The pose comes from its number alone, so a
    // pose is the same picture every time it comes round, however long the game has run.
    constexpr int kStridePoses = 8;
    // At 1.6 strides of 8 poses this number grows by 12.8 a second; at 10 seconds it is 128, which
    // is pose 0 again.
    const auto pose = static_cast<long long>(std::floor(eng::GameTime() * kHeroStridesPerSecond * kStridePoses));
    // The remainder is taken on the integer, before the float, so a long run loses no precision.
    // Pose 1 is 1 / 12.8, about 0.078 seconds; each variant is shifted by a further 0.23 so that
    // the heroes do not step together.
    const float t = static_cast<float>(pose % kStridePoses) / (kStridePoses * kHeroStridesPerSecond) +
                    0.23f * static_cast<float>(variant);
    DrawHeroFigure(c, variant, x + w / 2, y + h / 2, std::min(w, h), t);
  };
}

// Unlike in the rows, the number is fixed when the painter is made.
eng::Image::Painter FieldIconPainter(Picture picture, int n) {
  return [picture, n](eng::Canvas& c, float x, float y, float w, float h, const eng::Image& img) {
    // Alpha works as a switch here: at zero the ground shadow must vanish along with the icon.
    if (img.color.a <= 0) return;
    c.FillEllipse(x + w / 2, y + h * 0.86f, w * 0.42f, h * 0.12f, Color{20, 12, 6, 80});
    DrawPicture(c, picture, n, x + w / 2, y + h / 2, std::min(w, h));
  };
}

eng::Image::Painter CountPlatePainter() {
  return [](eng::Canvas& c, float x, float y, float w, float full, const eng::Image& img) {
    // A line's height, or two, centred in the box.
    const eng::Label* l = img.gameObject()->GetComponent<eng::Label>();
    // Lays the text out with the label's own settings to learn whether it breaks in two. Without a
    // label the plate is one line high.
    const bool two = l && eng::LayOutFigure(c, l->text, l->fontSize, w, full, l->oneLineDownTo).secondLine !=
                              std::string::npos;
    // For a box 40 high, one line gives a plate of 20 moved down by 10.
    const float h = two ? full : full / 2;
    y += (full - h) / 2;
    c.FillRoundRect(x - 1, y - 1, w + 2, h + 2, h / 2 + 1, C(hud::kInk, 0.85f));
    c.FillRoundRect(x, y, w, h, h / 2, C(0x2a1a0e, 0.85f));
    c.FillRoundRect(x + 1, y + 1, w - 2, 1, 1, C(hud::kTrim, 0.6f));
  };
}

eng::Image::Painter HelpButtonPainter() {
  return [](eng::Canvas& c, float x, float y, float w, float h, const eng::Image& img) {
    const bool pressed = hud::Pressed(img);
    hud::BevelButton(c, x, y, w, h, std::min(w, h) / 2, C(0x3a78c8), pressed);
    // The mark sits 3 pixels above the centre on the raised face and drops to the centre when
    // pressed.
    Shadowed(c, "?", x + w / 2, y + h / 2 - (pressed ? 0 : 3), h * 0.6f, C(0xffffff), w);
  };
}

eng::Image::Painter HelpCardPainter() {
  return [](eng::Canvas& c, float x, float y, float w, float h, const eng::Image&) {
    c.FillRoundRect(x + 6, y + 10, w, h, 18, Color{0, 0, 0, 90});
    hud::WoodPanel(c, x, y, w, h, 18);
    c.FillRoundRect(x + 14, y + 14, w - 28, h - 28, 12, C(0xf3e2bc));
    c.FillRoundRect(x + 14, y + 14, w - 28, 6, 3, C(0xffffff, 0.35f));
    // Index 2 is the middle of the five icons, so their centres run from -140 to 140 around the
    // card's middle. Another count needs another middle.
    for (int i = 0; i < kCountryArtCount; ++i)
      DrawCountryIcon(c, i, x + w / 2 + (static_cast<float>(i) - 2) * 70, y + h - 58, 52);
  };
}

// The face of the tab bar's own buttons: raised and lit while its panel is on screen.
eng::Image::Painter TabButtonPainter(Picture picture, eng::ObjRef panel) {
  return [picture, panel](eng::Canvas& c, float x, float y, float w, float h, const eng::Image& img) {
    // Asked of the panel stack at each drawing, so the tab holds no open flag that could fall out
    // of step with the panel.
    const bool on = ui::PanelStack::Of(panel.get()).IsOpen(panel.get());
    const bool down = hud::Pressed(img);
    hud::TabPlate(c, x, y, w, h, on, down);
    // Picture 0 of the kind serves as the tab's emblem.
    DrawPicture(c, picture, 0, x + w / 2, y + 22 + (down ? 3 : 0), 36);
  };
}

}  // namespace holdings
