/*
 * Builds the mailbox's objects, paints its icons and connects the parts. BuildPostPanel makes the
 * panel first, then the list with its template entry, then the manager that is given both, and
 * last the opener, which needs the panel to slide and the manager's field for the indicator.
 * Afterwards PostMgr copies the template for each post, and a tap on a claim button ends in
 * PostItem::OnClick.
 */
#include "persistence/post_panel.h"

#include "persistence/load_data_from_web.h"
#include "persistence/post_item.h"
#include "persistence/post_mgr.h"
#include "platform/brush.h"
#include "platform/game_object.h"
#include "platform/widgets/blocker.h"
#include "platform/widgets/bn_tween.h"
#include "platform/widgets/button.h"
#include "platform/widgets/label.h"
#include "platform/widgets/tween.h"
#include "platform/scene_objects.h"
#include "ui/hud_art.h"
#include "ui/hud_parts.h"
#include "ui/panel_frame.h"
#include "ui/panel_stack.h"
#include "ui/price_button.h"
#include "ui/scroll_list.h"

namespace {

constexpr int kMailboxText = 92, kNoMailText = 124;
// The panel is created at kHidden, the same point its tween starts from, 1510 units below kShown.
// Changing only one of the two uses would make the panel jump when it opens.
constexpr eng::Vec3 kHidden{0, -1500, 0}, kShown{0, 10, 0};
constexpr float kPanelW = 660, kRowW = 600, kRowH = 150;

eng::Brush IconBrush(eng::Canvas& c, float cx, float cy, float r, float a) {
  return eng::Brush(c, cx, cy, r).WithOutline(hud::C(hud::kInk, a), 0.09f);
}

// Body, flap and seal are drawn in this order because each lies over the one before: the flap's
// tip reaches 0.16 below the centre and the seal covers it. The parameters are those of
// hud::IconFn, so the same function serves as an entry's icon and on the opener.
void Letter(eng::Canvas& c, float cx, float cy, float r, float a) {
  const eng::Brush b = IconBrush(c, cx, cy, r, a);
  b.RoundRect(-0.9f, -0.6f, 1.8f, 1.2f, 0.12f, hud::C(0xfff4dc, a));
  b.Poly({{-0.86f, -0.52f}, {0.86f, -0.52f}, {0.0f, 0.16f}}, hud::C(0xe8d4b0, a));
  b.Flat().Circle(0.0f, 0.12f, 0.16f, hud::C(0xd83a2a, a));
}

// What each kind's icon shows: a notice, gold, rubies, an announcement.
constexpr hud::IconFn kIcons[4] = {Letter, hud::Coin, hud::Ruby, hud::Medal};

void PaintRow(eng::Canvas& c, float x, float y, float w, float h, const eng::Image&) {
  hud::Inset(c, x, y, w, h, 16);
}

// Writes the dot it builds to *indicator, which is the manager's _postIcon, so that CallPost and
// ConfirmPost can switch it.
eng::GameObject* BuildOpener(eng::World& w, eng::GameObject* panel, eng::ObjRef* indicator) {
  // In the row of the field's other openers, clear of the owned buildings' icons at the edge,
  // and like them on the field's overlay, which every panel draws above.
  eng::GameObject* bn = hud::Node(w, "Bn_OpenPostPanel", eng::FindObject(w, "FieldOverlay"), {-78, 52, 0}, {84, 84});
  bn->keptPicture = true;
  hud::Paint(bn, [](eng::Canvas& c, float x, float y, float wd, float ht, const eng::Image& img) {
    const bool pressed = hud::Pressed(img);
    hud::BevelButton(c, x, y, wd, ht, 20, hud::C(0x8a5a2b), pressed);
    // The letter moves down 3 units while the button is pressed, to follow the bevel.
    Letter(c, x + wd / 2, y + ht / 2 + (pressed ? 3 : 0), 26, 1);
  });
  eng::Button* button = hud::AddButton(bn);
  auto* tween = bn->AddComponent<eng::BN_Tween>();
  tween->target = panel;
  ui::TogglesPanel(button, panel);
  // The centre is 32 from the button's and the radius 15, so the dot reaches 47, which is 5 past
  // the button's half width of 42.
  eng::GameObject* dot = hud::Node(w, "PostIcon", bn, {32, 32, 0}, {30, 30});
  hud::Paint(dot, [](eng::Canvas& c, float x, float y, float wd, float ht, const eng::Image&) {
    c.FillCircle(x + wd / 2, y + ht / 2, wd / 2, hud::C(hud::kInk));
    c.FillCircle(x + wd / 2, y + ht / 2, wd / 2 - 3, hud::C(0xe8402e));
    c.FillRoundRect(x + wd / 2 - 2.5f, y + 7, 5, 10, 2, hud::C(0xffffff));
    c.FillCircle(x + wd / 2, y + ht - 8, 2.6f, hud::C(0xffffff));
  });
  // Off until CallPost has counted at least one post.
  dot->SetActive(false);
  *indicator = dot;
  return bn;
}

// The template entry, inactive: the icons of the four kinds, the title, the text, the reward
// and the claim button.
eng::GameObject* BuildTemplate(eng::World& w, eng::GameObject* list) {
  // Across the 600 units of the row, the icon takes -285 to -195, the texts -185 to 145 and the
  // button 145 to 285. A wider text would run under the button.
  eng::GameObject* row = hud::Node(w, "PostItem", list, {0, 0, 0}, {kRowW, kRowH});
  hud::Paint(row, PaintRow);
  auto* item = row->AddComponent<PostItem>();
  // The four icons share one place and all start hidden; PostItem::Start lights the one that fits
  // the post's kind, so two are not seen on top of each other.
  for (int i = 0; i < 4; ++i) {
    item->_rewardIcon[i] = hud::IconNode(w, "RewardIcon" + std::to_string(i), row, {-240, 0, 0}, 90, kIcons[i]);
    item->_rewardIcon[i]->SetActive(false);
  }
  item->_labelItemName = hud::TextNode(w, "Label_ItemName", row, {-20, 44, 0}, {330, 40}, 28, hud::kGoldText,
                                       eng::TextAlign::Left)
                             ->GetComponent<eng::Label>();
  eng::GameObject* info = hud::TextNode(w, "Label_ItemInfo", row, {-20, -6, 0}, {330, 60}, 22, hud::kCream,
                                        eng::TextAlign::Left);
  info->GetComponent<eng::Label>()->wrap = true;
  item->_labelItemInfo = info->GetComponent<eng::Label>();
  item->_labelReward = hud::TextNode(w, "Label_Reward", row, {-20, -50, 0}, {330, 30}, 24, hud::kGoldText,
                                     eng::TextAlign::Left)
                           ->GetComponent<eng::Label>();
  ui::PriceButtonParts claim = ui::BuildCaptionButton(w, "Bn_GetReward", row, {215, 0, 0}, {140, 80}, "", 0x4cae3a);
  // The button's own caption is switched off because _labelClaim, placed on the same button,
  // carries the words that PostItem::Start picks.
  claim.caption->gameObject()->SetActive(false);
  // Filled by the entry: "Claim", or "OK" for a notice that pays nothing.
  item->_labelClaim = hud::TextNode(w, "Label_Claim", claim.button, {0, 0, 0}, {120, 50}, 28, hud::kCream)
                          ->GetComponent<eng::Label>();
  // Centred where the button is, so OnClick hides the button when it shows this mark.
  item->_labelClaimed = hud::TextNode(w, "Label_Claimed", row, {215, 0, 0}, {150, 50}, 26, hud::kTan)
                            ->GetComponent<eng::Label>();
  // The tap reaches the entry: buttons send "OnClick" to their own object's components.
  eng::CompRef<PostItem> self = item;
  claim.button->GetComponent<eng::Button>()->onClick.push_back([self] {
    if (PostItem* p = self.get()) p->OnClick();
  });
  item->_bnGetReward = claim.button;
  // The template itself stays hidden; CallPost activates the copies one by one.
  row->SetActive(false);
  return row;
}

}  // namespace

void BuildPostPanel(eng::World& w) {
  eng::GameObject* panel = hud::Node(w, "Panel_Post", nullptr, kHidden, {kPanelW, 860});
  auto* tween = panel->AddComponent<eng::Tween>();
  tween->from = kHidden;
  tween->to = kShown;
  ui::PanelFrame frame = ui::AddTallPanelFrame(w, panel, "Bn_ClosePostPanel", "Label_PostTitle", kMailboxText);
  frame.header->AddComponent<eng::Blocker>();
  frame.body->AddComponent<eng::Blocker>();

  eng::GameObject* listObj = hud::Node(w, "PostList", frame.body, {0, 0, 0}, {kPanelW - 30, 780});
  auto* list = listObj->AddComponent<ui::ScrollList>();
  // The template is a child of the list, and CallPost puts its copies under the template's parent,
  // so they become entries of this list.
  eng::GameObject* slot = BuildTemplate(w, listObj);
  list->templateRow = slot;

  eng::GameObject* mgrObj = eng::CreateObject(w, "PostMgr");
  auto* mgr = mgrObj->AddComponent<PostMgr>();
  mgr->_panelPost = panel;
  mgr->_postSlotObj = slot;
  // Until the post file lists something (and for good when it cannot be had).
  mgr->_emptyLine = hud::Caption(w, "Label_PostEmpty", frame.body, {0, 300, 0}, {560, 60}, 30, hud::kCream, kNoMailText);
  // Comes after the manager is made, since the opener fills its _postIcon.
  BuildOpener(w, panel, &mgr->_postIcon);
  eng::CreateObject(w, "LoadDataFromWeb")->AddComponent<LoadDataFromWeb>();
  ui::PanelStack::Of(w).Register(panel, frame.close, ui::Cover::Parts, GameState::Post);
}
