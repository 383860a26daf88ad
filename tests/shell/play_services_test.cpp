// The play services in the game against a running reference server: sign-in, the boards,
// the achievements, the session kept on the device only, the cloud-save page and progress as
// text.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "core/save_keys.h"
#include "persistence/cloud_save_text.h"
#include "persistence/game_data_document.h"
#include "persistence/play_texts.h"
#include "platform/app_identity.h"
#include "platform/clipboard.h"
#include "shell/play_fixture.h"

namespace imtest {
namespace {

using Play = PlayFixture;

TEST_F(Play, SignedOutTheBoardsOpenTheSignInAndSubmitNothing) {
  OpenMain();
  Press("Bn_OpenOptionPanel");
  // The manager is looked up through a static pointer that may still be null, so the test waits
  // for it before using the buttons.
  ASSERT_TRUE(Await([this] { return Gpgs() != nullptr; }));
  Click("Bn_ShowLeaderboardUI");
  EXPECT_TRUE(IsOpen("Panel_SignIn"));
  EXPECT_FALSE(IsOpen("Panel_Leaderboards"));
  // A score sent by mistake gets half a second to reach the server before the board is read.
  RunSeconds(0.5);
  backup::PlayClient watcher = Rival("watcher");
  // The watcher has signed in itself and the board still counts 0 players, so signing in alone
  // enters nobody.
  EXPECT_EQ(watcher.Board("leaderboard_highest_level").get("players"), "0");
  // The back key leaves the sign-in as its cancel button does.
  BackKey();
  EXPECT_FALSE(IsOpen("Panel_SignIn"));
}

TEST_F(Play, TheLevelAndEveryCounterAboveZeroReachTheirBoardsAndTheScreenShowsThem) {
  // The rival's 50 lies above the player's 37, which fixes the order of the two rows checked
  // below.
  Rival("rival_a").Score("leaderboard_highest_level", 50);
  OpenMain();
  Press("Bn_OpenOptionPanel");
  eng::PrefStore& p = prefs();
  p.SetString(keys::kMyLevelLong, "37");
  // Only the second and fifth counters are above zero; the zeros are there to show that they are
  // not reported.
  const char* counts[5] = {"0", "12", "0", "0", "3"};
  for (int i = 0; i < 5; ++i) p.SetString(keys::Indexed(keys::kConquestContryCount, i), counts[i]);
  Click("Bn_SignIn");
  ASSERT_TRUE(SignInThroughThePanel("Miner_7", "pw_1"));
  EXPECT_FALSE(IsOpen("Panel_SignIn"));
  Click("Bn_ShowLeaderboardUI");
  // The screen is open before any report is answered.
  EXPECT_TRUE(IsOpen("Panel_Leaderboards"));
  // This is read before any waiting, while the reports are still out, and shows that opening the
  // screen did not depend on them.
  EXPECT_GT(Gpgs()->Pending(), 0);
  // Both conditions are needed: the reports must be answered, and the board must have been filled
  // with a second row.
  ASSERT_TRUE(Await([this] { return Gpgs()->Pending() == 0 && Obj("LeaderboardRow_2")->activeSelf(); }));
  EXPECT_EQ(In("LeaderboardRow_1", "Label_PlayerName"), "rival_a");
  EXPECT_EQ(In("LeaderboardRow_2", "Label_PlayerName"), "Miner_7");
  EXPECT_EQ(In("LeaderboardRow_2", "Label_Score"), "37");
  EXPECT_FALSE(Obj("LeaderboardSpinner")->activeSelf());
  backup::PlayClient watcher = Rival("watcher");
  const char* boards[5] = {"leaderboard_conquest_of_olis", "leaderboard_conquest_of_ellond",
                           "leaderboard_conquest_of_lothlonde", "leaderboard_conquest_of_einaland",
                           "leaderboard_conquest_of_gondolien"};
  // An entry reads rank, name, score. The order follows the counters above: 12 belongs to the
  // second board, 3 to the fifth, and the other three stay empty.
  const std::vector<std::string> expected[5] = {{}, {"1 Miner_7 12"}, {}, {}, {"1 Miner_7 3"}};
  for (int i = 0; i < 5; ++i) EXPECT_EQ(watcher.Board(boards[i]).top, expected[i]) << boards[i];
  // The tab of a conquest board shows that board.
  Click("Bn_Board_5");
  ASSERT_TRUE(Await([this] { return Obj("LeaderboardRow_1")->activeSelf(); }));
  EXPECT_EQ(In("LeaderboardRow_1", "Label_Score"), "3");
  // The level board had filled this row, so changing the tab has to hide what the new board does
  // not use.
  EXPECT_FALSE(Obj("LeaderboardRow_2")->activeSelf());
}

TEST_F(Play, BelowTheTopTheOwnRowStandsAmongItsNeighbours) {
  // The scores run from 1000 for r0x down to 977 for r23x, one apart, so each rival's rank is its
  // number plus one.
  for (int i = 0; i < 24; ++i) Rival("r" + std::to_string(i) + "x").Score("leaderboard_highest_level", 1000 - i);
  prefs().SetString(keys::kMyLevelLong, "977");  // ties with the 24th, who came first
  OpenMain();
  Press("Bn_OpenOptionPanel");
  Click("Bn_SignIn");
  ASSERT_TRUE(SignInThroughThePanel("Miner_7", "pw_1"));
  Click("Bn_ShowLeaderboardUI");
  ASSERT_TRUE(Await([this] { return Gpgs()->Pending() == 0 && Obj("LeaderboardRow_Me")->activeInHierarchy(); }));
  // All 24 rivals stand ahead: 23 with more points, and r23x with the same 977 but an earlier
  // entry.
  EXPECT_EQ(In("LeaderboardRow_Me", "Label_Rank"), "25");
  // Near rows 0 and 1 hold the two ranks above the player's own, here 23 and 24, so row 1 shows
  // r23x.
  EXPECT_EQ(In("LeaderboardRow_Near_1", "Label_PlayerName"), "r23x");
  EXPECT_FALSE(Obj("LeaderboardRow_Near_4")->activeSelf());  // nobody below
  EXPECT_TRUE(Obj("LeaderboardRow_20")->activeSelf());
  // Rank 21: its neighbours above are in the top already and are not shown twice.
  Rival("r_top").Score("leaderboard_highest_level", 2000);
  // r_top takes rank 1 and r0x to r18x, with 1000 to 982, take ranks 2 to 20. The tie at 982 goes
  // to r18x, which leaves 21 for the player.
  prefs().SetString(keys::kMyLevelLong, "982");  // after r18x, who came first: 21st
  Click("Bn_ShowLeaderboardUI");
  // The wait is for the text "21", because the row may still show 25 from the first opening.
  ASSERT_TRUE(Await([this] { return Gpgs()->Pending() == 0 && In("LeaderboardRow_Me", "Label_Rank") == "21"; }));
  // Near rows 0 and 1 would be ranks 19 and 20, which the top twenty already lists; row 3 is rank
  // 22 and stays.
  EXPECT_FALSE(Obj("LeaderboardRow_Near_0")->activeSelf());
  EXPECT_FALSE(Obj("LeaderboardRow_Near_1")->activeSelf());
  EXPECT_TRUE(Obj("LeaderboardRow_Near_3")->activeSelf());
}

TEST_F(Play, AFailedBoardShowsAMessageAndARetryNotAnEmptyBoard) {
  OpenMain();
  Press("Bn_OpenOptionPanel");
  Click("Bn_SignIn");
  ASSERT_TRUE(SignInThroughThePanel("Miner_7", "pw_1"));
  // The server goes only after the sign-in, so it is the board's request that fails and not the
  // session.
  server.reset();  // the server goes away
  Click("Bn_ShowLeaderboardUI");
  // The spinner has to show right after the click, before the failure is known.
  EXPECT_TRUE(Obj("LeaderboardSpinner")->activeSelf());
  ASSERT_TRUE(Await([this] { return Obj("Bn_LeaderboardRetry")->activeSelf(); }));
  EXPECT_EQ(Text("Label_LeaderboardMessage"), play::T(play::kBoardFailed));
  EXPECT_FALSE(Obj("LeaderboardRow_1")->activeSelf());
}

TEST_F(Play, AchievementOperationsNeverUnlockAnything) {
  OpenMain();
  Press("Bn_OpenOptionPanel");
  ASSERT_TRUE(Await([this] { return Gpgs() != nullptr; }));
  for (const char* op : {"UnlockAchievementA", "UnlockAchievementB", "IncrementAchievement"}) {
    eng::SendMessage(Obj("GpgsMgr"), op, eng::Arg(5));
    EXPECT_TRUE(IsOpen("Panel_SignIn")) << op;  // signed out: the sign-in, nothing else
    // Cancelling closes the panel again; otherwise the check for the next operation would pass on
    // the panel left open by this one.
    Click("Bn_SignInCancel");
  }
  Click("Bn_ShowAchievementUI");
  EXPECT_TRUE(IsOpen("Panel_SignIn"));
  // The achievements button has already opened the sign-in, so the form is filled in without a
  // click on Bn_SignIn.
  ASSERT_TRUE(SignInThroughThePanel("Miner_7", "pw_1"));
  // The same messages are sent again with a session, since until now they only led to the sign-in.
  for (const char* op : {"UnlockAchievementA", "UnlockAchievementB", "IncrementAchievement"})
    eng::SendMessage(Obj("GpgsMgr"), op, eng::Arg(5));
  EXPECT_FALSE(IsOpen("Panel_SignIn"));
  Click("Bn_ShowAchievementUI");
  EXPECT_TRUE(IsOpen("Panel_PlayAchievements"));
  EXPECT_EQ(In("PlayAchievement_achievement_500_game_level", "Label_AchievementState"), play::T(play::kLocked));
}

TEST_F(Play, TheSessionSignsInSilentlyAndNeverLeavesTheDevice) {
  // The process id in the name keeps test processes that run side by side from sharing one
  // clipboard file.
  const auto clip = std::filesystem::temp_directory_path() / ("idlemine-clip-" + std::to_string(::getpid()));
  eng::InstallClipboard(eng::MakeFileClipboard(clip.string()));
  OpenMain();
  Press("Bn_OpenOptionPanel");
  Click("Bn_SignIn");
  ASSERT_TRUE(SignInThroughThePanel("Miner_7", "pw_1"));
  const std::string token = prefs().GetString(GpgsMgr::kTokenKey);
  // The length is asserted because the searches below depend on it: an empty token would be found
  // at position 0 of every text.
  ASSERT_EQ(token.size(), 64u);
  EXPECT_EQ(Text("Label_PlayerBadge"), "Miner_7");
  EXPECT_FALSE(Obj("Bn_SignIn")->activeSelf());
  // The next start signs in from the stored session, without the panel.
  LoadSceneNow("Main");
  // The scene has just been loaded anew, so the pointer is tested before it is used.
  ASSERT_TRUE(Await([this] { return Gpgs() && Gpgs()->IsSignedIn(); }));
  EXPECT_FALSE(IsOpen("Panel_SignIn"));
  Press("Bn_OpenOptionPanel");
  Click("Bn_ExportProgress");
  std::ifstream in(clip);
  const std::string exported((std::istreambuf_iterator<char>(in)), {});
  // The export has to parse first; an empty or broken text would not contain the token either and
  // would prove nothing.
  EXPECT_TRUE(cloudsave::Parse(exported).ok());
  // The token is searched for in three forms of the progress: the text on the clipboard, the same
  // kind of text built directly, and the saved document.
  for (const std::string& copy : {exported, cloudsave::Build(prefs()),
                                  GameDataDocument::Write(prefs(), eng::kApplicationId, "2026-12-24")})
    EXPECT_EQ(copy.find(token), std::string::npos);
  EXPECT_FALSE(Logged(token));
  EXPECT_FALSE(Logged("pw_1"));
  Click("Bn_SignOut");
  // With the key gone, the next start has no stored session to sign in from.
  EXPECT_FALSE(prefs().HasKey(GpgsMgr::kTokenKey));
  EXPECT_EQ(Text("Label_PlayerBadge"), play::T(play::kNotSignedIn));
  EXPECT_TRUE(Obj("Bn_SignIn")->activeSelf());
  std::filesystem::remove(clip);
}

TEST_F(Play, WrongPasswordsAndAMissingServerAreSaidOnThePanel) {
  OpenMain();
  Press("Bn_OpenOptionPanel");
  // The rival signs in under this name with the password "pw", so the name is already in use when
  // the player tries another password.
  Rival("taken");
  Click("Bn_SignIn");
  // The fields are filled by hand because SignInThroughThePanel waits for a successful sign-in and
  // would use up all its frames here.
  Obj("Input_PlayerName")->GetComponent<eng::TextInput>()->text = "taken";
  Obj("Input_PlayerPw")->GetComponent<eng::TextInput>()->text = "not_pw";
  Click("Bn_SignInGo");
  ASSERT_TRUE(Await([this] { return !Text("Label_SignInMessage").empty(); }));
  EXPECT_EQ(Text("Label_SignInMessage"), play::T(play::kWrongPassword));
  EXPECT_FALSE(Gpgs()->IsSignedIn());
  EXPECT_TRUE(IsOpen("Panel_SignIn"));
  settings().Set("games.server_url", "");
  Click("Bn_SignInGo");
  // There is no Await before this check: without an address the message has to stand there right
  // after the click.
  EXPECT_EQ(Text("Label_SignInMessage"), play::T(play::kNoServer));
}

TEST_F(Play, APastedTextIsRefusedWholeOrShownAndAppliedOnlyOnOk) {
  const auto clip = std::filesystem::temp_directory_path() / ("idlemine-clip2-" + std::to_string(::getpid()));
  eng::InstallClipboard(eng::MakeFileClipboard(clip.string()));
  OpenMain();
  Press("Bn_OpenOptionPanel");
  eng::PrefStore& p = prefs();
  // This text serves twice: as the base for the altered ones, and as the yardstick that a refused
  // import changed nothing.
  const std::string mine = cloudsave::Build(p);
  std::string other = mine;
  // The part before the first underscore is the level, so the other text differs from the player's
  // own in the level alone.
  other.replace(0, other.find('_'), "42");
  const std::string before = p.GetString(keys::kMyLevelLong);
  eng::TheClipboard().SetText(mine.substr(0, mine.size() - 4));  // short
  Click("Bn_ImportProgress");
  EXPECT_FALSE(IsOpen("Panel_ImportProgress"));
  EXPECT_EQ(Text("Panel_ProgressMessage/Card/Label_Message"), play::T(play::kBadText));
  // The whole progress is compared and not just the level, so an import that was applied in part
  // would show.
  EXPECT_EQ(cloudsave::Build(p), mine);
  Click("Bn_Panel_ProgressMessageOk");
  // A line break at the end, as copying often adds, must not make the text invalid.
  eng::TheClipboard().SetText(other + "\n");
  Click("Bn_ImportProgress");
  ASSERT_TRUE(IsOpen("Panel_ImportProgress"));
  EXPECT_NE(Text("Label_ImportInfo").find("42"), std::string::npos);
  BackKey();
  EXPECT_FALSE(IsOpen("Panel_ImportProgress"));
  // Leaving with the back key stores nothing; the same clipboard text is then imported again and
  // confirmed.
  EXPECT_EQ(p.GetString(keys::kMyLevelLong), before);
  Click("Bn_ImportProgress");
  Click("Bn_ImportProgressOk");
  // The store has the new level at once, while the label is checked only after the frames that
  // restart the game.
  EXPECT_EQ(p.GetString(keys::kMyLevelLong), "42");
  RunFrames(2);  // the game starts again from the store
  EXPECT_NE(Text("Label_MyLevel").find("42"), std::string::npos) << Text("Label_MyLevel");
  std::filesystem::remove(clip);
}

TEST_F(Play, TheCloudSavePageSavesLoadsAndSignedOutShowsNothing) {
  LoadSceneNow("GameDataSave");
  RunSeconds(0.5);
  // The label's text is kept so that the click while signed out can be shown to leave it alone.
  const std::string before = Text("Label_SaveDataInfo");
  Click("Bn_ShowCurrentGameData");
  EXPECT_EQ(Text("Label_SaveDataInfo"), before);
  EXPECT_FALSE(IsOpen("Panel_Popup_SaveData"));
  Click("Bn_SaveGameData");  // signed out: the sign-in
  ASSERT_TRUE(IsOpen("Panel_SignIn"));
  ASSERT_TRUE(SignInThroughThePanel("Miner_7", "pw_1"));
  // The gold is split over two keys, where one unit of kMyGoldB is worth 10^15: 2 and 5 together
  // read 2,000,000,000,000,005.
  prefs().SetString(keys::kMyGold, "5");
  prefs().SetString(keys::kMyGoldB, "2");
  Click("Bn_SaveGameData");
  ASSERT_TRUE(Await([this] { return Text("Label_CloudMessage") == play::T(play::kSavedToCloud); }));
  Click("Bn_ShowCurrentGameData");
  EXPECT_EQ(Text("Label_SaveDataInfo"), prefs().GetString(keys::kMyLevelLong) + "\n2,000,000,000,000,005");
  // The local gold is cleared after the upload, so the amount seen later can only have come from
  // the cloud.
  prefs().SetString(keys::kMyGoldB, "0");
  prefs().SetString(keys::kMyGold, "0");
  Click("Bn_ShowCurrentGameData");
  // Zero gold leaves the second line blank: the level, a line break and nothing more.
  EXPECT_EQ(Text("Label_SaveDataInfo"), prefs().GetString(keys::kMyLevelLong) + "\n");
  Click("Bn_ClosePopupSaveData");
  // The popup gets time to close, because the next wait looks for the same panel to open.
  RunSeconds(0.5);
  Click("Bn_LoadFromCloud");
  ASSERT_TRUE(Await([this] { return IsOpen("Panel_Popup_SaveData"); }));
  // The popup shows the cloud's amount before anything is taken over; the store is written by the
  // commit that follows.
  EXPECT_NE(Text("Label_CloudSaveInfo").find("2,000,000,000,000,005"), std::string::npos);
  Click("Bn_CommitGameData");
  EXPECT_TRUE(IsOpen("Panel_Quit_Load"));
  RunSeconds(0.2);
  // The 2 is back in the key that was set to 0 above, so the commit has replaced the local
  // progress.
  EXPECT_EQ(prefs().GetString(keys::kMyGoldB), "2");
}

}  // namespace
}  // namespace imtest
