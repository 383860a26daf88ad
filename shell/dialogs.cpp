/*
 * Builds two modal dialogs from the same parts: Dialog makes the veil and the card, DialogButton
 * and Question fill the card. A tap sends a message to a manager object, closes the panel through
 * the panel stack, or does both. Each builder ends by registering its panel with that stack,
 * naming the button that closes it. Only the quit panel is registered with a state, which decides
 * the path the back key takes in BackKeyMgr::OnBackKey.
 */
#include "shell/dialogs.h"

#include <string>

#include "core/system_mgr.h"
#include "platform/game_object.h"
#include "platform/object_ref.h"
#include "platform/settings.h"
#include "platform/widgets/button.h"
#include "platform/widgets/label.h"
#include "platform/scene_objects.h"
#include "shell/option_art.h"
#include "shell/rate_popup_mgr.h"
#include "ui/hud_art.h"
#include "ui/hud_parts.h"
#include "ui/panel_stack.h"

namespace shell {
namespace {

constexpr int kQuitQuestionId = 81, kQuitId = 82, kCancelId = 83;
constexpr int kRateQuestionId = 84, kRateNowId = 85, kNoThanksId = 86;
constexpr uint32_t kGreen = 0x3aa04a, kRed = 0xc83a2a, kBrown = 0x7a5230;

struct DialogParts {
  eng::GameObject* panel;
  eng::GameObject* card;
};

// "Panel_" + name: a dimmed veil over the whole screen, the wooden card in its middle.
DialogParts Dialog(eng::World& w, const std::string& name, eng::Vec2 card) {
  DialogParts d{};
  d.panel = hud::Node(w, "Panel_" + name, nullptr, {0, 0, 0}, {720, 1280});
  hud::Paint(d.panel, [](eng::Canvas& c, float x, float y, float wd, float h, const eng::Image&) {
    c.FillRect(x, y, wd, h, hud::C(0x000000, 0.55f));
  });
  d.card = hud::Node(w, "Card", d.panel, {0, 40, 0}, card);
  hud::Paint(d.card, [](eng::Canvas& c, float x, float y, float wd, float h, const eng::Image&) {
    // The shadow reaches 12 past the card at each side, 8 above and 16 below: a 560 by 340 card
    // gets one of 584 by 364.
    c.FillRoundRect(x - 12, y - 8, wd + 24, h + 24, 30, hud::C(0x000000, 0.35f));
    hud::WoodPanel(c, x, y, wd, h, 22);
  });
  return d;
}

eng::GameObject* DialogButton(eng::World& w, const char* name, eng::GameObject* card, float x, float y,
                              uint32_t face, int captionId) {
  eng::GameObject* bn = hud::Node(w, name, card, {x, y, 0}, {236, 76});
  // The colour is captured by value because the painter runs after this function has returned.
  hud::Paint(bn, [face](eng::Canvas& c, float bx, float by, float bw, float bh, const eng::Image& img) {
    hud::BevelButton(c, bx, by, bw, bh, 18, hud::C(face), hud::Pressed(img));
  });
  hud::AddButton(bn);
  hud::Caption(w, std::string(name) + "Caption", bn, {0, 3, 0}, {216, 40}, 28, 0xffffff, captionId);
  return bn;
}

eng::GameObject* Question(eng::World& w, const char* name, eng::GameObject* card, float y, eng::Vec2 size,
                          float font, int textId) {
  return hud::Caption(w, name, card, {0, y, 0}, size, font, hud::kCream, textId);
}

}  // namespace

void BuildQuitPanel(eng::World& w, SystemMgr* sys) {
  DialogParts d = Dialog(w, "Quit", {560, 340});
  hud::IconNode(w, "QuitIcon", d.card, {0, 104, 0}, 76, Door);
  Question(w, "Label_QuitQuestion", d.card, 22, {500, 50}, 36, kQuitQuestionId);
  // Two buttons 236 wide, centred at -132 and 132, cover -250 to -14 and 14 to 250, so 28 stays
  // free between them and 30 at each card edge.
  eng::GameObject* stay = DialogButton(w, "Bn_CloseQuitPanel", d.card, -132, -100, kGreen, kCancelId);
  eng::GameObject* quit = DialogButton(w, "Bn_GameQuit", d.card, 132, -100, kRed, kQuitId);
  // Without a session controller the button is still drawn, but a tap sends no message.
  if (sys) hud::SendOnTap(quit, sys->gameObject(), "GameQuit");

  eng::ObjRef panel = d.panel;
  stay->GetComponent<eng::Button>()->onClick.push_back([panel] { ui::PanelStack::Of(panel.get()).Close(panel.get()); });
  // The back key's way in: no face, no box, never hit by a tap.
  eng::GameObject* opener = hud::Node(w, "Bn_CallQuitPanel", nullptr, {0, 2000, 0}, {0, 0});
  hud::AddButton(opener, false)->onClick.push_back([panel] { ui::PanelStack::Of(panel.get()).Open(panel.get()); });
  // Cancel is the registered close button, so a second press of the back key dismisses the
  // question and does not quit.
  ui::PanelStack::Of(w).Register(d.panel, stay, ui::Cover::Screen, GameState::Quit);
}

void BuildRatePopup(eng::World& w) {
  DialogParts d = Dialog(w, "RatePopup", {600, 400});
  // The stars sit at x -84, 0 and 84; the middle one is 12 higher and larger, 74 against 58.
  for (int i = 0; i < 3; ++i)
    hud::IconNode(w, "RateStar" + std::to_string(i), d.card, {-84.0f + 84.0f * static_cast<float>(i), i == 1 ? 132.0f : 120.0f, 0},
                  i == 1 ? 74.0f : 58.0f, StarBadge);
  Question(w, "Label_RateQuestion", d.card, 38, {540, 100}, 30, kRateQuestionId);
  eng::GameObject* later = DialogButton(w, "Bn_NoThanks", d.card, -146, -122, kBrown, kNoThanksId);
  eng::GameObject* rate = DialogButton(w, "Bn_OpenRatingPage", d.card, 146, -122, kGreen, kRateNowId);

  eng::GameObject* mgrObj = eng::CreateObject(w, "RatePopupMgr");
  auto* mgr = mgrObj->AddComponent<RatePopupMgr>();
  mgr->panelRatePopup = d.panel;
  mgr->rateUrl = eng::CurrentSettings().Get("store.rate_url");
  hud::SendOnTap(rate, mgrObj, "OpenRatingPage");
  hud::SendOnTap(later, mgrObj, "NoThanks");
  // Either answer closes the popup.
  eng::ObjRef panel = d.panel;
  for (eng::GameObject* bn : {later, rate})
    bn->GetComponent<eng::Button>()->onClick.push_back([panel] { ui::PanelStack::Of(panel.get()).Close(panel.get()); });
  // No state is given, so the back key reaches this panel through PressTopClose, and the button
  // named here makes that a refusal.
  ui::PanelStack::Of(w).Register(d.panel, later, ui::Cover::Screen);
}

}  // namespace shell
