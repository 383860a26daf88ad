/*
 * Builds the rebirth panel, its confirmation dialog and the manager object behind both. The
 * manager comes first because the badges, info cards, threshold label and button are stored in its
 * fields as they are made, and it fills, shows and recolours them later. Taps on the two rebirth
 * buttons reach it as messages named by text, so "ShowRebirthMessage" and "RebirthGo" must match
 * its message table. The dialog is built last, since its registration takes the finished panel.
 */
#include "progression/rebirth_panel.h"

#include <string>

#include "platform/game_object.h"
#include "platform/widgets/blocker.h"
#include "platform/widgets/button.h"
#include "platform/widgets/image.h"
#include "platform/widgets/label.h"
#include "platform/scene_objects.h"
#include "progression/progression_art.h"
#include "progression/rebirth_mgr.h"
#include "progression/window_frame.h"
#include "ui/hud_art.h"
#include "ui/hud_parts.h"
#include "ui/panel_stack.h"

namespace {

constexpr int kRebirthId = 33, kIntroId = 36, kAskId = 37, kRequiredId = 35, kCancelId = 83;
// The row count is kBadgeCount / kBadgeColumns in whole numbers, 20 / 10 = 2, so the badge count
// has to stay a multiple of this for the painted inset to cover every row.
constexpr int kBadgeColumns = 10;
constexpr float kBadgeStep = 58;
// The button before the threshold: a dull stone face; the rebirth manager tints it green.
constexpr eng::ColorF kStoneFace{0.42f, 0.4f, 0.38f, 1};
constexpr eng::ColorF kGoFace{0.3f, 0.68f, 0.28f, 1};
constexpr eng::ColorF kCancelFace{0.62f, 0.38f, 0.22f, 1};

// Lays the badges out around the centre of their box. Columns 0 to 9 give x from -4.5 * 58 = -261
// to 261, and the two rows sit at y 29 and -29, filled from the top left.
eng::GameObject* Badges(eng::World& w, eng::GameObject* panel, RebirthMgr* mgr) {
  const int rows = RebirthMgr::kBadgeCount / kBadgeColumns;
  eng::GameObject* box = hud::Node(w, "RebirthBadges", panel, {0, 160, 0}, {620, 150});
  hud::Paint(box, progression::InsetPainter(kBadgeColumns, rows, kBadgeStep));
  for (int i = 0; i < RebirthMgr::kBadgeCount; ++i) {
    const float x = (static_cast<float>(i % kBadgeColumns) - (kBadgeColumns - 1) / 2.0f) * kBadgeStep;
    const float y = (static_cast<float>(rows - 1) / 2.0f - static_cast<float>(i / kBadgeColumns)) * kBadgeStep;
    eng::GameObject* badge = hud::Node(w, "RebirthBadge" + std::to_string(i), box, {x, y, 0}, {50, 50});
    hud::Paint(badge, progression::BadgePainter());
    // Badges start hidden; CallRebirthInfo shows the first _rebirthLv - 1 of them.
    badge->SetActive(false);
    // The order of this list is the order in which badges appear, so it has to follow the layout.
    mgr->_prestigeIcon.emplace_back(badge);
  }
  return box;
}

// Returns the label inside the card, which the manager keeps and CallRebirthInfo fills. `next`
// selects both the card's painter and the text colour.
eng::CompRef<eng::Label> InfoCard(eng::World& w, eng::GameObject* panel, const char* card, const char* label,
                                  float y, bool next) {
  eng::GameObject* box = hud::Node(w, card, panel, {0, y, 0}, {620, 112});
  hud::Paint(box, progression::InfoCardPainter(next));
  return eng::CompRef<eng::Label>(
      hud::AddLabel(hud::Node(w, label, box, {0, 0, 0}, {590, 92}), 24, next ? 0xd8ffc0 : hud::kCream));
}

// The caption's object name is the button's name plus "Caption", which BuildRebirthPanel relies on
// to find it again. Caption size follows the height: a 96 high button gets 34.56.
eng::GameObject* FaceButton(eng::World& w, const char* name, eng::GameObject* parent, eng::Vec3 pos, eng::Vec2 size,
                            eng::ColorF face, bool glow, int captionId) {
  eng::GameObject* bn = hud::Node(w, name, parent, pos, size);
  // The face colour is the image's own colour, so the manager can turn the button green later by
  // setting that one field.
  hud::Paint(bn, progression::FaceButtonPainter(glow))->color = face;
  hud::AddButton(bn);
  hud::Caption(w, std::string(name) + "Caption", bn, {0, 2, 0}, {size.x - 24, size.y - 20}, size.y * 0.36f, 0xffffff,
               captionId);
  return bn;
}

// The dialog over the rebirth panel, like the game's other dialogs: a veil over the whole
// screen and a card that asks.
void BuildConfirmation(eng::World& w, eng::GameObject* mgrObj, eng::GameObject* rebirthPanel) {
  // ShowRebirthMessage finds the dialog by this exact name; with another name it only logs and
  // opens nothing.
  eng::GameObject* dialog = hud::Node(w, "Panel_RebirthMessage", nullptr, {0, 0, 0}, {720, 1280});
  hud::Paint(dialog, progression::VeilPainter());
  eng::GameObject* card = hud::Node(w, "RebirthMessageCard", dialog, {0, 40, 0}, {560, 340});
  hud::Paint(card, progression::DialogCardPainter());
  hud::IconNode(w, "RebirthMessageIcon", card, {0, 104, 0}, 76, progression::RebirthGlyph);
  hud::Caption(w, "Label_RebirthMessage", card, {0, 22, 0}, {500, 50}, 36, hud::kCream, kAskId);

  eng::GameObject* cancel = FaceButton(w, "Bn_CloseRebirthMessagePanel", card, {-132, -100, 0}, {236, 76},
                                       kCancelFace, false, kCancelId);
  eng::ObjRef self = dialog;
  cancel->GetComponent<eng::Button>()->onClick.push_back([self] { ui::PanelStack::Of(self.get()).Close(self.get()); });
  eng::GameObject* go = FaceButton(w, "Bn_RebirthGo", card, {132, -100, 0}, {236, 76}, kGoFace, true, kRebirthId);
  // RebirthGo checks the level condition again before it writes anything, so opening the dialog
  // alone commits nothing.
  hud::SendOnTap(go, mgrObj, "RebirthGo");
  ui::PanelStack::Of(w).Register(dialog, cancel, ui::Cover::Screen, GameState::RebirthGo, rebirthPanel);
}

}  // namespace

eng::GameObject* BuildRebirthPanel(eng::World& w) {
  eng::GameObject* mgrObj = eng::CreateObject(w, "RebirthMgr");
  auto* mgr = mgrObj->AddComponent<RebirthMgr>();

  progression::Window win = progression::BuildWindow(w, "Rebirth", kRebirthId, progression::RebirthGlyph);
  eng::GameObject* panel = win.panel;
  hud::Caption(w, "Label_RebirthIntro", panel, {0, 282, 0}, {620, 64}, 22, hud::kCream, kIntroId);
  Badges(w, panel, mgr);
  mgr->_labelRebirthInfo = InfoCard(w, panel, "RebirthInfoCard", "Label_RebirthInfo", 16, false);
  hud::Paint(hud::Node(w, "RebirthInfoArrow", panel, {0, -57, 0}, {34, 18}), progression::ChevronPainter());
  mgr->_labelNextRebirthInfo = InfoCard(w, panel, "NextRebirthInfoCard", "Label_NextRebirthInfo", -130, true);

  // The caption is a child of the threshold label: both go when no rebirth is left.
  eng::GameObject* threshold =
      hud::TextNode(w, "Label_CanRebirthLv", panel, {160, -228, 0}, {160, 40}, 32, hud::kGoldText, eng::TextAlign::Left);
  // The offset is relative to the threshold label: -242 puts the caption's centre at 160 - 242 =
  // -82 in the panel, so it ends at 68, 12 short of the number's left edge at 80.
  hud::Caption(w, "Label_CanRebirthLvCaption", threshold, {-242, 0, 0}, {300, 36}, 24, hud::kTan, kRequiredId,
               eng::TextAlign::Right);
  mgr->_labelCanRebirthLv = threshold->GetComponent<eng::Label>();

  eng::GameObject* bn = FaceButton(w, "Bn_ShowRebirthMessage", panel, {0, -330, 0}, {400, 96}, kStoneFace, true,
                                   kRebirthId);
  // CanRebirthCheck switches this on once the player level reaches the threshold, which is 1 * 300
  // + 200 = 500 at rebirth level 1.
  bn->GetComponent<eng::Button>()->interactable = false;
  hud::IconNode(w, "Bn_ShowRebirthMessageIcon", bn, {-150, 2, 0}, 58, progression::RebirthGlyph);
  // The icon covers x -179 to -121 and the moved caption -110 to 170, which leaves a gap of 11
  // between them.
  if (eng::GameObject* caption = bn->FindChild("Bn_ShowRebirthMessageCaption")) {
    caption->localPosition = {30, 2, 0};  // beside the icon, however long the word
    caption->size = {280, 70};
  }
  hud::SendOnTap(bn, mgrObj, "ShowRebirthMessage");
  // The manager keeps the image for tinting and reaches the button component through the image's
  // object, so both must stay on the same object.
  mgr->_rebirthBn = bn->GetComponent<eng::Image>();

  progression::WireWindowClose(win, GameState::Rebirth);
  BuildConfirmation(w, mgrObj, panel);
  return panel;
}
