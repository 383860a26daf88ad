// Pages of the origins given with --allow-origin may read the server's replies (the game's
// browser build); other pages may not; a server given none sends no such header.
#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "server/backup_server.h"
#include "server/server_options.h"
#include "server/testing/raw_connection.h"
#include "server/tests/backend_fixture.h"

namespace backup {
namespace {

using namespace std::chrono_literals;

// Starts a real server for each test and looks at the raw reply head, since the headers themselves
// are what is tested.
class Cors : public testing::Test {
 protected:
  // Must run before Head, which needs the port. It returns void because gtest's ASSERT macros can
  // only be used in such functions.
  void Start(std::vector<std::string> origins) {
    std::string skip;
    std::string db = place_.Prepare(Backend::kSqlite, &skip);
    ASSERT_FALSE(db.empty()) << skip;
    BackupServerConfig config;
    config.secret = "k3y9";
    config.pbkdf2Iterations = 1000;
    config.allowOrigins = std::move(origins);
    server_ = std::make_unique<BackupServer>(config, OpenSaveStore(db), [](const std::string&) {});
    // Port 0 lets the system pick a free one, so tests running side by side do not collide. Bind
    // returns the port chosen.
    port_ = server_->Bind("127.0.0.1", 0);
    ASSERT_GT(port_, 0);
    server_->Start();
  }
  // The head of the reply to a request with these lines.
  std::string Head(const std::string& method, const std::string& extraLines) {
    RawConnection c(port_);
    EXPECT_TRUE(c.ok());
    // Each line in extraLines must bring its own line end, as the last one added here is the blank
    // line that ends the head. "Connection: close" has the server end the connection after the
    // reply.
    c.Send(method + " /post.xml HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n" + extraLines + "\r\n");
    const std::string reply = c.Receive(5s);
    // Cutting at the blank line keeps text in the body from passing for a header.
    return reply.substr(0, reply.find("\r\n\r\n"));
  }

  // Declared before the server, so the server is destroyed first and its database place after it.
  BackendPlace place_;
  std::unique_ptr<BackupServer> server_;
  int port_ = -1;
};

TEST_F(Cors, OnlyTheAllowedOriginsMayRead) {
  Start({"https://game.example", "http://127.0.0.1:8000"});
  struct Case {
    const char* origin;
    const char* allowed;  // the header's value, or nullptr for none
  } cases[] = {{"https://game.example", "https://game.example"},
               {"http://127.0.0.1:8000", "http://127.0.0.1:8000"},
               {"https://game.example.evil", nullptr},
               {"http://127.0.0.1:8001", nullptr},
               {"null", nullptr}};
  for (const Case& c : cases) {
    const std::string head = Head("GET", std::string("Origin: ") + c.origin + "\r\n");
    // The reply names the one origin that asked, not the whole list.
    if (c.allowed) EXPECT_NE(head.find(std::string("Access-Control-Allow-Origin: ") + c.allowed), std::string::npos) << head;
    else EXPECT_EQ(head.find("Access-Control-Allow-Origin"), std::string::npos) << head;
    // Expected for refused origins too: the reply depends on the origin, so a cache must not hand
    // one origin's copy to another.
    EXPECT_NE(head.find("Vary: Origin"), std::string::npos) << head;
  }
  EXPECT_EQ(Head("GET", "").find("Access-Control-Allow-Origin"), std::string::npos);
}

// Before some cross-origin requests a browser asks with OPTIONS and goes on only if the reply
// permits it.
TEST_F(Cors, APreflightFromAnAllowedOriginIsAnswered) {
  Start({"https://game.example"});
  const std::string ok = Head("OPTIONS", "Origin: https://game.example\r\nAccess-Control-Request-Method: POST\r\n");
  // rfind with position 0 can match only at the start, so this checks the status line.
  EXPECT_EQ(ok.rfind("HTTP/1.1 204", 0), 0u) << ok;
  EXPECT_NE(ok.find("Access-Control-Allow-Methods: GET, POST"), std::string::npos) << ok;
  const std::string other = Head("OPTIONS", "Origin: https://other.example\r\nAccess-Control-Request-Method: POST\r\n");
  EXPECT_EQ(other.find("Access-Control-Allow"), std::string::npos) << other;
  EXPECT_NE(other.rfind("HTTP/1.1 204", 0), 0u) << other;
}

TEST_F(Cors, NoOriginsGivenNoHeaders) {
  Start({});
  const std::string head = Head("GET", "Origin: https://game.example\r\n");
  // Searches for the common beginning of these header names, so that none of them can slip
  // through.
  EXPECT_EQ(head.find("Access-Control"), std::string::npos) << head;
}

TEST(CorsOptions, AllowOriginRepeats) {
  std::string error;
  auto o = ParseServerOptions({"--secret-file", "s", "--allow-origin", "https://a.example", "--allow-origin",
                               "http://b.example:8000"},
                              &error);
  ASSERT_TRUE(o) << error;
  // Each use of the option adds to the list, in the order given, rather than replacing the value
  // before.
  EXPECT_EQ(o->allowOrigins, (std::vector<std::string>{"https://a.example", "http://b.example:8000"}));
  // Here the option comes last with no value after it, which must fail the parsing.
  EXPECT_FALSE(ParseServerOptions({"--secret-file", "s", "--allow-origin"}, &error));
}

}  // namespace
}  // namespace backup
