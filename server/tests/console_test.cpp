// The operator console: who gets in (a token, a session with its form token, this machine
// only), posts checked with the game's own reader before the file is replaced, and the
// saves' overview and removal on both backends.
#include <gtest/gtest.h>
#include <httplib.h>

#include <filesystem>
#include <fstream>
#include <pugixml.hpp>
#include <sstream>

#include "persistence/post_file.h"
#include "server/console.h"
#include "server/save_store.h"
#include "server/tests/backend_fixture.h"

namespace backup {
namespace {

namespace fs = std::filesystem;
// The consoles built here are all set up with this token, and tests also search pages and logs for
// it, so it must not be a text that could turn up there by chance.
constexpr const char* kToken = "console-token-for-tests";

// Reads in binary so that two reads can be compared byte for byte, line endings included. A file
// that cannot be opened gives an empty string, not an error.
std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// A console over a post file in a fresh folder, asked through its own routes.
class ConsoleTest : public testing::Test {
 protected:
  // Nothing here writes the post file: it first appears when a test's save is accepted. The random
  // part of the folder name keeps runs at the same time apart.
  void SetUp() override {
    folder_ = fs::temp_directory_path() / ("imconsole_" + RandomHex().substr(0, 10));
    fs::create_directories(folder_);
    post_ = (folder_ / "post.xml").string();
    // The callback writes to log_ through this. The fixture declares log_ before console_, so the
    // console is destroyed first and cannot log into a dead string.
    console_ = std::make_unique<OperatorConsole>(ConsoleConfig{kToken, post_, false},
                                                 [this](const std::string& l) { log_ += l + "\n"; });
    console_->AddRoutes(routes_);
  }
  void TearDown() override { fs::remove_all(folder_); }

  // Calls the route's handler directly, with no socket. The one auth argument stands for three
  // kinds of caller: text starting with "Bearer" goes into the authorization header, other text is
  // sent as a cookie, and an empty string sends neither. The defaults are the right token from
  // this machine, so a test spells out credentials only when they matter to it.
  Response Ask(const std::string& method, const std::string& target, const std::string& body = "",
               const std::string& auth = std::string("Bearer ") + kToken, const std::string& from = "127.0.0.1") {
    Request req;
    req.method = method, req.target = target, req.remoteAddr = from, req.body = body;
    // The request is split before the route lookup below, which works on the split request.
    SplitTarget(req);
    if (!auth.empty()) req.headers.emplace(auth.rfind("Bearer", 0) == 0 ? "authorization" : "cookie", auth);
    if (!body.empty()) req.headers.emplace("content-type", "application/x-www-form-urlencoded");
    Response res;
    const Handler* h = routes_.Find(&req);
    // The comma sets the status and then returns the response. A 404 in a test can thus mean that
    // no route matched, as well as a handler's own refusal.
    if (!h) return res.status = 404, res;
    (*h)(req, res);
    return res;
  }
  // Builds the form for a new post, marked by position -1. The values are pasted in unencoded, so
  // callers must pass them form-encoded, such as "+" for a space or %26 for an ampersand. Position
  // must stay the first field, because the test of changes overwrites it by character count.
  static std::string Post(const std::string& number, const std::string& id, const std::string& kind,
                          const std::string& reward, const std::string& user = "", const std::string& name = "Gift") {
    return "position=-1&number=" + number + "&id=" + id + "&kind=" + kind + "&reward=" + reward + "&name=" + name +
           "&info=From+the+mine&userId=" + user;
  }

  fs::path folder_;
  std::string post_, log_;
  RouteTable routes_;
  std::unique_ptr<OperatorConsole> console_;
};

// Walks the ways in, from no credentials to a full session. A browser sends its cookie along by
// itself, so a session must also prove with the page's form token that a post came from the
// console's own page. Requests with the bearer token need no form token, as the saves in the other
// tests show.
TEST_F(ConsoleTest, OnlyTheTokenOrASessionWithItsFormTokenGetsIn) {
  EXPECT_EQ(Ask("GET", "/console/mail", "", "").status, 303);                 // to the sign-in page
  EXPECT_EQ(Ask("GET", "/console/mail", "", "Bearer wrong-token").status, 401);
  EXPECT_EQ(Ask("GET", "/console/mail").status, 200);
  // The token and the target are those that got 200 just above, so the address alone makes the
  // difference.
  EXPECT_EQ(Ask("GET", "/console/mail", "", std::string("Bearer ") + kToken, "10.1.2.3").status, 404)
      << "not for other machines unless opened to the network";
  EXPECT_EQ(Ask("POST", "/console/login", "token=wrong", "").status, 401);
  const Response in = Ask("POST", "/console/login", std::string("token=") + kToken, "");
  ASSERT_EQ(in.status, 303);
  // If no Set-Cookie header is found this stays empty, and the attribute checks below fail.
  std::string cookie;
  for (const auto& [name, value] : in.headers)
    if (name == "Set-Cookie") cookie = value;
  EXPECT_NE(cookie.find("HttpOnly"), std::string::npos);
  EXPECT_NE(cookie.find("SameSite=Strict"), std::string::npos);
  // A browser sends back just the name=value part, so the attributes after the first semicolon are
  // cut off.
  const std::string session = cookie.substr(0, cookie.find(';'));
  const Response page = Ask("GET", "/console/mail", "", session);
  ASSERT_EQ(page.status, 200);
  const size_t at = page.body.find("name=\"form_token\" value=\"");
  ASSERT_NE(at, std::string::npos);
  // 25 is the length of the text searched for above, so the cut starts right after the opening
  // quote. The form token is taken to be 64 characters long; change the number if that length
  // changes.
  const std::string formToken = page.body.substr(at + 25, 64);
  EXPECT_EQ(Ask("POST", "/console/mail/save", Post("0", "7", "1", "50"), session).status, 403) << "no form token";
  // The same form and session as the refused save, now with the token added, so the 403 above can
  // only be due to its absence.
  EXPECT_EQ(Ask("POST", "/console/mail/save", Post("0", "7", "1", "50") + "&form_token=" + formToken, session).status, 200);
  // By now the token has gone through both a header and the sign-in form, and neither may have
  // left it in the log.
  EXPECT_EQ(log_.find(kToken), std::string::npos) << log_;
}

TEST_F(ConsoleTest, APostTheGameCouldNotReadIsRefusedAndTheFileKept) {
  ASSERT_EQ(Ask("POST", "/console/mail/save", Post("0", "100", "1", "5000")).status, 200);
  // The bytes after one accepted save are the baseline that each refusal below is compared with.
  const std::string good = ReadAll(post_);
  // Each form is paired with a part of the message it must bring up, so a form refused for a
  // different reason fails the test. The duplicate case relies on the Id 100 saved above. In the
  // last one %07 decodes to a control character.
  const std::pair<std::string, const char*> refused[] = {
      {Post("01", "1", "1", "5"), "without leading zeros"},
      {Post("1000", "1", "1", "5"), "0 to 999"},
      {Post("1", "x", "1", "5"), "the Id must be a whole number"},
      {Post("1", "1", "5", "5"), "not one the game shows"},
      {Post("1", "1", "12", "5"), "needs the player"},
      {Post("1", "1", "1", "0"), "a gift of 0 pays nothing"},
      {Post("1", "1", "2", "99999999999"), "from 0 to 2147483647"},
      {Post("1", "100", "1", "5"), "another post has the Id 100"},
      {Post("1", "1", "1", "5", "", "bell%07"), "control characters"},
  };
  // As no refusal may change the file, the cases do not depend on each other and can be reordered
  // or extended freely.
  for (const auto& [form, says] : refused) {
    const Response res = Ask("POST", "/console/mail/save", form);
    EXPECT_EQ(res.status, 422) << form;
    EXPECT_NE(res.body.find(says), std::string::npos) << form;
    EXPECT_EQ(ReadAll(post_), good) << form;
  }
  // What was written is what the game reads, quotes and ampersands included.
  ASSERT_EQ(Ask("POST", "/console/mail/save", Post("3", "101", "12", "25", "Player42", "It%27s+%22ours%22+%26+yours")).status, 200);
  pugi::xml_document doc;
  const std::string text = ReadAll(post_);
  ASSERT_TRUE(post_file::LooksLikePostFile(text));
  ASSERT_TRUE(doc.load_string(text.c_str()));
  std::string why;
  // The element is named after the post's number, here 3. The form's name field decodes to It's
  // "ours" & yours and must survive both the XML escaping and the reading back.
  auto post = post_file::ReadPost(doc.child("rows").child("Post_3"), &why);
  ASSERT_TRUE(post) << why;
  EXPECT_EQ(post->name, "It's \"ours\" & yours");
  EXPECT_EQ(post->userId, "Player42");
  EXPECT_EQ(post->reward, 25);
  EXPECT_TRUE(fs::exists(post_)) << "replaced, not removed";
  for (const auto& e : fs::directory_iterator(folder_)) EXPECT_EQ(e.path().filename(), "post.xml") << "no temporary left";
}

// A change or removal gives both a position and the Id expected there. The position alone would
// hit the wrong post if the list had changed since the operator's page was made.
TEST_F(ConsoleTest, ChangesAndRemovalsNameTheirPostAndAFileTheGameCannotReadIsLeftAlone) {
  ASSERT_EQ(Ask("POST", "/console/mail/save", Post("0", "100", "1", "5000")).status, 200);
  ASSERT_EQ(Ask("POST", "/console/mail/save", Post("1", "200", "2", "30")).status, 200);
  // Position 1 holds Id 200: a change that expects another Id was made against an old list.
  std::string change = Post("1", "201", "2", "40");
  // Replaces the 11 characters of "position=-1". The new text is 26 characters long, which is the
  // count the next replace uses to swap the expected Id.
  change.replace(0, 11, "position=1&expected_id=100");
  EXPECT_NE(Ask("POST", "/console/mail/save", change).body.find("changed meanwhile"), std::string::npos);
  change.replace(0, 26, "position=1&expected_id=200");
  EXPECT_EQ(Ask("POST", "/console/mail/save", change).status, 200);
  // The post at position 1 now has the Id 201, but position 0 still holds 100, so this removal
  // matches.
  EXPECT_EQ(Ask("POST", "/console/mail/remove", "position=0&expected_id=100").status, 200);
  const std::string text = ReadAll(post_);
  EXPECT_EQ(text.find("Id=\"100\""), std::string::npos);
  EXPECT_NE(text.find("Id=\"201\""), std::string::npos);

  // The unnamed stream is closed at the end of this statement, so the text is on disk before the
  // console is asked.
  std::ofstream(post_, std::ios::binary) << "not xml at all";
  // The refusal must come from the state of the file. Writing a fresh file here would destroy
  // whatever the operator had in it.
  const Response res = Ask("POST", "/console/mail/save", Post("0", "1", "1", "5"));
  EXPECT_NE(res.body.find("left as it is"), std::string::npos);
  EXPECT_EQ(ReadAll(post_), "not xml at all");
}

TEST(ConsoleWithoutPostFile, TheMailboxPageSaysThereIsNone) {
  OperatorConsole console(ConsoleConfig{kToken, "", false}, [](const std::string&) {});
  RouteTable routes;
  console.AddRoutes(routes);
  Request req;
  req.method = "GET", req.target = "/console/mail", req.remoteAddr = "::1";
  SplitTarget(req);
  req.headers.emplace("authorization", std::string("Bearer ") + kToken);
  Response res;
  (*routes.Find(&req))(req, res);
  EXPECT_NE(res.body.find("There is no post file"), std::string::npos);
}

// Runs against a real server with its database, where ConsoleTest calls the handlers directly.
class ConsoleSaves : public ServerTest {
 protected:
  std::string consoleLog_;
};

TEST_P(ConsoleSaves, CountNewestHeaderAndRemoval) {
  BackupServerConfig config;
  config.console = std::make_shared<OperatorConsole>(ConsoleConfig{kToken, "", false}, [](const std::string&) {});
  StartServer(config);
  const std::string doc =
      "<?xml version='1.0' encoding='utf-8'?>\n<rows>\n<Header AppId='net.idlemine.game' SaveDate='2026-12-24' />\n"
      "<Data Name='MyLevelLong' Value='321' Format='s' />\n</rows>";
  ASSERT_EQ(Client().Upload("firstsave", "pw1234", doc).status, 200);
  ASSERT_EQ(Client().Upload("secondsave", "pw1234", doc).status, 200);
  // A second store opened on the same database while the server runs, so the figures come from
  // what the uploads really stored.
  auto store = OpenSaveStore(db_);
  const SaveOverview o = store->Overview();
  EXPECT_EQ(o.count, 2);
  EXPECT_GT(o.bytes, 0);
  EXPECT_FALSE(o.newestId.empty());
  // Remove tells whether there was something to remove: the first call gives true, the same call
  // again false. The other save must be untouched.
  EXPECT_TRUE(store->Remove("firstsave"));
  EXPECT_FALSE(store->Remove("firstsave"));
  EXPECT_EQ(store->Overview().count, 1);
  EXPECT_FALSE(store->Find("firstsave"));
  EXPECT_TRUE(store->Find("secondsave"));
}

// Follows a removed score through four places: the console's page, the board players see, the log,
// and the database after a restart.
TEST_P(ConsoleSaves, ACheatersScoreIsTakenOffTheBoardWithItsReasonLogged) {
  BackupServerConfig config;
  config.console = std::make_shared<OperatorConsole>(ConsoleConfig{kToken, "", false},
                                                     [this](const std::string& l) { consoleLog_ += l + "\n"; });
  // Set before the server starts. The cost of PBKDF2 grows with the iterations, so a low count
  // keeps the sign-ins quick.
  playConfig_.pbkdf2Iterations = 1000;
  StartServer(config);
  PlayClient honest = Player("127.0.0.21"), cheat = Player("127.0.0.22");
  ASSERT_EQ(honest.SignIn("honest", "pw_honest1").result(), "created");
  ASSERT_EQ(cheat.SignIn("cheater", "pw_cheat1").result(), "created");
  ASSERT_EQ(honest.Score("leaderboard_highest_level", 900).result(), "ok");
  ASSERT_EQ(cheat.Score("leaderboard_highest_level", 99999).result(), "ok");
  httplib::Client http("127.0.0.1", port_);
  const httplib::Headers auth = {{"Authorization", std::string("Bearer ") + kToken}};
  auto page = http.Get("/console/boards", auth);
  ASSERT_TRUE(page);
  EXPECT_NE(page->body.find("cheater"), std::string::npos);
  // The page groups digits, so the score sent as 99999 is searched for as 99,999.
  EXPECT_NE(page->body.find("99,999"), std::string::npos);
  // The doubled negative means that the text must be there: without a reason the console asks for
  // one. The removal that follows still finds the score, so this attempt took nothing away.
  EXPECT_FALSE(http.Post("/console/boards/remove", auth, "board=leaderboard_highest_level&player=cheater",
                         "application/x-www-form-urlencoded")->body.find("Give a reason") == std::string::npos);
  auto removed = http.Post("/console/boards/remove", auth,
                           "board=leaderboard_highest_level&player=cheater&reason=impossible+jump",
                           "application/x-www-form-urlencoded");
  ASSERT_TRUE(removed);
  EXPECT_NE(removed->body.find("score is off"), std::string::npos);
  const PlayReply board = honest.Board("leaderboard_highest_level");
  ASSERT_FALSE(board.top.empty());
  EXPECT_NE(board.top[0].find("honest"), std::string::npos);
  EXPECT_EQ(board.top.size(), 1u);
  // The flag gathers over all lines because the entry can stand anywhere in the log. The reason is
  // expected decoded, "impossible+jump" having become "impossible jump".
  bool logged = false;
  for (const std::string& line : LogLines()) logged |= line.find("cheater on leaderboard_highest_level removed: impossible jump") != std::string::npos;
  EXPECT_TRUE(logged);
  // Gone from the store too: a server started afresh has the honest score alone.
  StopServer();
  StartServer(config);
  PlayClient again = Player("127.0.0.21");  // the new server's port, the same session
  // The old token is carried over instead of signing in again, so the restarted server is asked
  // with the session from before.
  again.token = honest.token;
  EXPECT_EQ(again.Board("leaderboard_highest_level").top.size(), 1u);
}

// Both tests above run once for each backend, which makes four.
INSTANTIATE_TEST_SUITE_P(Backends, ConsoleSaves, testing::Values(Backend::kSqlite, Backend::kPostgres), BackendName);

}  // namespace
}  // namespace backup
