// The mailbox on the main screen: which posts become entries, what a claim pays and
// remembers, the indicator, the version notice, and files it has to pass over.
#include "persistence/post_mgr.h"

#include <gtest/gtest.h>

#include "localization/language_data_load.h"

#include "core/main_screen_fixture.h"
#include "persistence/load_data_from_web.h"
#include "persistence/post_item.h"
#include "persistence/post_panel.h"
#include "platform/backends/net/curl_http_client.h"
#include "platform/log.h"
#include "platform/settings.h"
#include "platform/world_ref.h"
#include "shell/scene_registry.h"
#include "support/recording_server.h"
#include "ui/panel_stack.h"
#include "support/picture_check.h"

namespace imtest {
namespace {

// The version argument is raw XML placed after the posts, so a caller can pass several Version
// elements or an empty string for none at all.
std::string File(const std::string& posts, const std::string& version = "<Version Version='0.1.0' />") {
  return "<?xml version='1.0' encoding='utf-8'?>\n<rows>\n" + posts + version + "</rows>";
}
// The number n goes into the tag and later names the entry, while id is what a claim is stored
// under: Post(1, 2, 2) becomes PostItem_1 and is remembered as Post_2. The reward is text so that
// tests can pass malformed or negative amounts.
std::string Post(int n, int id, int kind, const std::string& reward = "100", const std::string& user = "") {
  return "<Post_" + std::to_string(n) + " Id='" + std::to_string(id) + "' Kind='" + std::to_string(kind) +
         "' Name='Gift " + std::to_string(n) + "' Info='Info " + std::to_string(n) + "' Reward='" + reward +
         "' UserId='" + user + "' />\n";
}

class PostMgrTest : public MainScreenFixture {
 protected:
  void SetUp() override {
    MainScreenFixture::SetUp();
    // Stored before the panel is built, so the id is in place whenever the mailbox compares it
    // with a post's UserId.
    prefs().SetString("UserId", "Player1");
    Open([](eng::World& w) { BuildPostPanel(w); });
    mgr = PostMgr::_postMgr.get();
  }
  // Hands the text to the mailbox and opens the panel, so the entries start.
  void Deliver(const std::string& text) {
    mgr->CallPost(text);
    Click("Bn_OpenPostPanel");
    RunFrames(30);
  }
  // Returns the names in child order, which lets a test check sorting as well as selection.
  // Children of the list without the prefix are left out.
  std::vector<std::string> Entries() {
    std::vector<std::string> names;
    for (auto& c : Obj("PostList")->children())
      if (c->name.rfind("PostItem_", 0) == 0) names.push_back(c->name);
    return names;
  }
  // The full path is needed because every entry has its own button with the same name.
  void Claim(const std::string& entry) { Click("Panel_Post/Body/PostList/" + entry + "/Bn_GetReward"); }
  bool Indicator() { return Obj("PostIcon")->activeSelf(); }
  std::string Shown() { return Text("Label_AssetAddMessage"); }
  PostMgr* mgr = nullptr;
};

TEST_F(PostMgrTest, WhichPostsBecomeEntries) {
  // The file is out of order on purpose, and the entries come out by number. The replace turns the
  // digit at index 6 of "<Post_7" into "07", a tag that must not count as post 7. Post_1000 is
  // dropped as well, and so is Post_3, which is addressed to another user; Post_4 names this
  // player and stays, and posts with an empty UserId are for anyone.
  Deliver(File(Post(5, 50, 1) + Post(0, 10, 0) + Post(1000, 99, 1) + Post(7, 70, 1).replace(6, 1, "07") +
               Post(3, 30, 12, "5", "SomeoneElse") + Post(4, 40, 12, "5", "Player1")));
  EXPECT_EQ(Entries(), (std::vector<std::string>{"PostItem_0", "PostItem_4", "PostItem_5"}));
  EXPECT_EQ(mgr->_dataCount, 3);
  EXPECT_TRUE(Indicator());
}

TEST_F(PostMgrTest, ClaimsPayOnceAndAreRemembered) {
  // Kind 1 pays gold and kind 2 rubies, while kinds 0 and 3 pay nothing but are still claimed. Tag
  // numbers and ids differ by one here, so a claim stored under the wrong one would show.
  Deliver(File(Post(0, 1, 1, "1500") + Post(1, 2, 2, "1500") + Post(2, 3, 0) + Post(3, 4, 3)));
  EXPECT_EQ(Text("Panel_Post/Body/PostList/PostItem_0/Label_Reward"), "1,500");
  EXPECT_EQ(Text("Panel_Post/Body/PostList/PostItem_0/Label_ItemName"), "[Gift 0]");
  EXPECT_TRUE(Obj("Panel_Post/Body/PostList/PostItem_0/RewardIcon1")->activeSelf());
  EXPECT_FALSE(Obj("Panel_Post/Body/PostList/PostItem_0/RewardIcon0")->activeSelf());
  EXPECT_TRUE(Obj("Panel_Post/Body/PostList/PostItem_3/RewardIcon3")->activeSelf());

  const std::string gold = sys->GoldText();
  Claim("PostItem_0");
  const std::string paid = sys->GoldText();
  // The gold is compared as formatted text, so this proves a change but not its size; the message
  // below carries the amount.
  EXPECT_NE(paid, gold);
  EXPECT_EQ(Shown(), "Charged 1,500 Gold.");
  // The key is built from the post's Id, 1, and not from its entry number, 0.
  EXPECT_EQ(StoredInt("Post_1"), 1);
  EXPECT_FALSE(Obj("Panel_Post/Body/PostList/PostItem_0/Bn_GetReward")->activeSelf());
  // Two presses pay once, even when the second comes straight through the entry.
  Obj("Panel_Post/Body/PostList/PostItem_0")->GetComponent<PostItem>()->OnClick();
  EXPECT_EQ(sys->GoldText(), paid);

  const int64_t rubies = sys->_myRuby;
  Claim("PostItem_1");
  EXPECT_EQ(sys->_myRuby, rubies + 1500);
  // Unlike the gold message, this one shows the amount without a thousands separator.
  EXPECT_EQ(Shown(), "Charged 1500 Rubies.");

  // Emptied so that the check after the loop can tell a new message from the one the ruby claim
  // left behind.
  Obj("Label_AssetAddMessage")->GetComponent<eng::Label>()->text = "";
  for (const char* entry : {"PostItem_2", "PostItem_3"}) {
    Claim(entry);
    EXPECT_EQ(sys->GoldText(), paid);
    EXPECT_EQ(sys->_myRuby, rubies + 1500);
  }
  EXPECT_EQ(StoredInt("Post_3"), 1);
  EXPECT_EQ(StoredInt("Post_4"), 1);
  EXPECT_EQ(Shown(), "");  // no message for a post that pays nothing
  EXPECT_FALSE(Indicator());  // the last one claimed
}

TEST_F(PostMgrTest, AnEmptyMailboxSaysSoAndClaimedRowsAndNoticesReadAsSuch) {
  // Nothing has been delivered yet, so this opening shows the empty state.
  Click("Bn_OpenPostPanel");
  RunFrames(30);
  EXPECT_TRUE(Obj("Label_PostEmpty")->activeInHierarchy());
  EXPECT_EQ(Text("Label_PostEmpty"), LanguageDataLoad::Text("TRANS_124"));
  // Deliver presses the opener again, so the panel has to be closed first.
  Click("Bn_ClosePostPanel");
  RunFrames(30);

  Deliver(File(Post(0, 1, 1, "1500") + Post(1, 2, 0)));
  EXPECT_FALSE(Obj("Label_PostEmpty")->activeInHierarchy());
  // Caption and mark are TRANS_ numbers, so the expected texts come from the loaded language data
  // instead of being spelled out. A paying post and a plain notice use different pairs: 93 and 30
  // against 125 and 126.
  const struct {
    const char* entry;
    int caption, mark;
  } rows[] = {{"PostItem_0", 93, 30}, {"PostItem_1", 125, 126}};  // Claim, Claimed; OK, Read
  for (const auto& r : rows) {
    SCOPED_TRACE(r.entry);
    const std::string row = std::string("Panel_Post/Body/PostList/") + r.entry;
    EXPECT_EQ(Text(row + "/Bn_GetReward/Label_Claim"), LanguageDataLoad::Text("TRANS_" + std::to_string(r.caption)));
    EXPECT_FALSE(Obj(row + "/Label_Claimed")->activeSelf());
    Claim(r.entry);
    EXPECT_TRUE(Obj(row + "/Label_Claimed")->activeSelf());
    EXPECT_EQ(Text(row + "/Label_Claimed"), LanguageDataLoad::Text("TRANS_" + std::to_string(r.mark)));
  }
}

TEST_F(PostMgrTest, RewardsOfNothingOrLessPayNothing) {
  // Zero, negative gold and negative rubies are well-formed numbers, so unlike "12k" they do
  // become entries. A negative amount must not be taken from the purse.
  Deliver(File(Post(0, 1, 1, "0") + Post(1, 2, 1, "-500") + Post(2, 3, 2, "-5")));
  const std::string gold = sys->GoldText();
  const int64_t rubies = sys->_myRuby;
  for (const char* entry : {"PostItem_0", "PostItem_1", "PostItem_2"}) Claim(entry);
  EXPECT_EQ(sys->GoldText(), gold);
  EXPECT_EQ(sys->_myRuby, rubies);
  EXPECT_EQ(StoredInt("Post_2"), 1);  // still claimed
}

TEST_F(PostMgrTest, RepeatedIdsShowUntilOneIsClaimed) {
  // Two tags share Id 8. Claimed state belongs to the id, so claiming PostItem_0 also settles
  // PostItem_1, but the entry already on screen stays until the scene is built again.
  const std::string file = File(Post(0, 8, 1) + Post(1, 8, 1));
  Deliver(file);
  EXPECT_EQ(Entries().size(), 2u);
  Claim("PostItem_0");
  // The next start of the scene builds neither.
  Open([](eng::World& w) { BuildPostPanel(w); });
  // The scene has been rebuilt, so the pointer taken in SetUp belongs to the previous mailbox and
  // must be fetched again.
  mgr = PostMgr::_postMgr.get();
  Deliver(file);
  EXPECT_TRUE(Entries().empty());
  EXPECT_FALSE(Indicator());
}

TEST_F(PostMgrTest, VersionNotice) {
  // With two Version elements the last one counts: 0.0.9 is read first and 9.9 replaces it, which
  // brings up the notice.
  mgr->CallPost(File(Post(0, 1, 0), "<Version Version='0.0.9' /><Version Version='9.9' />"));
  EXPECT_EQ(mgr->_gameVersion, "9.9");
  EXPECT_EQ(Shown(), LanguageDataLoad::Text("TRANS_97"));
  Obj("Label_AssetAddMessage")->GetComponent<eng::Label>()->text = "";
  // Put back by hand because the first file left 9.9 here, and the next file has no Version to
  // overwrite it.
  mgr->_gameVersion = "0.1.0";
  mgr->CallPost(File(Post(1, 2, 0), ""));  // no Version: the scene's value stands
  EXPECT_EQ(Shown(), "");
}

TEST_F(PostMgrTest, FilesItPassesOver) {
  // The text breaks off inside a tag. The whole file is refused with a log line, and the mailbox
  // stays usable for the delivery that follows.
  mgr->CallPost("<?xml version='1.0'?><rows><Post_0 Id='1'");
  EXPECT_TRUE(Logged("not an XML document"));
  // Each bad post fails in its own way: Post_1 has an Id that is not a number, Post_2 has no
  // Reward, and Post_3 has a number with trailing text. A bad post is skipped by itself, so the
  // good ones on either side still become entries.
  Deliver(File(Post(0, 1, 1) + "<Post_1 Id='x2' Kind='1' Name='a' Info='b' Reward='1' UserId='' />" +
               "<Post_2 Id='3' Kind='1' Name='a' Info='b' UserId='' />" + Post(3, 4, 1, "12k") + Post(4, 5, 2)));
  EXPECT_TRUE(Logged("Post_1 is skipped"));
  EXPECT_TRUE(Logged("Post_2 is skipped"));
  EXPECT_TRUE(Logged("Post_3 is skipped"));
  EXPECT_EQ(Entries(), (std::vector<std::string>{"PostItem_0", "PostItem_4"}));
  const int64_t rubies = sys->_myRuby;
  Claim("PostItem_4");
  // Post_4 uses the default reward of 100, which shows that a post read after skipped ones keeps
  // its own values.
  EXPECT_EQ(sys->_myRuby, rubies + 100);
}

// Adds nothing to the mailbox fixture; it gives the download test its own suite name.
class LoadDataFromWebTest : public PostMgrTest {};

TEST_F(LoadDataFromWebTest, DownloadsHandTheFileToTheMailbox) {
  RecordingServer server;
  server.Answer("/post.xml", File(Post(2, 20, 1)));
  // The page contains "?xml" in its body, so finding that text somewhere in the answer is not
  // enough to accept it as a file.
  server.Answer("/page", "<!DOCTYPE html><html>?xml</html>");
  // The answer is a valid file that arrives after 1.5 s. It still has to end as a failed download
  // with no entries, so the delay alone decides this case.
  server.Handle("/slow", [](const httplib::Request&, httplib::Response& res) {
    std::this_thread::sleep_for(std::chrono::milliseconds(1500));
    res.set_content(File(Post(3, 30, 1)), "text/xml");
  });
  SetHttp(eng::OpenCurlHttpClient());
  struct Case {
    std::string path;
    std::string log;
    size_t entries;
  };
  const Case cases[] = {{"/post.xml", "다운로드 성공", 1}, {"/page", "파일 없음. 다운로드 실패", 0}, {"/slow", "다운로드 실패", 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    // Set before the scene opens, because the test never starts the download itself; building the
    // scene does.
    settings().Set("post.url", server.Base() + c.path);
    Open([](eng::World& w) { BuildPostPanel(w); });
    auto* loader = Obj("LoadDataFromWeb")->GetComponent<LoadDataFromWeb>();
    // Frames of at least 2 ms: the local server answers well within 5 s of them.
    ASSERT_TRUE(RunUntil([&] {
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
      return !loader->_loadLog.empty();
    }));
    // After a success the log holds the downloaded text itself, and after a failure it holds the
    // message.
    EXPECT_EQ(loader->_loadLog, c.entries ? loader->_dataText : c.log);
    EXPECT_EQ(PostMgr::_postMgr->_dataCount, static_cast<int>(c.entries));
  }
}

}  // namespace
}  // namespace imtest

namespace imtest {
namespace {

// The mailbox in the real game scene.
class PostScreenshot : public SceneFixture {};

TEST_F(PostScreenshot, TheOpenerLiesBeneathTheOtherPanels) {
  WriteNewGame(prefs(), "2026-12-01 12:00:00", "Player1");
  shell::RegisterGameScenes(world());
  LoadSceneNow(shell::kStartupScene);
  RunSeconds(6);
  PostMgr::_postMgr->CallPost(File(Post(0, 1, 1, "1500")));
  Click("Bn_OpenOptionPanel");
  RunSeconds(0.5);
  // Tap presses a place on the screen, so whatever lies on top there receives it, and the opener
  // must not react through the options panel.
  Tap(Obj("Bn_OpenPostPanel"));  // where the options panel covers it
  RunSeconds(0.5);
  EXPECT_TRUE(ui::PanelStack::Of(eng::W()).IsOpen(Obj("Panel_Option")));
  EXPECT_FALSE(ui::PanelStack::Of(eng::W()).IsOpen(Obj("Panel_Post")));
}

// The mailbox with a notice and rewards, before and after a claim, checked against its
// pictures (tests/pictures/).
TEST_F(PostScreenshot, Mailbox) {
  WriteNewGame(prefs(), "2026-12-01 12:00:00", "Player1");
  shell::RegisterGameScenes(world());
  LoadSceneNow(shell::kStartupScene);
  RunSeconds(6);  // into the game, past the tap hint
  // Gold, rubies, a notice, a kind without payment and a large reward addressed to this player, so
  // one picture covers several looks of a row.
  PostMgr::_postMgr->CallPost(File(Post(0, 1, 1, "1500") + Post(1, 2, 2, "50") + Post(2, 3, 0) + Post(3, 4, 3) +
                                   Post(4, 5, 11, "2500000", "Player1")));
  Click("Bn_OpenPostPanel");
  RunSeconds(0.5);
  EXPECT_TRUE(imtest::PictureMatches(world(), "mailbox"));
  // Claims the first row, leaving the others unclaimed for comparison in the second picture.
  Click("Panel_Post/Body/PostList/PostItem_0/Bn_GetReward");
  RunSeconds(0.3);
  EXPECT_TRUE(imtest::PictureMatches(world(), "mailbox_claimed"));
}

}  // namespace
}  // namespace imtest
