// The options panel: the player's id and the build, the sound switch, the number notation,
// the twelve languages, the ways out (mail, the maker's page, the data backup), the
// statistics and the play services.
#include "shell/option_panel.h"

#include <string>

#include "core/number_notation.h"
#include "localization/language_data_load.h"
#include "localization/language_mgr.h"
#include "persistence/play_texts.h"
#include "platform/game_object.h"
#include "platform/log.h"
#include "platform/message.h"
#include "platform/object_ref.h"
#include "platform/settings.h"
#include "platform/url_opener.h"
#include "platform/widgets/bn_send_message_find_with_str.h"
#include "platform/widgets/button.h"
#include "platform/widgets/label.h"
#include "platform/widgets/occluder.h"
#include "platform/widgets/pre_loading.h"
#include "platform/widgets/tween.h"
#include "platform/scene_objects.h"
#include "shell/language_choice.h"
#include "shell/option_art.h"
#include "shell/option_mgr.h"
#include "shell/play_badge.h"
#include "ui/hud_art.h"
#include "ui/hud_parts.h"
#include "ui/panel_stack.h"

namespace shell {
namespace {

// The closed panel is parked below the screen's centre instead of being removed; opening slides it
// up 1545 units to kShown.
constexpr eng::Vec3 kHidden{0, -1600, 0};
constexpr eng::Vec3 kShown{0, -55, 0};
constexpr eng::Vec2 kPanelSize{712, 1000};
constexpr int kOptionsId = 73, kSoundId = 74, kLanguageId = 75, kContactId = 76, kMoreGamesId = 77,
              kBackupId = 78, kPlayerIdId = 79, kAchievementsId = 50, kSignInId = 106, kLeaderboardsId = 107,
              kNumbersId = 137, kStatisticsId = 141;

void PaintPanel(eng::Canvas& c, float x, float y, float w, float h, const eng::Image&) {
  hud::WoodPanel(c, x, y, w, h, 16);
  // A dark line with a light one right under it looks like a groove below the title. The title's
  // centre lies 32 under the panel's top edge and its box ends at 52, so the groove at 56 clears
  // it.
  c.FillRect(x + 10, y + 56, w - 20, 2, hud::C(hud::kInk, 0.6f));
  c.FillRect(x + 10, y + 58, w - 20, 1, hud::C(hud::kTrim, 0.5f));
}

eng::GameObject* CloseButton(eng::World& w, eng::GameObject* panel) {
  eng::GameObject* close = hud::CloseButtonNode(w, "Bn_CloseOptionPanel", panel, {314, 468, 0});
  // The handler keeps an object reference, not the bare pointer, and closes through the panel
  // stack so that the stack's record of open panels stays right.
  eng::ObjRef self = panel;
  hud::AddButton(close)->onClick.push_back([self] { ui::PanelStack::Of(self.get()).Close(self.get()); });
  return close;
}

void BuildInfo(eng::World& w, eng::GameObject* panel, OptionMgr* mgr) {
  eng::GameObject* card = hud::Node(w, "InfoCard", panel, {0, 394, 0}, {680, 84});
  hud::Paint(card, [](eng::Canvas& c, float x, float y, float wd, float h, const eng::Image&) {
    hud::Inset(c, x, y, wd, h, 14);
  });
  hud::Caption(w, "Label_UserIdCaption", card, {-170, 20, 0}, {300, 26}, 19, hud::kTan, kPlayerIdId,
               eng::TextAlign::Left);
  // The label starts without text; OptionMgr::Start writes the id through this reference.
  mgr->txUserId = hud::TextNode(w, "Label_UserId", card, {-170, -14, 0}, {300, 36}, 28, hud::kGoldText,
                                eng::TextAlign::Left)
                      ->GetComponent<eng::Label>();
  // OptionMgr looks this label up by its object name, so a new name here needs the same change in
  // ShowBuildVersions.
  hud::TextNode(w, "Label_BuildVersions", card, {170, -14, 0}, {300, 28}, 19, hud::kTan, eng::TextAlign::Right);
}

// The switch's face follows the top bar's check mark, which the sound manager shows and
// hides: both switches always agree.
void BuildSoundRow(eng::World& w, eng::GameObject* panel) {
  eng::GameObject* row = hud::Node(w, "SoundRow", panel, {0, 304, 0}, {680, 70});
  hud::Paint(row, [](eng::Canvas& c, float x, float y, float wd, float h, const eng::Image&) {
    hud::Plank(c, x, y, wd, h, 14, false);
  });
  // The mark is looked up once, while building, so it must exist before this row does. Without it
  // the reference stays empty and the switch is drawn as off.
  eng::ObjRef mark = eng::FindObject(w, "CheckMarkSound");
  hud::Paint(hud::Node(w, "SoundIcon", row, {-296, 2, 0}, {52, 52}),
             [mark](eng::Canvas& c, float x, float y, float wd, float h, const eng::Image&) {
               const eng::GameObject* m = mark.get();
               hud::Speaker(c, x + wd / 2, y + h / 2, wd / 2, m && m->activeSelf());
             });
  hud::Caption(w, "Label_Sound", row, {-110, 2, 0}, {300, 40}, 28, hud::kCream, kSoundId, eng::TextAlign::Left);
  eng::GameObject* bn = hud::Node(w, "Bn_VolumeChange", row, {248, 2, 0}, {140, 56});
  hud::Paint(bn, [mark](eng::Canvas& c, float x, float y, float wd, float h, const eng::Image& img) {
    const eng::GameObject* m = mark.get();
    const bool on = m && m->activeSelf();
    const bool down = hud::Pressed(img);
    c.FillRoundRect(x - 2, y - 2, wd + 4, h + 4, h / 2 + 2, hud::C(hud::kInk));
    c.FillRoundRect(x, y, wd, h, h / 2, hud::C(on ? 0x3aa04a : 0x5a4a3e));
    c.FillRoundRect(x + 4, y + 3, wd - 8, h * 0.35f, h / 3, hud::C(0xffffff, 0.15f));
    // The knob sits half a height from the end it rests at: with a button of 140 by 56 its centre
    // is 112 from the left edge when on and 28 when off.
    const float r = h / 2 - 5, kx = on ? x + wd - h / 2 : x + h / 2;
    c.FillCircle(kx, y + h / 2 + 1, r + 2, hud::C(hud::kInk));
    c.FillCircle(kx, y + h / 2 + (down ? 2 : 0), r, hud::C(hud::kCream));
    if (on) hud::CheckMark(c, kx, y + h / 2 + (down ? 2 : 0), r * 0.7f);
  });
  hud::AddButton(bn);
  // The switch holds no state of its own. A tap only sends VolumeChange to SoundMgr, and the new
  // look comes from the check mark at the next paint.
  auto* send = bn->AddComponent<eng::BN_SendMessageFindWithStr>();
  send->_sendMessageTargetName = "SoundMgr";
  send->_message = "VolumeChange";
}

void BuildLanguages(eng::World& w, eng::GameObject* panel, OptionMgr* mgr) {
  hud::IconNode(w, "LanguageIcon", panel, {-318, 170, 0}, 36, Globe);
  hud::Caption(w, "Label_Language", panel, {-150, 170, 0}, {300, 32}, 24, hud::kTan, kLanguageId,
               eng::TextAlign::Left);
  // The paint and tap handlers outlive this function, so they hold a component reference and test
  // it before each use.
  eng::CompRef<OptionMgr> owner(mgr);
  int i = 0;
  // Index 5, for example, lands in column 1 of row 1, at x -85 and y 64. Twelve entries fill three
  // rows, the last at y 6 with its lower edge at -19, just above the note. A thirteenth would
  // start a row that runs into the note.
  for (const LanguageChoice& l : LanguageChoices()) {
    // Four to a row, so that the actions below fit two to a row.
    const float x = -255.0f + 170.0f * static_cast<float>(i % 4), y = 122.0f - 58.0f * static_cast<float>(i / 4);
    ++i;
    eng::GameObject* bn = hud::Node(w, std::string("Bn_ChangeLanguage_") + l.code, panel, {x, y, 0}, {160, 50});
    const std::string name = l.name;
    // The comparison goes by name, since that is what ChosenLanguage holds, while the tap below
    // passes the code that ChangeLanguage takes.
    auto picked = [owner, name] { return owner && owner->ChosenLanguage() == name; };
    hud::Paint(bn, [picked](eng::Canvas& c, float bx, float by, float bw, float bh, const eng::Image& img) {
      // The picked language is ringed in gold, as the tab of the view on screen is.
      const bool on = picked();
      // The ring is a larger gold shape painted first; the plank then covers its middle and leaves
      // 4 units showing on each side. The thin gold tint has to follow the plank to be seen.
      if (on) c.FillRoundRect(bx - 4, by - 4, bw + 8, bh + 8, 16, hud::C(hud::kTrim));
      hud::Plank(c, bx, by, bw, bh, 12, hud::Pressed(img));
      if (on) c.FillRoundRect(bx + 3, by + 3, bw - 6, bh - 9, 10, hud::C(0xffd24a, 0.18f));
    });
    // The native name is fixed text, not a caption from the language table, so players can find
    // their own language whichever one is loaded.
    hud::TextNode(w, "Label_Name", bn, {0, 2, 0}, {146, 32}, 22, hud::kCream, eng::TextAlign::Center, l.native);
    const std::string code = l.code;
    hud::AddButton(bn)->onClick.push_back([owner, code] {
      if (LanguageDataLoad* table = LanguageDataLoad::_languageDataLoad.get()) table->ChangeLanguage(code);
      else eng::Log("Options: there is no language table to change");
      // The choice is read back after the change, so the ring moves at once although the texts on
      // screen keep the loaded language until the next start.
      if (OptionMgr* m = owner.get()) m->ReadLanguageChoice();
    });
  }
  // OptionMgr::Start fills the note, and a pick does not rewrite it: it stays in the language the
  // player is reading.
  mgr->_labelLanguageNote = hud::TextNode(w, "Label_LanguageNote", panel, {0, -42, 0}, {660, 30}, 21, hud::kTan)
                                ->GetComponent<eng::Label>();
}

// The actions stand two to a row: slot 0 is the top left, 1 the top right, 2 the next left...
constexpr float kActionTop = -104, kActionStep = 80, kActionW = 334, kActionH = 72;
// Slot 5 is the right column of the third row: x 173, y -104 - 80 * 2 = -264. With a width of 334
// the columns leave a gap of 12 and span the same 680 as the rows above. Slot 9, the last one
// used, ends at y -460, inside the panel's lower edge at -500.
eng::Vec3 ActionSlot(int slot) {
  return {slot % 2 == 0 ? -173.0f : 173.0f, kActionTop - kActionStep * static_cast<float>(slot / 2), 0};
}

// A caption from the language table (captionId > 0) or one of the play services' own.
eng::GameObject* ActionCaption(eng::World& w, const std::string& name, eng::GameObject* bn, int captionId,
                               const char* playText) {
  // Ids from the table win. With captionId 0 the text comes from playText, so a caller that passes
  // 0 has to supply one.
  if (captionId > 0)
    return hud::Caption(w, name, bn, {26, 2, 0}, {220, 36}, 24, hud::kCream, captionId, eng::TextAlign::Left);
  eng::GameObject* o = hud::TextNode(w, name, bn, {26, 2, 0}, {220, 36}, 24, hud::kCream, eng::TextAlign::Left);
  o->AddComponent<LanguageMgr>(playText);
  return o;
}

// Builds the plank, icon, caption and tap of one action. Whether it is enabled is settled here and
// copied into the paint handler, so changing the button's interactable flag later would not change
// its look. With a null target the tap is left unconnected, for SendsTo to wire up.
eng::GameObject* ActionButton(eng::World& w, const char* name, eng::GameObject* panel, int slot, hud::IconFn icon,
                              int captionId, eng::GameObject* target, const char* message, bool enabled,
                              const char* playText = nullptr) {
  eng::GameObject* bn = hud::Node(w, name, panel, ActionSlot(slot), {kActionW, kActionH});
  hud::Paint(bn, [enabled](eng::Canvas& c, float x, float by, float wd, float h, const eng::Image& img) {
    hud::Plank(c, x, by, wd, h, 14, hud::Pressed(img), enabled ? 1.0f : 0.55f);
    // An arrow at the right edge: the button leads somewhere.
    const float ax = x + wd - 26, ay = by + h / 2 - 2;
    c.FillPolygon({{ax, ay - 11}, {ax + 12, ay}, {ax, ay + 11}}, hud::C(hud::kTrim, enabled ? 1.0f : 0.4f));
  });
  eng::GameObject* iconNode = hud::IconNode(w, std::string(name) + "Icon", bn, {-128, 2, 0}, 48, icon);
  auto* caption = ActionCaption(w, std::string(name) + "Caption", bn, captionId, playText);
  eng::Button* button = hud::AddButton(bn, enabled);
  button->interactable = enabled;
  if (!enabled) {
    // The icon and the caption are nodes of their own, which the plank's paler paint does not
    // reach, so they are faded separately.
    iconNode->GetComponent<eng::Image>()->color.a = 0.45f;
    caption->GetComponent<eng::Label>()->color.a = 0.45f;
  }
  if (target) hud::SendOnTap(bn, target, message);
  return bn;
}

// A button of a manager built after the panel (the play services' screens lie above it):
// the manager's object is found by name at the tap.
eng::GameObject* SendsTo(eng::GameObject* bn, const char* targetName, const char* message) {
  auto* send = bn->AddComponent<eng::BN_SendMessageFindWithStr>();
  send->_sendMessageTargetName = targetName;
  send->_message = message;
  return bn;
}

void BuildActions(eng::World& w, eng::GameObject* panel, eng::GameObject* mgr) {
  // The manager already exists at this point, so these four buttons send to its object directly
  // instead of looking it up by name.
  ActionButton(w, "Bn_CreditsMailto", panel, 0, Envelope, kContactId, mgr, "CreditsMailto", true);
  // The maker's page lives in the phone stores only.
  const bool store = eng::CurrentPlatform() != eng::PlatformKind::Desktop;
  // On a desktop the button stays in its slot, dimmed and without a response, which keeps the grid
  // whole. GoMoreGame returns at once there as well, so the two platform checks should change
  // together.
  ActionButton(w, "Bn_GoMoreGame", panel, 1, GamePad, kMoreGamesId, mgr, "GoMoreGame", store);
  ActionButton(w, "Bn_GoGameDataSceneMove", panel, 2, CloudSave, kBackupId, mgr, "GoGameDataSceneMove", true);
  ActionButton(w, "Bn_OpenStatisticsPanel", panel, 3, BarChart, kStatisticsId, mgr, "OpenStatisticsPanel", true);
}

// The notation row under the sound switch: its caption, a sample figure drawn in the notation
// chosen, and the button that names it and moves on to the next.
void BuildNotationRow(eng::World& w, eng::GameObject* panel, OptionMgr* mgr) {
  eng::GameObject* row = hud::Node(w, "NotationRow", panel, {0, 232, 0}, {680, 70});
  hud::Paint(row, [](eng::Canvas& c, float x, float y, float wd, float h, const eng::Image&) {
    hud::Plank(c, x, y, wd, h, 14, false);
  });
  hud::IconNode(w, "NotationIcon", row, {-296, 2, 0}, 44, hud::Coin);
  hud::Caption(w, "Label_Numbers", row, {-160, 2, 0}, {220, 40}, 28, hud::kCream, kNumbersId, eng::TextAlign::Left);
  auto* sample = hud::TextNode(w, "Label_NotationSample", row, {26, 2, 0}, {150, 36}, 24, hud::kGoldText,
                               eng::TextAlign::Center, "1,234,567")
                     ->GetComponent<eng::Label>();
  // The text itself stays "1,234,567". Marked as a figure, it is drawn in the chosen notation, so
  // ChangeNotation has no need to touch this label.
  sample->figure = true;
  eng::GameObject* bn = hud::Node(w, "Bn_Notation", row, {218, 2, 0}, {220, 54});
  hud::Paint(bn, [](eng::Canvas& c, float x, float y, float wd, float h, const eng::Image& img) {
    hud::BevelButton(c, x, y, wd, h, 12, hud::C(0x4a7ac8), hud::Pressed(img));
    const float ax = x + wd - 20, ay = y + h / 2 - 2 + (hud::Pressed(img) ? 3 : 0);
    c.FillPolygon({{ax - 6, ay - 10}, {ax + 6, ay}, {ax - 6, ay + 10}}, hud::C(hud::kCream));
  });
  // ShowNotation writes the name here, first from OptionMgr::Start and then after each tap on the
  // button.
  mgr->_labelNotation =
      hud::TextNode(w, "Label_Notation", bn, {-12, 1, 0}, {180, 34}, 24, hud::kCream)->GetComponent<eng::Label>();
  hud::AddButton(bn);
  hud::SendOnTap(bn, mgr->gameObject(), "ChangeNotation");
}

// The play services: the badge with the player's name and the sign-in or sign-out beside it,
// the boards and the achievements, and the progress as text.
void BuildPlayActions(eng::World& w, eng::GameObject* panel) {
  auto play = [&](const char* name, int slot, hud::IconFn icon, int captionId, const char* playText,
                  const char* target, const char* message) {
    // ActionButton gets a null target, so the tap carries just the one message that SendsTo adds;
    // passing a target as well would send two.
    return SendsTo(ActionButton(w, name, panel, slot, icon, captionId, nullptr, "", true, playText), target, message);
  };
  // Slots 0 to 3 belong to BuildActions, so the play services start at 4.
  play("Bn_ShowLeaderboardUI", 4, hud::Medal, kLeaderboardsId, nullptr, "GpgsMgr", "ShowLeaderboardUI");
  play("Bn_ShowAchievementUI", 5, hud::Medal, kAchievementsId, nullptr, "GpgsMgr", "ShowAchievementUI");
  play("Bn_ExportProgress", 6, CloudSave, 0, play::kExport, "ProgressTextMgr", "ExportProgress");
  play("Bn_ImportProgress", 7, CloudSave, 0, play::kImport, "ProgressTextMgr", "ImportProgress");
  eng::GameObject* badge = hud::Node(w, "PlayBadge", panel, ActionSlot(8), {kActionW, kActionH});
  hud::Paint(badge, [](eng::Canvas& c, float x, float y, float wd, float h, const eng::Image&) {
    hud::Inset(c, x, y, wd, h, 14);
  });
  auto* view = badge->AddComponent<PlayBadge>();
  view->name = hud::TextNode(w, "Label_PlayerBadge", badge, {0, 2, 0}, {300, 36}, 24, hud::kGoldText)
                   ->GetComponent<eng::Label>();
  // Sign-in and sign-out share slot 9 and would cover each other if both were shown. The badge
  // component holds a reference to each, beside the name label.
  view->signIn = play("Bn_SignIn", 9, hud::Medal, kSignInId, nullptr, "GpgsMgr", "SignIn");
  view->signOut = play("Bn_SignOut", 9, hud::Medal, 0, play::kSignOut, "GpgsMgr", "SignOut");
}

void BuildTab(eng::World& w, eng::GameObject* panel) {
  eng::GameObject* bar = eng::FindObject(w, "TabBar");
  // Under the tab bar the offset is local to the bar. Without a bar the button has no parent, so
  // its height has to include the bar's own place: -602 instead of -2.
  const eng::Vec3 pos{300, bar ? -2.0f : -602.0f, 0};
  eng::GameObject* bn = hud::Node(w, "Bn_OpenOptionPanel", bar, pos, {112, 68});
  eng::ObjRef self = panel;
  hud::Paint(bn, [self](eng::Canvas& c, float x, float y, float wd, float h, const eng::Image& img) {
    // The lit state is asked from the panel stack at each paint and not remembered, so the tab
    // also goes dark when the panel is closed by its own button.
    const bool on = ui::PanelStack::Of(self.get()).IsOpen(self.get());
    const bool down = hud::Pressed(img);
    hud::TabPlate(c, x, y, wd, h, on, down);
    Gear(c, x + wd / 2, y + 22 + (down ? 3 : 0), 17, on ? 1.0f : 0.8f);
  });
  hud::Caption(w, "Bn_OpenOptionPanelCaption", bn, {0, -20, 0}, {102, 22}, 17, hud::kCream, kOptionsId);
  ui::TogglesPanel(hud::AddButton(bn), panel);
}

}  // namespace

void BuildOptionPanel(eng::World& w) {
  eng::GameObject* panel = hud::Node(w, "Panel_Option", nullptr, kHidden, kPanelSize);
  panel->keptPicture = true;
  auto* tween = panel->AddComponent<eng::Tween>();
  tween->from = kHidden;
  tween->to = kShown;
  tween->duration = 0.3f;
  hud::Paint(panel, PaintPanel);
  panel->AddComponent<eng::Occluder>(hud::kWoodPanelInset);  // the field under it is hidden
  hud::IconNode(w, "OptionTitleIcon", panel, {-318, 468, 0}, 40, Gear);
  hud::Caption(w, "Label_OptionTitle", panel, {-150, 468, 0}, {300, 40}, 30, hud::kGoldText, kOptionsId,
               eng::TextAlign::Left);
  eng::GameObject* close = CloseButton(w, panel);

  // The manager is made before the rows because they store their labels in it and aim their taps
  // at its object.
  eng::GameObject* mgrObj = eng::CreateObject(w, "OptionMgr", panel);
  auto* mgr = mgrObj->AddComponent<OptionMgr>();
  const eng::Settings& s = eng::CurrentSettings();
  // Any of these may be empty: GoMoreGame and CreditsMailto check at the tap, and neither opens a
  // link without an address.
  mgr->_publisherUrlAndroid = s.Get("store.publisher_android");
  mgr->_publisherUrlIos = s.Get("store.publisher_ios");
  mgr->_contactAddress = s.Get("contact.address");
  // The loader is an object apart from the panel. It is given the scene's name here, and
  // GoGameDataSceneMove switches it on.
  eng::GameObject* loader = eng::CreateObject(w, "PreLoading_GameDataSave");
  loader->AddComponent<eng::PreLoading>(OptionMgr::kGameDataScene);
  mgr->_preLoadingGameData = loader;

  // The notation is loaded before OptionMgr::Start can run, as ShowNotation names the current one
  // there.
  FigureNotation::Of(w).Load(w);
  BuildInfo(w, panel, mgr);
  BuildSoundRow(w, panel);
  BuildNotationRow(w, panel, mgr);
  BuildLanguages(w, panel, mgr);
  BuildActions(w, panel, mgrObj);
  BuildPlayActions(w, panel);
  // The panel is registered before the tab is built, since the tab's paint and tap both go by the
  // stack's view of this panel.
  ui::PanelStack::Of(w).Register(panel, close, ui::Cover::Box, GameState::Option);
  BuildTab(w, panel);
}

}  // namespace shell
