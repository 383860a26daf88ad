// The shop: the two ruby buffs, the two gold packs and the free rubies. It slides up over the
// upgrade panel from below the screen; purchases close it through its close button.
#include <string>

#include "core/afford_state.h"
#include "core/curves.h"
#include "core/hud_panels.h"
#include "core/system_mgr.h"
#include "platform/game_object.h"
#include "platform/object_ref.h"
#include "platform/widgets/bn_send_message_find_with_str.h"
#include "platform/widgets/bn_tween.h"
#include "platform/widgets/button.h"
#include "platform/widgets/label.h"
#include "platform/widgets/occluder.h"
#include "platform/widgets/tween.h"
#include "ui/hud_art.h"
#include "ui/hud_parts.h"
#include "ui/panel_stack.h"

namespace {

constexpr eng::Vec3 kHidden{0, -1500, 0};
constexpr eng::Vec3 kShown{0, -310, 0};

void PaintPanel(eng::Canvas& c, float x, float y, float w, float h, const eng::Image&) {
  hud::WoodPanel(c, x, y, w, h, 16);
  c.FillRect(x + 10, y + 56, w - 20, 2, hud::C(hud::kInk, 0.6f));
  c.FillRect(x + 10, y + 58, w - 20, 1, hud::C(hud::kTrim, 0.5f));
}

// A card the rubies cannot pay for sinks into shade, as the upgrade rows do.
void PaintCard(eng::Canvas& c, float x, float y, float w, float h, const eng::Image& img) {
  hud::Plank(c, x, y, w, h, 14, hud::Pressed(img));
  if (!LooksAffordable(img.gameObject())) c.FillRoundRect(x, y, w, h, 14, hud::C(0x140c06, 0.4f));
}

// Green while the rubies suffice; flat and sunk, its price in dull red, while not (as the
// holdings' buy buttons).
void PaintBuyPill(eng::Canvas& c, float x, float y, float w, float h, const eng::Image& img) {
  if (LooksAffordable(img.gameObject()->parent()))
    hud::BevelButton(c, x, y, w, h, h / 2 - 2, hud::C(0x3aa04a), hud::Pressed(img));
  else
    hud::DullButton(c, x, y, w, h, h / 2 - 2, hud::Pressed(img));
}

bool CanBuyBuff(const SystemMgr& sys, const AffordState& self) {
  const bool earn = self._what == 0;
  const int32_t lv = earn ? sys._buffEarnGoldUpLv : sys._buffLvupGoldDownLv;
  if (lv > 5) return true;  // at its maximum a press does nothing: no price to miss
  const int32_t price =
      earn ? Curves::BuffEarnGoldUpLvupGoldCount(lv) : Curves::BuffLvupGoldDownLvupGoldCount(lv);
  return sys._myRuby >= price;
}

// _what holds the pack's price in rubies.
bool CanBuyPack(const SystemMgr& sys, const AffordState& self) { return sys._myRuby >= self._what; }

// A card button with its icon at the left and a green buy pill (ruby icon and price label)
// at the lower right. With a judge, the card shows whether the rubies pay for it.
eng::GameObject* Card(eng::World& w, const char* name, eng::GameObject* panel, eng::Vec3 pos, eng::Vec2 size,
                      hud::IconFn icon, float iconSize, const char* priceLabel, const std::string& price,
                      AffordState::Judge judge = nullptr, int what = 0) {
  eng::GameObject* card = hud::Node(w, name, panel, pos, size);
  hud::Paint(card, PaintCard);
  hud::AddButton(card);
  const float left = -size.x / 2;
  hud::IconNode(w, std::string(name) + "Icon", card, {left + 42, 4, 0}, iconSize, icon);
  eng::GameObject* pill = hud::Node(w, std::string(name) + "Pill", card, {size.x / 2 - 102, -size.y / 2 + 30, 0},
                                    {180, 42});
  hud::Paint(pill, PaintBuyPill);
  hud::IconNode(w, std::string(name) + "PillRuby", pill, {-62, 2, 0}, 28, hud::Ruby);
  eng::GameObject* label =
      hud::TextNode(w, priceLabel, pill, {14, 3, 0}, {116, 32}, 24, 0xffffff, eng::TextAlign::Center, price);
  if (judge) {
    auto* afford = card->AddComponent<AffordState>();
    afford->_judge = judge;
    afford->_what = what;
    afford->_priceLabel = label->GetComponent<eng::Label>();
    afford->_affordableColor = 0xffffff;
  }
  return card;
}

void SendToSystem(eng::GameObject* bn, SystemMgr* sys, const char* message) {
  if (sys) hud::SendOnTap(bn, sys->gameObject(), message);
}

void BuildBuffs(eng::World& w, eng::GameObject* panel, SystemMgr* sys) {
  hud::Caption(w, "Label_ShopBuffs", panel, {-180, 178, 0}, {320, 26}, 20, hud::kTan, 42, eng::TextAlign::Left);
  eng::GameObject* earn = Card(w, "Bn_BuffUpEarnGoldUp", panel, {-176, 104, 0}, {344, 116}, hud::CoinUp, 66,
                               "Label_BuyBuffEarnGoldUpGold", "", CanBuyBuff, 0);
  hud::TextNode(w, "Label_BuyBuffEarnGoldUpInfo", earn, {40, 26, 0}, {246, 30}, 20, hud::kCream);
  SendToSystem(earn, sys, "BuffUpEarnGoldUp");
  eng::GameObject* down = Card(w, "Bn_BuffUpLvupGoldDown", panel, {176, 104, 0}, {344, 116}, hud::PriceTagDown, 66,
                               "Label_BuyBuffLvupGoldDownGold", "", CanBuyBuff, 1);
  hud::TextNode(w, "Label_BuyBuffLvupGoldDownInfo", down, {40, 26, 0}, {246, 30}, 20, hud::kCream);
  SendToSystem(down, sys, "BuffUpLvupGoldDown");
}

void PackIconSmall(eng::Canvas& c, float cx, float cy, float r, float a) { hud::CoinPile(c, cx, cy, r, 3, a); }
void PackIconLarge(eng::Canvas& c, float cx, float cy, float r, float a) { hud::CoinPile(c, cx, cy, r, 6, a); }

void BuildGoldPacks(eng::World& w, eng::GameObject* panel, SystemMgr* sys) {
  hud::Caption(w, "Label_ShopGoldPacks", panel, {-180, 28, 0}, {320, 26}, 20, hud::kTan, 53, eng::TextAlign::Left);
  struct Pack {
    const char* button;
    const char* message;
    const char* gold;
    const char* rubies;
    hud::IconFn icon;
    float x;
  };
  for (const Pack& p : {Pack{"Bn_BuyGoldA", "BuyGoldA", "500,000", "5", PackIconSmall, -176},
                        Pack{"Bn_BuyGoldB", "BuyGoldB", "10,000,000", "20", PackIconLarge, 176}}) {
    eng::GameObject* card = Card(w, p.button, panel, {p.x, -44, 0}, {344, 108}, p.icon, 70,
                                 (std::string("Label_") + p.message + "Price").c_str(), p.rubies, CanBuyPack,
                                 std::stoi(p.rubies));
    hud::IconNode(w, std::string(p.button) + "Coin", card, {-54, 24, 0}, 28, hud::Coin);
    hud::TextNode(w, std::string("Label_") + p.message + "Gold", card, {56, 24, 0}, {190, 34}, 27, hud::kGoldText,
                  eng::TextAlign::Center, p.gold);
    SendToSystem(card, sys, p.message);
  }
}

void BuildFreeRubies(eng::World& w, eng::GameObject* panel) {
  eng::GameObject* card = Card(w, "Bn_CallGetFreeRuby", panel, {0, -166, 0}, {696, 96}, hud::PlayScreen, 56,
                               "Label_FreeRubyAmount", "+3");
  hud::Caption(w, "Label_FreeRubyCaption", card, {-48, 0, 0}, {380, 36}, 26, hud::kCream, 54, eng::TextAlign::Left);
  auto* send = card->AddComponent<eng::BN_SendMessageFindWithStr>();
  send->_sendMessageTargetName = "ShopMgr";
  send->_message = "CallGetFreeRuby";
}

eng::GameObject* BuildHeader(eng::World& w, eng::GameObject* panel) {
  hud::IconNode(w, "ShopTitleIcon", panel, {-318, 216, 0}, 40, hud::Chest);
  hud::Caption(w, "Label_ShopTitle", panel, {-150, 216, 0}, {300, 40}, 30, hud::kGoldText, 46, eng::TextAlign::Left);
  eng::GameObject* close = hud::CloseButtonNode(w, "Bn_ShopClose", panel, {314, 216, 0});
  auto* back = close->AddComponent<eng::BN_Tween>();
  back->target = panel;
  eng::CompRef<eng::BN_Tween> closer(back);
  // Purchases close the shop by clicking this button, so the closing lives in its handlers.
  hud::AddButton(close)->onClick.push_back([closer] {
    if (auto* t = closer.get()) t->BackTween();
  });
  return close;
}

}  // namespace

void BuildShopPanel(eng::World& w, SystemMgr* sys) {
  eng::GameObject* panel = hud::Node(w, "Panel_Shop", nullptr, kHidden, {712, 496});
  panel->keptPicture = true;
  auto* tween = panel->AddComponent<eng::Tween>();
  tween->from = kHidden;
  tween->to = kShown;
  tween->duration = 0.3f;
  hud::Paint(panel, PaintPanel);
  panel->AddComponent<eng::Occluder>(hud::kWoodPanelInset);  // the upgrades under it are hidden
  eng::GameObject* close = BuildHeader(w, panel);
  BuildBuffs(w, panel, sys);
  BuildGoldPacks(w, panel, sys);
  BuildFreeRubies(w, panel);
  ui::PanelStack::Of(w).Register(panel, close, ui::Cover::Box, GameState::Shop);
}
