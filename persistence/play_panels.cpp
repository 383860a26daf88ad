/*
 * Builds the play services' objects in code and wires them together. BuildPlayServices creates the
 * manager first, because each builder stores its panel in the manager's fields, and the sign-in
 * builder its inputs, message and spinner too. The boards and the saved-games chooser carry a
 * component of their own, which is given its rows, spinner and message here and is reached from
 * the button handlers through a CompRef. The sign-in buttons send named messages to the manager
 * instead.
 */
#include "persistence/play_panels.h"

#include <string>

#include "persistence/gpgs_mgr.h"
#include "persistence/leaderboard_panel.h"
#include "persistence/play_dialog.h"
#include "persistence/play_texts.h"
#include "persistence/saved_games_panel.h"
#include "platform/game_object.h"
#include "platform/widgets/button.h"
#include "platform/widgets/label.h"
#include "platform/widgets/text_input.h"
#include "platform/scene_objects.h"
#include "ui/hud_art.h"
#include "ui/hud_parts.h"
#include "ui/message_box.h"
#include "ui/panel_stack.h"
#include "ui/spinner.h"
#include "ui/text_field.h"

namespace {

// Ids in the language table. kFirstCountryText starts a run of consecutive ids, so board tabs 1 to
// 5 show texts 63 to 67.
constexpr int kSignInText = 106, kLeaderboardsText = 107, kPasswordText = 101, kCancelText = 83,
              kAchievementsText = 50, kLevelText = 52, kFirstCountryText = 63;
constexpr uint32_t kMessageColour = 0xffb08a;

// The node must already carry a Button, as one from DialogButton does: the component is used
// without a test.
void OnTap(eng::GameObject* bn, std::function<void()> fn) {
  bn->GetComponent<eng::Button>()->onClick.push_back(std::move(fn));
}

// The label starts empty and is filled at run time. The Label is returned rather than its node, so
// that the caller can keep it in a reference or set its alignment.
eng::Label* WrappedText(eng::World& w, const std::string& name, eng::GameObject* parent, eng::Vec3 pos,
                        eng::Vec2 size, float font, uint32_t colour) {
  eng::GameObject* o = hud::TextNode(w, name, parent, pos, size, font, colour);
  auto* l = o->GetComponent<eng::Label>();
  l->wrap = true;
  return l;
}

void BuildSignIn(eng::World& w, GpgsMgr* mgr) {
  // The empty close name makes BuildDialog return before it registers the panel, so the
  // registration at the end of this function has to stay.
  play::Dialog d = play::BuildDialog(w, "Panel_SignIn", {600, 560}, "");
  hud::Caption(w, "Label_SignInTitle", d.card, {0, 220, 0}, {500, 56}, 40, hud::kGoldText, kSignInText);
  play::PlayCaption(w, "Label_PlayerNameCaption", d.card, {-120, 150, 0}, {260, 34}, 24, hud::kTan,
                    play::kPlayerName);
  mgr->_inputPlayerName = ui::BuildTextField(w, "Input_PlayerName", d.card, {0, 100, 0}, {500, 64}, "", false, 32);
  hud::Caption(w, "Label_PlayerPwCaption", d.card, {-120, 30, 0}, {260, 34}, 24, hud::kTan, kPasswordText);
  mgr->_inputPlayerPw = ui::BuildTextField(w, "Input_PlayerPw", d.card, {0, -20, 0}, {500, 64}, "", true, 32);
  mgr->_labelSignInMessage = WrappedText(w, "Label_SignInMessage", d.card, {0, -100, 0}, {520, 70}, 24, kMessageColour);
  // Shares its place with the message label, so showing both at once would draw one over the
  // other.
  ui::Spinner* spinner = ui::BuildSpinner(w, "SignInSpinner", d.card, {0, -100, 0}, 64);
  spinner->gameObject()->SetActive(false);
  mgr->_signInSpinner = spinner->gameObject();
  eng::GameObject* cancel =
      play::DialogButton(w, "Bn_SignInCancel", d.card, {-140, -200, 0}, {240, 80}, play::kBrown, kCancelText);
  eng::GameObject* go = play::DialogButton(w, "Bn_SignInGo", d.card, {140, -200, 0}, {240, 80}, play::kGreen, kSignInText);
  // The methods are named as text, so the compiler will not notice if SignInCancel or SignInGo is
  // renamed in GpgsMgr.
  hud::SendOnTap(cancel, mgr->gameObject(), "SignInCancel");
  hud::SendOnTap(go, mgr->gameObject(), "SignInGo");
  mgr->_panelSignIn = d.panel;
  // Cancel stands in for the close button, so the back key takes the same SignInCancel path as a
  // tap.
  ui::PanelStack::Of(w).Register(d.panel, cancel, ui::Cover::Screen);
}

// The child names are a contract with FillBoardRow, which looks up "Mark" and the three labels by
// name and silently passes over one it cannot find.
eng::GameObject* BoardRowObject(eng::World& w, const std::string& name, eng::GameObject* parent, float y) {
  eng::GameObject* row = hud::Node(w, name, parent, {0, y, 0}, {640, 34});
  hud::Paint(row, [](eng::Canvas& c, float x, float ry, float wd, float h, const eng::Image&) {
    c.FillRoundRect(x, ry, wd, h, 8, hud::C(0x000000, 0.18f));
  });
  // Added before the labels, so that the highlight lies under the text.
  eng::GameObject* mark = hud::Node(w, "Mark", row, {0, 0, 0}, {640, 34});
  hud::Paint(mark, [](eng::Canvas& c, float x, float ry, float wd, float h, const eng::Image&) {
    c.FillRoundRect(x, ry, wd, h, 8, hud::C(0xffd24a, 0.28f));
  });
  mark->SetActive(false);
  hud::TextNode(w, "Label_Rank", row, {-270, 0, 0}, {80, 30}, 22, hud::kGoldText, eng::TextAlign::Right);
  hud::TextNode(w, "Label_PlayerName", row, {-40, 0, 0}, {330, 30}, 22, hud::kCream, eng::TextAlign::Left);
  hud::TextNode(w, "Label_Score", row, {210, 0, 0}, {200, 30}, 22, hud::kCream, eng::TextAlign::Right);
  row->SetActive(false);
  return row;
}

void BuildLeaderboards(eng::World& w, GpgsMgr* mgr) {
  play::Dialog d = play::BuildDialog(w, "Panel_Leaderboards", {700, 1170}, "Bn_CloseLeaderboards");
  // The card is 1170 high on a 1280 screen: moved down by 20 it leaves 75 free above and 35 below.
  d.card->localPosition = {0, -20, 0};
  auto* panel = d.panel->AddComponent<LeaderboardPanel>();
  hud::Caption(w, "Label_LeaderboardsTitle", d.card, {0, 548, 0}, {480, 50}, 36, hud::kGoldText, kLeaderboardsText);
  // The handlers below capture this by value and test it at each tap, so a tap does nothing once
  // the component is gone.
  eng::CompRef<LeaderboardPanel> self(panel);
  for (int i = 0; i < LeaderboardPanel::kBoards; ++i) {
    const std::string name = "Bn_Board_" + std::to_string(i);
    // Centres run from -275 to 275 in steps of 110; at 104 wide, neighbouring tabs keep a gap of
    // 6.
    eng::GameObject* tab = hud::Node(w, name, d.card, {-275.0f + 110.0f * static_cast<float>(i), 490, 0}, {104, 56});
    hud::Paint(tab, [self, i](eng::Canvas& c, float x, float y, float wd, float h, const eng::Image& img) {
      // The chosen tab is read from the panel at paint time, so ShowBoard has no highlight to
      // move. The trim is drawn first and reaches 3 past the plank on each side.
      const bool on = self && self->board() == i;
      if (on) c.FillRoundRect(x - 3, y - 3, wd + 6, h + 6, 14, hud::C(hud::kTrim));
      hud::Plank(c, x, y, wd, h, 12, hud::Pressed(img));
    });
    hud::AddButton(tab)->onClick.push_back([self, i] {
      if (LeaderboardPanel* p = self.get()) p->ShowBoard(i);
    });
    hud::Caption(w, "Label_Board_" + std::to_string(i), tab, {0, 2, 0}, {96, 40}, 20, hud::kCream,
                 i == 0 ? kLevelText : kFirstCountryText + i - 1);
  }
  for (int k = 0; k < LeaderboardPanel::kTopRows; ++k) {
    // The step equals the row height, so the rows touch: row 1 sits at 436 and row 20 at 436 - 646
    // = -210. Changing the row count or height means moving the near group too.
    panel->rows[k] = BoardRowObject(w, "LeaderboardRow_" + std::to_string(k + 1), d.card, 436.0f - 34.0f * k);
  }
  // Below the top, after a gap: the player's row among its neighbours.
  eng::GameObject* near = hud::Node(w, "LeaderboardNear", d.card, {0, -346, 0}, {640, 210});
  hud::TextNode(w, "Label_NearGap", near, {0, 104, 0}, {100, 24}, 22, hud::kTan, eng::TextAlign::Center, "· · ·");
  for (int k = 0; k < LeaderboardPanel::kNearRows; ++k) {
    // Fill puts the player's own rank in slot kNearRows / 2, so place 2 is LeaderboardRow_Me and
    // the others end in 0, 1, 3 and 4.
    const std::string name = k == LeaderboardPanel::kNearRows / 2 ? "LeaderboardRow_Me" : "LeaderboardRow_Near_" + std::to_string(k);
    panel->near[k] = BoardRowObject(w, name, near, 70.0f - 34.0f * k);
  }
  // The group and its rows are hidden separately, so Fill has to switch on both.
  near->SetActive(false);
  panel->nearGroup = near;
  // The spinner, message and retry button lie across the rows' area; that works because Refresh
  // hides the rows before it shows any of them.
  ui::Spinner* spinner = ui::BuildSpinner(w, "LeaderboardSpinner", d.card, {0, 150, 0}, 96);
  spinner->gameObject()->SetActive(false);
  panel->spinner = spinner->gameObject();
  panel->message = WrappedText(w, "Label_LeaderboardMessage", d.card, {0, 60, 0}, {560, 90}, 28, hud::kCream);
  eng::GameObject* retry = play::DialogButton(w, "Bn_LeaderboardRetry", d.card, {0, -40, 0}, {240, 76}, play::kGreen,
                                              0, play::kRetry);
  OnTap(retry, [self] {
    if (LeaderboardPanel* p = self.get()) p->Retry();
  });
  retry->SetActive(false);
  panel->retry = retry;
  mgr->_panelLeaderboards = d.panel;
}

void BuildAchievements(eng::World& w, GpgsMgr* mgr) {
  play::Dialog d = play::BuildDialog(w, "Panel_PlayAchievements", {620, 640}, "Bn_ClosePlayAchievements");
  hud::Caption(w, "Label_PlayAchievementsTitle", d.card, {0, 262, 0}, {440, 50}, 36, hud::kGoldText,
               kAchievementsText);
  // Both arrays are read with the same i, so the level and the id of one achievement must keep the
  // same place. This panel has no component: the rows are complete as built.
  const int levels[5] = {10, 50, 100, 300, 500};
  const char* ids[5] = {"achievement_10_game_level", "achievement_50_game_level", "achievement_100_game_level",
                        "achievement_300_game_level", "achievement_500_game_level"};
  for (int i = 0; i < 5; ++i) {
    eng::GameObject* row = hud::Node(w, std::string("PlayAchievement_") + ids[i], d.card,
                                     {0, 170.0f - 90.0f * static_cast<float>(i), 0}, {560, 78});
    hud::Paint(row, [](eng::Canvas& c, float x, float y, float wd, float h, const eng::Image&) {
      hud::Inset(c, x, y, wd, h, 14);
    });
    hud::IconNode(w, "Icon", row, {-236, 0, 0}, 54, hud::Medal)->GetComponent<eng::Image>()->color.a = 0.35f;
    // One play text serves all five rows, with the number in a label of its own that needs no
    // translation. PlayCaption takes no alignment, so it is set afterwards.
    eng::GameObject* caption = play::PlayCaption(w, "Label_AchievementName", row, {-70, 0, 0}, {230, 40}, 24,
                                                 hud::kCream, play::kReachLevel);
    caption->GetComponent<eng::Label>()->align = eng::TextAlign::Left;
    hud::TextNode(w, "Label_AchievementLevel", row, {90, 0, 0}, {90, 40}, 26, hud::kGoldText, eng::TextAlign::Left,
                  std::to_string(levels[i]));
    play::PlayCaption(w, "Label_AchievementState", row, {200, 0, 0}, {130, 40}, 22, hud::kTan, play::kLocked);
  }
  mgr->_panelPlayAchievements = d.panel;
}

void BuildSavedGames(eng::World& w, GpgsMgr* mgr) {
  play::Dialog d = play::BuildDialog(w, "Panel_SavedGames", {620, 860}, "Bn_CloseSavedGames");
  auto* panel = d.panel->AddComponent<SavedGamesPanel>();
  hud::TextNode(w, "Label_SavedGamesTitle", d.card, {0, 370, 0}, {480, 50}, 34, hud::kGoldText,
                eng::TextAlign::Center, SavedGamesPanel::kTitle);
  eng::CompRef<SavedGamesPanel> self(panel);
  for (int n = 0; n < SavedGamesPanel::kShown; ++n) {
    eng::GameObject* row = hud::Node(w, "SavedGame_" + std::to_string(n), d.card,
                                     {0, 270.0f - 130.0f * static_cast<float>(n), 0}, {560, 118});
    hud::Paint(row, [](eng::Canvas& c, float x, float y, float wd, float h, const eng::Image& img) {
      hud::Plank(c, x, y, wd, h, 14, hud::Pressed(img));
    });
    // The row number is captured by value, so each row's handler keeps its own n after the loop
    // has moved on.
    hud::AddButton(row)->onClick.push_back([self, n] {
      if (SavedGamesPanel* p = self.get()) p->OnSavedGameSelected(n);
    });
    // A wrapped label starts at its middle and runs down: the box reaches below the row.
    auto* info = WrappedText(w, "Label_SaveInfo", row, {-40, 30, 0}, {440, 200}, 24, hud::kCream);
    info->align = eng::TextAlign::Left;
    eng::GameObject* del = hud::Node(w, "Bn_DeleteSavedGame_" + std::to_string(n), row, {236, 0, 0}, {64, 64});
    hud::Paint(del, [](eng::Canvas& c, float x, float y, float wd, float h, const eng::Image& img) {
      hud::BevelButton(c, x, y, wd, h, 14, hud::C(play::kRed), hud::Pressed(img));
      hud::CloseCross(c, x + wd / 2, y + h / 2, wd * 0.26f);
    });
    hud::AddButton(del)->onClick.push_back([self, n] {
      if (SavedGamesPanel* p = self.get()) p->AskDelete(n);
    });
    row->SetActive(false);
    // The place in rows must match the n captured above, since the handlers pass the panel nothing
    // but that number.
    panel->rows[n] = row;
  }
  ui::Spinner* spinner = ui::BuildSpinner(w, "SavedGamesSpinner", d.card, {0, 100, 0}, 96);
  spinner->gameObject()->SetActive(false);
  panel->spinner = spinner->gameObject();
  panel->message = WrappedText(w, "Label_SavedGamesMessage", d.card, {0, 0, 0}, {540, 90}, 28, hud::kCream);
  // Built after the chooser, so that the question can lie over the list it is about.
  panel->confirm = ui::BuildMessageBox(w, "Panel_ConfirmDeleteSave");
  mgr->_panelSavedGames = d.panel;
}

}  // namespace

GpgsMgr* BuildPlayServices(eng::World& w) {
  play::RegisterTexts();
  auto* mgr = eng::CreateObject(w, "GpgsMgr")->AddComponent<GpgsMgr>();
  // Each builder fills its own panel reference in the manager; without the call that reference
  // stays unset and the manager has no such screen to open.
  BuildLeaderboards(w, mgr);
  BuildAchievements(w, mgr);
  BuildSavedGames(w, mgr);
  // Last, so that it lies over the screen that asked for it.
  BuildSignIn(w, mgr);
  return mgr;
}
