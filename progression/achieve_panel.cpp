/*
 * Builds the achievements window in the scene and joins it to an AchieveMgr on an object of its
 * own. Tabs and slots reach the manager by message: a component holds the target object, a method
 * name as text and an integer. The manager object therefore has to exist before the tabs and the
 * slot template are built. In return it receives the tab highlights and the template. The group
 * containers start empty, sized for seven copies.
 */
#include "progression/achieve_panel.h"

#include <string>

#include "platform/game_object.h"
#include "platform/widgets/bn_send_message_with_int.h"
#include "platform/widgets/button.h"
#include "platform/widgets/image.h"
#include "platform/widgets/label.h"
#include "platform/widgets/layout_group.h"
#include "platform/widgets/object_link.h"
#include "platform/scene_objects.h"
#include "progression/achieve_mgr.h"
#include "progression/progression_art.h"
#include "progression/window_frame.h"
#include "ui/hud_art.h"
#include "ui/hud_parts.h"

namespace {

constexpr int kTitleId = 50;
constexpr int kTabCaptionIds[AchieveMgr::kGroupCount] = {52, 47, 48};  // Level, Buildings, Kingdoms
constexpr const char* kGroupLetters[AchieveMgr::kGroupCount] = {"A", "B", "C"};
constexpr float kTabY = progression::kTitleY - 78, kTabW = 204, kTabH = 60;
constexpr float kSlotW = 640, kSlotH = 84, kSlotGap = 6, kListPadding = 4;
// Seven slots, six gaps and the padding at both ends: 7 * 84 + 6 * 6 + 2 * 4 = 632. The layout
// groups get the same gap and padding, so a full group fills its container exactly.
constexpr float kListH = AchieveMgr::kSlotCount * kSlotH + (AchieveMgr::kSlotCount - 1) * kSlotGap + 2 * kListPadding;
constexpr float kListTop = kTabY - kTabH / 2 - 14;

// The template: a button in the not-completed look whose tap asks the manager for the
// reward of its id, with its title, status, reward and ready mark in an object link.
eng::GameObject* BuildSlotTemplate(eng::World& w, eng::GameObject* panel, eng::GameObject* mgrObj) {
  eng::GameObject* slot = hud::Node(w, "AchieveSlot", panel, {0, 0, 0}, {kSlotW, kSlotH});
  // The painters of the slot and its thumb read the red channel as the slot's state, so 0.4 is
  // more than a tint.
  hud::Paint(slot, progression::AchieveSlotPainter())->color = {0.4f, 0.4f, 0.4f, 1};
  hud::AddButton(slot)->interactable = false;
  auto* send = slot->AddComponent<eng::BN_SendMessageWithInt>();
  send->_sendMessageTarget = mgrObj;
  // Must be spelt like the manager's method; it is plain text, so the compiler won't notice a
  // mismatch.
  send->_message = "GetAhieveReward";
  hud::Paint(hud::Node(w, "Thumb", slot, {-kSlotW / 2 + 42, 0, 0}, {62, 62}), progression::SlotThumbPainter());
  // Title and status run from 84 to 420 across the 640 wide slot, between the thumb, which ends at
  // 73, and the reward pocket, which its painter starts at 430.
  eng::GameObject* title =
      hud::TextNode(w, "Label_Title", slot, {-68, 15, 0}, {336, 30}, 23, hud::kCream, eng::TextAlign::Left);
  eng::GameObject* status =
      hud::TextNode(w, "Label_Status", slot, {-68, -16, 0}, {336, 24}, 18, hud::kTan, eng::TextAlign::Left);
  eng::GameObject* reward = hud::TextNode(w, "Label_Reward", slot, {kSlotW / 2 - 92, 0, 0}, {150, 30}, 20,
                                          hud::kGoldText);
  eng::GameObject* mark = hud::Node(w, "ReadyMark", slot, {kSlotW / 2 - 16, kSlotH / 2 - 12, 0}, {30, 30});
  hud::Paint(mark, progression::ReadyMarkPainter());
  mark->SetActive(false);
  auto* link = slot->AddComponent<eng::ObjectLink>();
  // The order fixes the indices: 0 title, 1 status, 2 reward, 3 ready mark.
  for (eng::GameObject* part : {title, status, reward, mark}) link->_object.emplace_back(part);
  slot->SetActive(false);
  return slot;
}

void BuildTabs(eng::World& w, eng::GameObject* panel, eng::GameObject* mgrObj, AchieveMgr* mgr) {
  for (int g = 0; g < AchieveMgr::kGroupCount; ++g) {
    const std::string letter = kGroupLetters[g];
    const float x = (static_cast<float>(g) - 1) * (kTabW + 8);
    eng::GameObject* tab = hud::Node(w, "Bn_ClickShowAchieveGroup" + letter, panel, {x, kTabY, 0}, {kTabW, kTabH});
    eng::GameObject* highlight = hud::Node(w, "SelectAchieveGroup" + letter, tab, {0, -kTabH / 2 - 6, 0},
                                           {kTabW - 40, 5});
    hud::Paint(highlight, [](eng::Canvas& c, float x0, float y0, float wd, float h, const eng::Image&) {
      c.FillRoundRect(x0, y0, wd, h, h / 2, hud::C(hud::kTrim));
    });
    highlight->SetActive(g == 0);
    // Added in group order, so the index equals the value the tab sends.
    mgr->_bnSelectAchieveGroup.emplace_back(highlight);
    hud::IconFn icon = g == 0 ? progression::TrophyGlyph : g == 1 ? progression::BuildingGlyph : progression::CrownGlyph;
    hud::Paint(tab, progression::GroupTabPainter(highlight, icon, [g] {
      // Looked up at each draw instead of captured, so a null reference just means no dot.
      const AchieveMgr* m = AchieveMgr::_achieveMgr.get();
      return m && m->AnyReady(g);
    }));
    hud::AddButton(tab);
    auto* send = tab->AddComponent<eng::BN_SendMessageWithInt>();
    send->_sendMessageTarget = mgrObj;
    send->_message = "ClickShowAchieveGroup";
    send->_value = g;
    hud::Caption(w, "Label_AchieveGroup" + letter, tab, {22, 1, 0}, {kTabW - 76, 30}, 21, hud::kCream,
                 kTabCaptionIds[g]);
  }
}

}  // namespace

eng::GameObject* BuildAchievePanel(eng::World& w) {
  progression::Window win = progression::BuildWindow(w, "Achieve", kTitleId, progression::TrophyGlyph);
  eng::GameObject* mgrObj = eng::CreateObject(w, "AchieveMgr");
  auto* mgr = mgrObj->AddComponent<AchieveMgr>();
  BuildTabs(w, win.panel, mgrObj, mgr);
  for (const char* letter : kGroupLetters) {
    // The three containers share one rectangle with its top edge at kListTop, so showing two at
    // once would draw their rows over each other.
    eng::GameObject* group = hud::Node(w, std::string("Group_Achieve_") + letter, win.panel,
                                       {0, kListTop - kListH / 2, 0}, {kSlotW, kListH});
    auto* layout = group->AddComponent<eng::LayoutGroup>();
    layout->spacing = kSlotGap;
    layout->padding = kListPadding;
  }
  mgr->_bnAchieveOrigin = BuildSlotTemplate(w, win.panel, mgrObj);
  progression::WireWindowClose(win, GameState::Achieve);
  return win.panel;
}
