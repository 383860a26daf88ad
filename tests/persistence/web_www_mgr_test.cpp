// The backup client against a recording server (what it sends, how it judges every
// answer, its time-outs) and against the reference server (a whole backup and restore).
#include "persistence/web_www_mgr.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <filesystem>

#include "core/save_keys.h"
#include "core/texts.h"
#include "persistence/backup_fixture.h"
#include "persistence/game_data_document.h"
#include "persistence/reference_server.h"
#include "platform/log.h"
#include "platform/md5.h"
#include "support/recording_server.h"

namespace imtest {
namespace {

using Reports = std::vector<std::string>;

// The tests share one pattern: MakeClient points the client at a server, a call starts the
// transfer, and frames run until probe->seen holds the expected number of reports. The list is
// then compared as a whole, so the order and the exact text of the reports both count. A test that
// makes several calls has to clear the list in between or count on from the earlier reports.
class WebWwwMgrTest : public BackupFixture {};

TEST_F(WebWwwMgrTest, UploadSendsTheQueryInOrderAndOneFilePart) {
  RecordingServer server;
  server.Answer("/usergamedata/dataupload.php", "Uploaded!");
  MakeClient(server.Base());
  web->UploadUserData("ab", "pw_9", "<rows>doc</rows>");
  // An upload ends in two reports, first the text for the player and then the outcome.
  ASSERT_TRUE(WaitReports(2));
  EXPECT_EQ(probe->seen, (Reports{"ShowSaveLogText:TRANS_117", "CompleteDataSave"}));
  const auto seen = server.Requests().at(0);
  EXPECT_EQ(seen.method, "POST");
  // The hash covers the save id followed by the secret; the password is not part of it.
  const std::string hash = eng::Md5Hex(std::string("ab") + kSecret);
  ASSERT_EQ(hash.size(), 32u);
  // Pins the fixture's secret to a literal, so that a change to it shows here and not as a refused
  // hash elsewhere.
  EXPECT_EQ(hash, eng::Md5Hex("abk3y9"));
  EXPECT_EQ(seen.query, "saveid=ab&savepw=pw_9&filename=ab.txt&hash=" + hash);
  EXPECT_EQ(seen.fileField, "file");
  EXPECT_EQ(seen.fileName, "ab.txt");
  EXPECT_EQ(seen.fileType, "text/txt");
  EXPECT_EQ(seen.fileContent, "<rows>doc</rows>");
  // The password is part of the query, so logging the full request address would fail here.
  for (const std::string& line : eng::LogLines()) EXPECT_EQ(line.find("pw_9"), std::string::npos) << line;
}

TEST_F(WebWwwMgrTest, UploadAnswers) {
  struct Case {
    std::string body;
    int status;
    Reports reports;
  };
  // The answer must match to the byte and come with status 200: a lower-case first letter, a
  // trailing line feed or status 500 turns success into failure. Only the taken name has a failure
  // text of its own, TRANS_118; the other failures share TRANS_116.
  const Case cases[] = {
      {"Uploaded!", 200, {"ShowSaveLogText:TRANS_117", "CompleteDataSave"}},
      {"uploaded!", 200, {"ShowSaveLogText:TRANS_116", "FailDataSave"}},
      {"Uploaded!\n", 200, {"ShowSaveLogText:TRANS_116", "FailDataSave"}},
      {"AlreadyName", 200, {"ShowSaveLogText:TRANS_118", "FailDataSave"}},
      {"Uploaded!", 500, {"ShowSaveLogText:TRANS_116", "FailDataSave"}},
      {"Bad hash.", 403, {"ShowSaveLogText:TRANS_116", "FailDataSave"}},
  };
  RecordingServer server;
  MakeClient(server.Base());
  for (const Case& c : cases) {
    server.Answer("/usergamedata/dataupload.php", c.body, c.status);
    // The client stays the same for all cases, so old reports would satisfy the wait at once.
    probe->seen.clear();
    web->UploadUserData("ab", "cd", "doc");
    ASSERT_TRUE(WaitReports(2)) << c.body;
    EXPECT_EQ(probe->seen, c.reports) << c.body << " " << c.status;
  }
}

TEST_F(WebWwwMgrTest, IdCheckAndDownloadAnswers) {
  struct Case {
    std::string check;
    int status;
    std::string document;  // the data folder's answer, when asked
    Reports reports;
  };
  const std::string page = "<!DOCTYPE html><html><body>404</body></html>";
  // After download_ok the document is fetched and judged by its first characters. An HTML page has
  // its first "!" at index 1, as in "<!DOCTYPE", and is refused, as is an empty answer. The client
  // does not parse the rest: "!<rows />" counts as complete here, so whoever takes the document
  // still has to check it. Three refusals of the id check have their own texts, TRANS_119 to
  // TRANS_121, and need an exact match; anything else falls to TRANS_122.
  const Case cases[] = {
      {"download_ok", 200, "<?xml version='1.0'?><rows />", {"CompleteDataLoad"}},
      {"download_ok", 200, "!<rows />", {"CompleteDataLoad"}},  // its first "!" is at 0, not 1
      {"download_ok", 200, page, {"ShowLoadLogText:TRANS_122", "FailDataLoad"}},
      {"download_ok", 200, "", {"ShowLoadLogText:TRANS_122", "FailDataLoad"}},
      {"download_ok\n", 200, "x", {"ShowLoadLogText:TRANS_122", "FailDataLoad"}},
      {"It is already used data.", 200, "x", {"ShowLoadLogText:TRANS_119", "FailDataLoad"}},
      {"The password is incorrect.", 200, "x", {"ShowLoadLogText:TRANS_120", "FailDataLoad"}},
      {"There is no data.", 200, "x", {"ShowLoadLogText:TRANS_121", "FailDataLoad"}},
      {"there is no data.", 200, "x", {"ShowLoadLogText:TRANS_122", "FailDataLoad"}},
      // A failed id check request ends the wait too.
      {"Too many requests.", 429, "x", {"ShowLoadLogText:TRANS_122", "FailDataLoad"}},
  };
  RecordingServer server;
  MakeClient(server.Base());
  for (const Case& c : cases) {
    server.Answer("/usergamedata/dataidcheck.php", c.check, c.status);
    server.Answer("/usergamedata/data/ab.txt", c.document);
    probe->seen.clear();
    probe->document.clear();
    web->DownloadUserData("ab", "cd");
    ASSERT_TRUE(WaitReports(c.reports.size())) << c.check;
    // Two more frames give a surplus report the chance to appear before the exact comparison.
    RunFrames(2);
    EXPECT_EQ(probe->seen, c.reports) << c.check << " / " << c.document;
    if (c.reports[0] == "CompleteDataLoad") {
      EXPECT_EQ(probe->document, c.document);
    }
  }
  // The requests of all cases pile up in one list. The first case passes its id check, so entries
  // 0 and 1 are its check and its fetch.
  const auto seen = server.Requests();
  EXPECT_EQ(seen.at(0).query, "saveid=ab&savepw=cd&hash=" + eng::Md5Hex(std::string("ab") + kSecret));
  EXPECT_EQ(seen.at(1).path, "/usergamedata/data/ab.txt");
  // The fetch carries neither the password nor the hash; those go with the id check alone.
  EXPECT_EQ(seen.at(1).query, "");
}

TEST_F(WebWwwMgrTest, DownloadTimesOutInFrameTime) {
  std::atomic<bool> release{false};  // before the server, which its handler outlives
  RecordingServer server;
  server.Answer("/usergamedata/dataidcheck.php", "download_ok");
  // Runs on a thread of the server, hence the atomic flag. The loop is bounded so that the handler
  // still ends when a failed assertion leaves the test before release is set.
  server.Handle("/usergamedata/data/ab.txt", [&release](const httplib::Request&, httplib::Response& res) {
    for (int i = 0; i < 3000 && !release; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    res.set_content("late", "text/plain");
  });
  MakeClient(server.Base());
  web->DownloadUserData("ab", "cd");
  // The id check answers at once; then the download may take no more than 5 s of frames.
  ASSERT_TRUE(WaitReports(0) && RunUntil([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(2));  // the id check answers well within 30 s of these
    return eng::LogContains("download start ok");
  }));
  // Taken once the log shows that the download has begun, so the time spent on the id check does
  // not count towards the 5 s.
  const double asked = time();
  // At 60 frames a second 5 s are 300 frames, so a limit of 400 leaves room for the time-out but
  // not for a much longer one.
  ASSERT_TRUE(RunUntil([&] { return !probe->seen.empty(); }, 400));
  EXPECT_EQ(probe->seen, (Reports{"ShowLoadLogText:TRANS_122", "FailDataLoad"}));
  EXPECT_GT(time() - asked, 5.0);
  EXPECT_LT(time() - asked, 5.05);
  EXPECT_TRUE(Logged("download failed"));
  // The late request must be given up, not merely ignored while it goes on.
  EXPECT_EQ(eng::Http().InFlight(), 0u);
  // Lets the handler return now, so that shutting down the server need not wait for its loop to
  // run out.
  release = true;
}

TEST_F(WebWwwMgrTest, ServersThatFailLeaveTheGameRunningAndTheStoreAsItWas) {
  MuteServer mute(false), closing(true);
  RecordingServer junk;
  junk.Answer("/usergamedata/dataidcheck.php", "download_ok");
  // 3 MiB without a single "!", so the error-page rule cannot be what refuses it.
  junk.Answer("/usergamedata/data/ab.txt", std::string(3 * 1024 * 1024, '<'));
  junk.Answer("/usergamedata/dataupload.php", std::string(3 * 1024 * 1024, 'U'));
  // A known value and the list of keys, both compared after each case, show that a failed transfer
  // writes nothing to the store.
  eng::Prefs().SetInt("UnitCount", 12);
  const auto keysBefore = eng::Prefs().Keys();
  struct Case {
    std::string base;
    bool upload;
    Reports reports;
  };
  const Case cases[] = {
      {mute.Base(), true, {"ShowSaveLogText:TRANS_116", "FailDataSave"}},    // 30 s of frames
      {mute.Base(), false, {"ShowLoadLogText:TRANS_122", "FailDataLoad"}},   // 30 s of frames
      {closing.Base(), true, {"ShowSaveLogText:TRANS_116", "FailDataSave"}},
      {closing.Base(), false, {"ShowLoadLogText:TRANS_122", "FailDataLoad"}},
      {junk.Base(), true, {"ShowSaveLogText:TRANS_116", "FailDataSave"}},
      {junk.Base(), false, {"ShowLoadLogText:TRANS_122", "FailDataLoad"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.base + (c.upload ? " upload" : " restore"));
    // The loop does not clear probe->seen itself; it relies on MakeClient to start each case with
    // an empty list.
    MakeClient(c.base);
    const uint64_t frames = eng::FrameCount();
    if (c.upload) web->UploadUserData("ab", "cd", "doc");
    else web->DownloadUserData("ab", "cd");
    ASSERT_TRUE(RunUntil([&] { return probe->seen.size() >= 2; }, 100000));
    EXPECT_EQ(probe->seen, c.reports);
    // 30 s of frames, or curl's own 35 s behind it when a loaded machine paces frames slower.
    EXPECT_LT(eng::FrameCount() - frames, 2101u);
    EXPECT_EQ(eng::Prefs().Keys(), keysBefore);
    EXPECT_EQ(eng::Prefs().GetInt("UnitCount"), 12);
  }
}

TEST_F(WebWwwMgrTest, WithoutASecretNothingIsSent) {
  RecordingServer server;
  MakeClient(server.Base(), "");
  EXPECT_FALSE(web->Configured());
  web->UploadUserData("ab", "cd", "doc");
  web->DownloadUserData("ab", "cd");
  // Gives a request that was started by mistake some frames to go out before the server's list is
  // checked.
  RunFrames(3);
  // Both calls still report a text and a failure, so a caller waiting for the outcome is not left
  // hanging.
  EXPECT_EQ(probe->seen, (Reports{"ShowSaveLogText:" + Text(kBackupNotConfiguredText), "FailDataSave",
                                  "ShowLoadLogText:" + Text(kBackupNotConfiguredText), "FailDataLoad"}));
  EXPECT_TRUE(server.Requests().empty());
}

TEST_F(WebWwwMgrTest, BackupAndRestoreThroughTheReferenceServer) {
  ReferenceServer server;
  MakeClient(server.Base());
  int n = 0;
  // Gives the keys differing values where their range allows. Names beginning with "My" or
  // "ConquestContryCount" are stored as text, for example 2000006 for the second key, and the rest
  // as ints capped at their upper limit.
  for (const std::string& key : keys::BackupSet()) {
    ++n;
    if (key.rfind("ConquestContryCount", 0) == 0 || key.rfind("My", 0) == 0) eng::Prefs().SetString(key, std::to_string(n * 1000003LL));
    else eng::Prefs().SetInt(key, static_cast<int>(std::min<int64_t>(n, keys::RangeOf(key)->hi)));  // a value the game can have
  }
  std::map<std::string, std::string> before;
  // Records each key as both a text line and an int line, so the later comparison also notices a
  // value that came back as the other kind.
  for (const std::string& key : keys::BackupSet()) before[key] = GameDataDocument::DataLine(eng::Prefs(), key, "s") + GameDataDocument::DataLine(eng::Prefs(), key, "i");

  const std::string doc = save->SaveData();
  web->UploadUserData("Player_1", "secret_pw", doc);
  ASSERT_TRUE(WaitReports(2));
  EXPECT_EQ(probe->seen, (Reports{"ShowSaveLogText:TRANS_117", "CompleteDataSave"}));
  // The id is taken by now, so another password cannot replace the backup. The list is not
  // cleared, which puts this upload's reports at indices 2 and 3.
  web->UploadUserData("Player_1", "other", doc);
  ASSERT_TRUE(WaitReports(4));
  EXPECT_EQ(probe->seen[2], "ShowSaveLogText:TRANS_118");

  for (const std::string& key : eng::Prefs().Keys()) eng::Prefs().DeleteKey(key);  // a fresh installation
  probe->seen.clear();
  // A wrong password must not use up the backup; the same document is still fetched with the right
  // one below.
  web->DownloadUserData("Player_1", "wrong_pw");
  ASSERT_TRUE(WaitReports(2));
  EXPECT_EQ(probe->seen, (Reports{"ShowLoadLogText:TRANS_120", "FailDataLoad"}));
  probe->seen.clear();
  web->DownloadUserData("Player_1", "secret_pw");
  ASSERT_TRUE(WaitReports(1));
  ASSERT_EQ(probe->seen, (Reports{"CompleteDataLoad"}));
  EXPECT_EQ(probe->document, doc);
  // The document has to be in place before the two reads, which write its values into the store.
  save->_loadData = probe->document;
  save->ReadHeader();
  save->ReadData();
  for (const std::string& key : keys::BackupSet())
    EXPECT_EQ(GameDataDocument::DataLine(eng::Prefs(), key, "s") + GameDataDocument::DataLine(eng::Prefs(), key, "i"), before[key]);
  EXPECT_EQ(eng::Prefs().Keys().size(), 61u);

  // Marks the backup as used on the server, after which even the right password gets TRANS_119.
  web->DownloadCheck("Player_1");
  // The outcome is awaited in the log. Waiting for the error line as well ends the loop early on a
  // failure, and the next check then tells the two apart.
  ASSERT_TRUE(RunUntil([] { return eng::LogContains("download check ok") || eng::LogContains("There was an error"); }, 100000));
  EXPECT_TRUE(Logged("download check ok"));
  probe->seen.clear();
  web->DownloadUserData("Player_1", "secret_pw");
  ASSERT_TRUE(WaitReports(2));
  EXPECT_EQ(probe->seen, (Reports{"ShowLoadLogText:TRANS_119", "FailDataLoad"}));
  for (const std::string& line : eng::LogLines()) {
    EXPECT_EQ(line.find("secret_pw"), std::string::npos) << line;
    EXPECT_EQ(line.find(kSecret), std::string::npos) << line;
  }
}

}  // namespace
}  // namespace imtest
