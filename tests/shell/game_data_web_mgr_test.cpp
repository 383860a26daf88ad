// The web backup screens in the real "GameDataSave" scene: input checks, timed texts, the
// loading panel while the network works, the confirmation, and a whole backup and restore
// through the reference server back into the game.
#include "persistence/game_data_web_mgr.h"

#include <gtest/gtest.h>

#include <sqlite3.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <functional>
#include <thread>

#include "core/login_mgr.h"
#include "core/save_keys.h"
#include "localization/language_data_load.h"
#include "persistence/game_data_document.h"
#include "persistence/game_data_scene.h"
#include "persistence/reference_server.h"
#include "persistence/web_www_mgr.h"
#include "platform/backends/net/curl_http_client.h"
#include "platform/backends/net/evp_md5.h"
#include "platform/log.h"
#include "platform/pref_store.h"
#include "platform/settings.h"
#include "platform/wall_clock.h"
#include "platform/widgets/label.h"
#include "platform/widgets/text_input.h"
#include "platform/world.h"
#include "shell/scene_registry.h"
#include "support/recording_server.h"
#include "support/scene_fixture.h"
#include "support/shots.h"
#include "ui/spinner.h"

namespace imtest {
namespace {

// Plays the backup and restore screens through their own buttons, fields and labels against a
// local HTTP server, which either gives canned answers and records requests or really keeps a
// save. SetUp installs the hash and the HTTP client and runs the startup scene; a test then calls
// OpenBackup before it uses Backup or Restore. Those two only fill in a form and send it, so a
// test that needs the reply waits for it with Paced. Results are read from labels, panels and the
// preference store. The last test builds its own world, because it needs a store in a file.
class GameDataWebMgrTest : public SceneFixture {
 protected:
  void SetUp() override {
    WriteNewGame(world().prefs(), "2026-12-01 12:00:00", "Player1");
    eng::InstallEvpMd5();
    world().SetHttp(eng::OpenCurlHttpClient());
    shell::RegisterGameScenes(world());
    world().LoadSceneNow(shell::kStartupScene);  // the language table, for the whole run
    RunSeconds(2);
  }
  void OpenBackup(const std::string& base, const std::string& secret = "k3y9") {
    // The settings are in place before the scene loads, so the scene comes up with this server
    // already configured.
    world().settings().Set("backup.base_url", base);
    world().settings().Set("backup.secret", secret);
    world().LoadSceneNow(shell::kGameDataSaveScene);
    RunFrames(2);
    Click("Bn_ShowSystemOld");
  }
  void BackKey() {
    world().input().backReleased = true;
    RunFrames(1);
  }
  void Type(const char* input, const std::string& text) { Obj(input)->GetComponent<eng::TextInput>()->text = text; }
  std::string Label(const char* name) { return Obj(name)->GetComponent<eng::Label>()->text; }
  bool Shown(const char* name) { return Obj(name)->activeInHierarchy(); }
  // Looks the expected text up by number, 111 giving the key TRANS_111, so the tests hold no
  // wording of their own.
  static std::string T(int id) { return LanguageDataLoad::Text("TRANS_" + std::to_string(id)); }
  // Frames of 1/60 s real time each until done, as a window would run them.
  bool Paced(const std::function<bool()>& done, int maxFrames = 1200) {
    // The default 1200 frames allow about 20 seconds of real time before giving up.
    for (int i = 0; i < maxFrames; ++i) {
      const auto start = std::chrono::steady_clock::now();
      RunFrames(1);
      if (done()) return true;
      // The server answers in real time while RunFrames advances only the game's clock; without
      // this sleep the frames could run out before a reply arrived.
      std::this_thread::sleep_until(start + std::chrono::microseconds(16667));
    }
    return false;
  }
  void Backup(const std::string& id, const std::string& pw, const std::string& again) {
    // Opens the form, fills it in and sends it, but does not wait for an answer, so a caller can
    // look at the refusal text or the loading panel straight away.
    Click("Bn_ShowPanelDataSave");
    Type("Input_SaveId", id);
    Type("Input_SavePw", pw);
    Type("Input_SavePwAgain", again);
    Click("Bn_StartUserDataSave");
  }
  void Restore(const std::string& id, const std::string& pw) {
    Click("Bn_ShowPanelDataLoad");
    Type("Input_LoadId", id);
    Type("Input_LoadPw", pw);
    Click("Bn_StartUserDataLoad");
  }
};

TEST_F(GameDataWebMgrTest, NameCheck) {
  // Refused are fewer than two characters, spaces, punctuation, line breaks and letters outside
  // ASCII. The literal with the two hex escapes is split because the b after it is itself a hex
  // digit and would be read as part of the escape.
  for (const char* bad : {"", "a", "ab c", "a-b", "\xC3\xA4" "b", "ab!", "a\nb"}) EXPECT_FALSE(GameDataWebMgr::NameStringCheck(bad)) << bad;
  for (const char* good : {"ab", "A_1", "__", "Player_2026"}) EXPECT_TRUE(GameDataWebMgr::NameStringCheck(good)) << good;
}

TEST_F(GameDataWebMgrTest, InputsAreRefusedBeforeAnyRequest) {
  RecordingServer server;
  OpenBackup(server.Base());
  struct Case {
    const char *id, *pw, *again;
    int text;
  };
  // 111 stands for a malformed entry and 110 for two well-formed passwords that differ. The third
  // case is both malformed and different and gets 111, so the form check comes first; the fourth
  // shows that case matters.
  const Case cases[] = {{"a", "pw", "pw", 111}, {"ab", "p w", "p w", 111}, {"ab", "pw", "pw-", 111},
                        {"ab", "pw", "pW", 110}, {"A_1", "pw", "px", 110}};
  for (const Case& c : cases) {
    Backup(c.id, c.pw, c.again);
    EXPECT_EQ(Label("Label_LogSaveText"), T(c.text)) << c.id << " " << c.pw << " " << c.again;
    EXPECT_FALSE(Shown("Panel_Loading"));
    // Lets the two-second text run out, or its timer would blank the text of the next case.
    RunSeconds(2.1);
  }
  Click("Bn_HidePanelDataSave");
  Restore("x", "pw");
  EXPECT_EQ(Label("Label_LogLoadText"), T(111));
  EXPECT_TRUE(server.Requests().empty());
}

TEST_F(GameDataWebMgrTest, AProgressThatMakesNoReadableDocumentIsNotUploaded) {
  RecordingServer server;
  // Written to the store beneath the batching layer. The document puts values in single quotes, so
  // this one would end early, as Value='12'3'.
  world().batchingStore().inner().SetString("MyGold", "12'3");  // damage no game writes
  OpenBackup(server.Base() + "/");  // a trailing slash names the same server
  Backup("ab", "pw", "pw");
  EXPECT_EQ(Label("Label_LogSaveText"), T(116));
  EXPECT_FALSE(Shown("Panel_Loading"));
  RunFrames(5);
  EXPECT_TRUE(server.Requests().empty());
  world().prefs().SetString("MyGold", "123");
  Backup("ab", "pw", "pw");
  ASSERT_TRUE(Paced([&] { return !server.Requests().empty(); }));
  // One slash after the host, although the base address ended in one as well.
  EXPECT_EQ(server.Requests()[0].path, "/usergamedata/dataupload.php");
}

TEST_F(GameDataWebMgrTest, StatusTextsRunTheirOwnTwoSeconds) {
  RecordingServer server;
  OpenBackup(server.Base());
  Backup("a", "pw", "pw");
  RunSeconds(1);
  // The second text appears at about 1 second and is gone at 2.05, well before two seconds of its
  // own.
  Backup("ab", "pw", "px");
  EXPECT_EQ(Label("Label_LogSaveText"), T(110));
  RunSeconds(1.05);  // the first text's two seconds are over: it empties the line
  EXPECT_EQ(Label("Label_LogSaveText"), "");
}

TEST_F(GameDataWebMgrTest, WithoutASecretThePanelsSaySoInsteadOfOpeningTheForms) {
  OpenBackup("http://127.0.0.1:9", "");
  EXPECT_TRUE(Shown("Label_BackupNotConfigured"));
  EXPECT_EQ(Label("Label_BackupNotConfigured"), T(kBackupNotConfiguredText));
  for (const char* opener : {"Bn_ShowPanelDataSave", "Bn_ShowPanelDataLoad"}) {
    SCOPED_TRACE(opener);
    Click(opener);
    RunFrames(1);
    EXPECT_FALSE(Shown("Panel_DataSave"));
    EXPECT_FALSE(Shown("Panel_DataLoad"));
    EXPECT_TRUE(Shown("Panel_Message"));
    EXPECT_EQ(Label("Label_Message"), T(kBackupNotConfiguredText));
    // The box closes by itself after about two seconds; the next opener must start without it.
    RunSeconds(2.2);
    EXPECT_FALSE(Shown("Panel_Message"));
  }
  // The web client refuses on its own too.
  Obj("GameDataWebMgr")->GetComponent<GameDataWebMgr>()->StartUserDataSave();
  // StartUserDataSave was called directly, past the panels that refuse to open; with no loading
  // panel up, no backup is under way.
  RunFrames(1);
  EXPECT_FALSE(Shown("Panel_Loading"));
}

TEST_F(GameDataWebMgrTest, DocumentsThatAreRefusedChangeNothing) {
  RecordingServer server;
  // The id check has to pass, or the restore would stop before it fetched the document under test.
  server.Answer("/usergamedata/dataidcheck.php", "download_ok");
  OpenBackup(server.Base());
  // A valid document of this new game; all but one of the refused documents below are this one
  // with a single spot altered.
  const std::string own = GameDataDocument::Write(world().prefs(), "net.idlemine.game", "2026-12-24");
  std::string tampered = own;
  // 26 is the length of the text searched for. If the document's format changes and the text is
  // not found, replace throws instead of quietly testing an unaltered document.
  tampered.replace(tampered.find("Name='UnitCount' Value='1'"), 26, "Name='UnitCount' Value='1x'");
  std::string foreign = own;
  foreign.replace(foreign.find("net.idlemine.game"), 17, "com.other.game");
  // Differs from the 1 in the document, so even a partial import would show.
  world().prefs().SetInt("UnitCount", 7);
  const auto keys = world().prefs().Keys();
  struct Case {
    std::string document;
    int text;
  };
  // A hostile or broken server's values under known keys: one refuses the whole document.
  auto with = [&own](const char* from, const char* to) {
    std::string d = own;
    d.replace(d.find(from), std::strlen(from), to);
    return d;
  };
  // One value each of a kind the game must not take in: the largest 32-bit integer as a count, a
  // negative level, a word for a number, and a huge float.
  const std::string hostile[] = {
      with("Name='UnitCount' Value='1'", "Name='UnitCount' Value='2147483647'"),
      with("Name='RebirthLv' Value='1'", "Name='RebirthLv' Value='-7'"),
      with("Name='MyRuby' Value='1'", "Name='MyRuby' Value='lots'"),
      with("Name='RateIt' Value='0' Format='i' />", "Name='RateIt' Value='0' Format='i' /><Data Name='SoundVolume' Value='1e30' Format='f' />"),
  };
  // Only the document of another application gets 123; damaged, cut-off and out-of-range ones
  // share 122.
  for (const Case& c : {Case{foreign, 123}, Case{tampered, 122}, Case{"<rows><Header", 122}, Case{hostile[0], 122},
                        Case{hostile[1], 122}, Case{hostile[2], 122}, Case{hostile[3], 122}}) {
    server.Answer("/usergamedata/data/ab.txt", c.document);
    Restore("ab", "pw");
    ASSERT_TRUE(Paced([&] { return !Shown("Panel_Loading"); }));
    EXPECT_EQ(Label("Label_LogLoadText"), T(c.text));
    EXPECT_FALSE(Shown("Panel_ReadHeaderInfo"));
    // The list of keys is compared as well, to catch an import that adds entries and leaves
    // UnitCount alone.
    EXPECT_EQ(world().prefs().Keys(), keys);
    EXPECT_EQ(world().prefs().GetInt("UnitCount"), 7);
    RunSeconds(2.1);
  }
}

TEST_F(GameDataWebMgrTest, BackupAndRestoreIntoAFreshStoreThenTheGame) {
  ReferenceServer server;
  world().prefs().SetString("MyGold", "987654321");
  world().prefs().SetString("MyLevelLong", "321");
  world().prefs().SetInt("UnitCount", 25);
  OpenBackup(server.Base());
  Backup("Miner_7", "pw_1", "pw_1");
  EXPECT_TRUE(Shown("Panel_Loading"));
  ui::Spinner* spinner = Obj("Panel_Loading/Spinner")->GetComponent<ui::Spinner>();
  // Taken while the request is out, to compare with the dot 0.3 seconds later.
  const int dot = spinner->HeadDot(world().time());
  ASSERT_TRUE(Paced([&] { return !Shown("Panel_Loading"); }));
  EXPECT_EQ(Label("Label_LogSaveText"), T(117));
  EXPECT_EQ(Label("Label_Message"), T(109));
  // The box closes by itself: it offers no button whose press would land, a moment too
  // late, on the restore button beneath.
  EXPECT_FALSE(Obj("Bn_Panel_MessageOk")->activeInHierarchy());
  EXPECT_FALSE(Obj("Bn_Panel_MessageCancel")->activeInHierarchy());
  RunSeconds(0.3);
  EXPECT_NE(spinner->HeadDot(world().time()), dot);  // it was moving while the loading panel was up
  // Together with the 0.3 seconds above this makes 2.1, just past the time the box stays up.
  RunSeconds(1.8);
  EXPECT_FALSE(Shown("Panel_DataSave"));  // the message box and the backup panel close together
  EXPECT_FALSE(Shown("Panel_Message"));

  // A fresh installation, as another phone's.
  for (const std::string& key : world().prefs().Keys()) world().prefs().DeleteKey(key);
  // Puts UnitCount back to 1, so that 1 further down means the restore was declined and 25 that it
  // went through.
  WriteNewGame(world().prefs(), "2026-12-02 12:00:00", "Player2");
  Restore("Miner_7", "pw_1");
  ASSERT_TRUE(Paced([&] { return Shown("Panel_ReadHeaderInfo"); }));
  EXPECT_FALSE(Shown("Panel_Loading"));
  // The confirmation shows the day of the save; the first ten characters of the formatted time are
  // its date.
  EXPECT_EQ(Label("Label_ReadHeaderInfo"), T(112) + eng::FormatLocalTime(kWallStart).substr(0, 10));
  Click("Bn_CancelReadData");
  EXPECT_FALSE(Shown("Panel_ReadHeaderInfo"));
  EXPECT_EQ(world().prefs().GetInt("UnitCount"), 1);

  // The save stays reserved for this installation's download window, served once.
  Restore("Miner_7", "pw_1");
  // Waits for the text itself, as it is cleared again after two seconds.
  ASSERT_TRUE(Paced([&] { return Label("Label_LogLoadText") == T(119); }));
  EXPECT_FALSE(Shown("Panel_ReadHeaderInfo"));
  RunSeconds(2.1);
  // Moves the server's clock on, so the test need not wait a real minute.
  server.Advance(std::chrono::seconds(61));  // once it has passed, the save can be restored
  Restore("Miner_7", "pw_1");
  ASSERT_TRUE(Paced([&] { return Shown("Panel_ReadHeaderInfo"); }));
  Click("Bn_OkReadData");
  EXPECT_EQ(world().prefs().GetString("MyGold"), "987654321");
  EXPECT_EQ(world().prefs().GetInt("UnitCount"), 25);
  EXPECT_FALSE(Shown("Panel_ReadHeaderInfo"));
  EXPECT_FALSE(Shown("Panel_DataLoad"));
  EXPECT_EQ(Label("Label_Message"), T(113));
  EXPECT_FALSE(Obj("Bn_Panel_MessageOk")->activeInHierarchy());
  // The report to the server goes out after the values are in the store; it gets its answer before
  // the scene is left.
  ASSERT_TRUE(Paced([] { return eng::LogContains("download check ok"); }));

  Click("Bn_GoLobby");
  RunSeconds(1);
  EXPECT_EQ(world().activeScene(), shell::kMainScene);
  // The level and the gold come from the restored strings, which shows that the main scene reads
  // them and not the new game's values.
  EXPECT_EQ(Label("Label_MyLevel"), "Lv.321");
  EXPECT_EQ(Label("Label_MyGold"), "987,654,321");
}

TEST_F(GameDataWebMgrTest, TheBackKeyClosesOneStepAtATimeThenReturnsToTheGame) {
  RecordingServer server;
  // Set by the test and read on the server's thread, hence atomic.
  std::atomic<bool> answer{false};
  // Holds the reply back so that the back key surely meets an open request. Only EXPECT checks
  // stand before the flag is set: an ASSERT failing there would return with this handler still
  // looping.
  server.Handle("/usergamedata/dataidcheck.php", [&](const httplib::Request&, httplib::Response& res) {
    while (!answer) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    res.set_content("download_ok", "text/plain");
  });
  // The document is written with 3 and the store then set to 7, so the value tells later whether
  // the restore took place.
  world().prefs().SetInt("UnitCount", 3);
  server.Answer("/usergamedata/data/ab.txt", GameDataDocument::Write(world().prefs(), "net.idlemine.game", "2026-12-24"));
  world().prefs().SetInt("UnitCount", 7);
  OpenBackup(server.Base());
  Restore("ab", "pw");
  BackKey();  // a request is out: the key waits for its answer
  EXPECT_TRUE(Shown("Panel_Loading"));
  EXPECT_TRUE(Shown("Panel_DataLoad"));
  answer = true;
  ASSERT_TRUE(Paced([&] { return Shown("Panel_ReadHeaderInfo"); }));
  BackKey();  // declines the restore
  EXPECT_FALSE(Shown("Panel_ReadHeaderInfo"));
  EXPECT_EQ(world().prefs().GetInt("UnitCount"), 7);
  EXPECT_TRUE(Shown("Panel_DataLoad"));

  // The form stayed open with its name and password, so it can be sent again without being filled
  // in.
  Click("Bn_StartUserDataLoad");
  ASSERT_TRUE(Paced([&] { return Shown("Panel_ReadHeaderInfo"); }));
  Click("Bn_OkReadData");
  EXPECT_EQ(world().prefs().GetInt("UnitCount"), 3);
  EXPECT_TRUE(Shown("Panel_Message"));
  BackKey();
  // Far shorter than the box's own two seconds, so it was the key that closed it.
  RunSeconds(0.3);
  EXPECT_FALSE(Shown("Panel_Message"));

  Click("Bn_ShowPanelDataSave");
  BackKey();
  EXPECT_FALSE(Shown("Panel_DataSave"));
  // This panel is moved aside rather than switched off, so its x position is checked: 0 when open,
  // kHiddenX when put away.
  EXPECT_EQ(Obj("Panel_SystemOld")->localPosition.x, 0);
  BackKey();
  EXPECT_EQ(Obj("Panel_SystemOld")->localPosition.x, GameDataScene::kHiddenX);
  EXPECT_EQ(world().activeScene(), shell::kGameDataSaveScene);
  BackKey();
  RunFrames(1);
  EXPECT_EQ(world().activeScene(), shell::kMainScene);
}

TEST_F(GameDataWebMgrTest, Screenshots) {
  IMTEST_SKIP_UNLESS_SHOTS();
  // Checks only that the picture could be saved; nothing is compared.
  auto shot = [&](const char* name) { EXPECT_TRUE(imtest::SaveShot(world(), std::string(name) + ".png")); };
  ReferenceServer server;
  OpenBackup(server.Base());
  shot("backup_web_panel");
  Backup("Miner_7", "pw_1", "pw_1");
  // A single frame, to catch the loading panel before the server's answer closes it.
  RunFrames(1);
  shot("backup_loading");
  ASSERT_TRUE(Paced([&] { return !Shown("Panel_Loading"); }));
  RunSeconds(0.3);
  shot("backup_saved");
  // The message box takes the backup panel away with it, which leaves the screen clear for the
  // restore.
  RunSeconds(2);
  Restore("Miner_7", "wrong");
  ASSERT_TRUE(Paced([&] { return !Shown("Panel_Loading"); }));
  shot("backup_restore_wrong_password");
  Restore("Miner_7", "pw_1");
  ASSERT_TRUE(Paced([&] { return Shown("Panel_ReadHeaderInfo"); }));
  shot("backup_restore_confirmation");
}

// Another program holds the save file while a restore is confirmed: the server hears that
// the save was restored only once the restored values are on disk.
TEST(GameDataWebMgrLockedStore, TheRestoreIsReportedOnceItIsOnDisk) {
  namespace fs = std::filesystem;
  // The process id keeps runs at the same time out of each other's files.
  const fs::path dir = fs::temp_directory_path() / ("idlemine-restore-" + std::to_string(getpid()));
  fs::create_directories(dir);
  const std::string path = (dir / "prefs.sqlite3").string();
  eng::SetLogToStderr(false);
  std::string error;
  // A file rather than a store in memory, since a second connection has to lock it.
  auto store = eng::OpenSqliteStore(path, &error);
  ASSERT_TRUE(store) << error;
  WriteNewGame(*store, "2026-12-01 12:00:00", "Player1");
  store->SetInt("UnitCount", 3);
  RecordingServer server;
  server.Answer("/usergamedata/dataidcheck.php", "download_ok");
  server.Answer("/usergamedata/data/ab.txt", GameDataDocument::Write(*store, "net.idlemine.game", "2026-12-24"));
  server.Answer("/usergamedata/downloadcheck.php", "Checked.");
  store->SetInt("UnitCount", 7);
  {
    // The world takes over the store, and the block around it ends before the file is opened
    // again, so the final check reads from disk and not from this world's memory.
    eng::World w(std::move(store), 3);
    eng::InstallEvpMd5();
    w.SetHttp(eng::OpenCurlHttpClient());
    w.settings().Set("backup.base_url", server.Base());
    w.settings().Set("backup.secret", "k3y9");
    shell::RegisterGameScenes(w);
    w.LoadSceneNow(shell::kGameDataSaveScene);
    auto paced = [&](double seconds, const std::function<bool()>& done) {
      // Sixty frames to the second in real time, so a wait of 2 seconds is 120 frames.
      for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
        const auto start = std::chrono::steady_clock::now();
        w.Frame(1.0f / 60);
        if (done()) return true;
        std::this_thread::sleep_until(start + std::chrono::microseconds(16667));
      }
      return false;
    };
    auto reported = [&] {
      for (const auto& r : server.Requests())
        if (r.path == "/usergamedata/downloadcheck.php") return true;
      return false;
    };
    // The condition is never met, so this simply runs six frames for the scene to settle.
    paced(0.1, [] { return false; });
    for (const char* bn : {"Bn_ShowSystemOld", "Bn_ShowPanelDataLoad"}) w.ClickButton(w.Find(bn));
    w.Find("Input_LoadId")->GetComponent<eng::TextInput>()->text = "ab";
    w.Find("Input_LoadPw")->GetComponent<eng::TextInput>()->text = "pw";
    w.ClickButton(w.Find("Bn_StartUserDataLoad"));
    ASSERT_TRUE(paced(10, [&] { return w.Find("Panel_ReadHeaderInfo")->activeInHierarchy(); }));

    sqlite3* holder = nullptr;
    sqlite3_open(path.c_str(), &holder);
    // IMMEDIATE takes SQLite's write lock at once, so the game can still read the file but not
    // write to it until the transaction ends.
    ASSERT_EQ(sqlite3_exec(holder, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    w.ClickButton(w.Find("Bn_OkReadData"));
    EXPECT_EQ(w.prefs().GetInt("UnitCount"), 3);  // the game goes on with the restored values
    // The restored values are held in memory and still wait to be written.
    EXPECT_TRUE(w.prefs().WritesPending());
    // Two seconds without a report: had the server been told now, a crash could lose a save it
    // counts as restored.
    EXPECT_FALSE(paced(2, reported));
    // Gives up the lock without having changed anything; the waiting writes can then go through,
    // and the report follows them.
    sqlite3_exec(holder, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(holder);
    EXPECT_TRUE(paced(3, reported));
    EXPECT_FALSE(w.prefs().WritesPending());
  }
  auto reopened = eng::OpenSqliteStore(path, &error);
  ASSERT_TRUE(reopened) << error;
  EXPECT_EQ(reopened->GetInt("UnitCount"), 3);
  // Closes the file before its directory is removed.
  reopened.reset();
  fs::remove_all(dir);
}

}  // namespace
}  // namespace imtest
