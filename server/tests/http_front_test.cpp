// The connection front: slow, idle and oversize clients against one real request.
#include "server/http_front.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "server/backup_server.h"
#include "server/request_head_parser.h"
#include "server/testing/raw_connection.h"
#include "server/tests/backend_fixture.h"

namespace backup {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

class Front : public testing::Test {
 protected:
  // Takes the config by value and fills in what all the tests share, so a test sets just the
  // limits it is about.
  void Start(BackupServerConfig config = {}) {
    std::string skip;
    std::string db = place_.Prepare(Backend::kSqlite, &skip);
    ASSERT_FALSE(db.empty()) << skip;
    config.secret = "k3y9";
    config.pbkdf2Iterations = 1000;
    server_ = std::make_unique<BackupServer>(config, OpenSaveStore(db), [](const std::string&) {});
    port_ = server_->Bind("127.0.0.1", 0);
    ASSERT_GT(port_, 0);
    server_->Start();
  }
  // Waits until the server holds at least n connections; false after 5 s.
  bool Holds(size_t n) {
    // A client's connect can succeed before the server has counted the connection, so this polls
    // every 5 ms instead of checking once.
    for (auto end = Clock::now() + 5s; Clock::now() < end; std::this_thread::sleep_for(5ms)) {
      if (server_->connections() >= n) return true;
    }
    return false;
  }
  // The time one real request takes, and that it was answered.
  Clock::duration RealRequest(const std::string& from = "127.0.0.1") {
    BackupClient client(port_, "k3y9", from);
    // The clock starts after the client object is made, so the time covers just the request and
    // its reply.
    auto start = Clock::now();
    Reply reply = client.IdCheck("nobody", "pw");
    auto took = Clock::now() - start;
    EXPECT_EQ(reply.body, "There is no data.");
    return took;
  }
  static std::string Address(int i) { return "127.0." + std::to_string(1 + i / 250) + "." + std::to_string(2 + i % 250); }

  BackendPlace place_;
  std::unique_ptr<BackupServer> server_;
  int port_ = -1;
};

// Holds 300 connections, half of them from one address, while real requests are timed. It runs
// with the default limits, so these must leave room for 150 connections from one address and for
// the 300 in all.
TEST_F(Front, HundredsOfIdleAndTricklingConnectionsDoNotDelayARealRequest) {
  Start();
  std::vector<RawConnection> held;
  // From one address and from many: silent ones, and ones that stop inside a head.
  for (int i = 0; i < 300; ++i) {
    std::string from = i < 150 ? "127.0.0.9" : Address(i);
    RawConnection conn(port_, from);
    ASSERT_TRUE(conn.ok()) << i;
    // The odd ones send a head without the closing blank line, so the server has to go on waiting
    // for the rest.
    if (i % 2) conn.Send("GET /post.xml HTTP/1.1\r\nHost: x\r\n");
    held.push_back(std::move(conn));
  }
  ASSERT_TRUE(Holds(300));
  std::atomic<bool> done{false};
  std::thread trickle([&] {
    for (int round = 0; !done; ++round) {
      // Each X lengthens a header line that never ends, so these connections stay active without
      // ever completing a request. The vector must not change while this thread uses it.
      for (size_t i = 1; i < held.size(); i += 2) held[i].Send("X");
      std::this_thread::sleep_for(50ms);
    }
  });
  // EXPECT and not ASSERT: leaving the test here would destroy a thread that has not been joined,
  // which ends the whole program.
  EXPECT_LT(RealRequest(), 1s);
  EXPECT_LT(RealRequest("127.0.0.9"), 1s);  // the crowded address is heard too
  done = true;
  trickle.join();
}

// The head announces 10,000,000,000 bytes and none of them follow. The refusal must rest on the
// announced length alone, without waiting for the body.
TEST_F(Front, AnOversizeBodyIsRefusedAtOnceBeforeItIsSent) {
  Start();
  RawConnection conn(port_);
  auto start = Clock::now();
  conn.Send("POST /usergamedata/dataupload.php?saveid=ab HTTP/1.1\r\nHost: x\r\n"
            "Content-Type: multipart/form-data; boundary=b\r\nContent-Length: 10000000000\r\n\r\n");
  // 12 is the length of "HTTP/1.1 413", all that the check below needs.
  std::string reply = conn.Receive(1s, 12);
  EXPECT_EQ(reply.substr(0, 12), "HTTP/1.1 413") << reply;
  EXPECT_LT(Clock::now() - start, 1s);
  EXPECT_TRUE(conn.ClosedByServer(3s));
}

TEST_F(Front, SlowHeadsAndSilentConnectionsAreEnded) {
  BackupServerConfig config;
  // Well below the 2 s the checks allow, so a slow machine still has time to see the connections
  // end.
  config.front.headTimeout = 300ms;
  Start(config);
  // This one sends nothing and just has to be closed. The other has begun a request and is owed a
  // 408 before the end.
  RawConnection silent(port_);
  RawConnection slow(port_);
  slow.Send("GET /post.xml HTTP/1.1\r\n");
  EXPECT_TRUE(silent.ClosedByServer(2s));
  std::string reply = slow.Receive(2s);
  EXPECT_EQ(reply.substr(0, 12), "HTTP/1.1 408") << reply;
}

TEST_F(Front, ABusyAddressPushesOutItsOldestWaitingConnection) {
  BackupServerConfig config;
  config.front.maxConnectionsPerAddress = 4;
  Start(config);
  std::vector<RawConnection> held;
  // Ten connections against a limit of four, so the oldest must give way to newer ones. They stay
  // in the vector so that none is closed from this side.
  for (int i = 0; i < 10; ++i) held.emplace_back(port_, "127.0.0.7");
  ASSERT_TRUE(Holds(4));
  EXPECT_TRUE(held.front().ClosedByServer(2s));
  EXPECT_LE(server_->connections(), 4u);
  // The address may be at its limit again here, and a new request must still get in.
  EXPECT_LT(RealRequest("127.0.0.7"), 1s);
}

// All three requests go out in one send, so the server must keep the bytes after the first head
// for the next request. The last one asks for the close, which ends the wait for replies.
TEST_F(Front, RequestsSentBackToBackAreAnsweredInOrderOnOneConnection) {
  Start();
  RawConnection conn(port_);
  std::string get = "GET /post.xml HTTP/1.1\r\nHost: x\r\n\r\n";
  conn.Send(get + get + "GET /post.xml HTTP/1.1\r\nHost: x\r\nConnection: close\r\n\r\n");
  std::string replies = conn.Receive(2s);
  size_t count = 0;
  // Counts the status lines; searching on from at + 1 steps past the one just found.
  for (size_t at = replies.find("HTTP/1.1 404"); at != std::string::npos; at = replies.find("HTTP/1.1 404", at + 1)) ++count;
  EXPECT_EQ(count, 3u) << replies;
  EXPECT_TRUE(conn.ClosedByServer(1s));
}

TEST(RequestHead, ParsesOrRefuses) {
  struct Case {
    const char* bytes;
    HeadResult::Kind kind;
    int status;
  };
  // Status is 0 unless the head is refused. The second case shows what is tolerated: a blank line
  // before the request and bare line feeds. The two differing lengths are refused because they
  // leave the end of the body unclear, and the 23-digit length counts as too large, not as
  // malformed.
  const Case cases[] = {
      {"GET /a?x=1 HTTP/1.1\r\nHost: h\r\n\r\n", HeadResult::kComplete, 0},
      {"\r\nGET / HTTP/1.0\n\n", HeadResult::kComplete, 0},
      {"GET / HTTP/1.1\r\nHost: h\r\n", HeadResult::kIncomplete, 0},
      {"GET /\r\n\r\n", HeadResult::kError, 400},
      {"GET http://h/ HTTP/1.1\r\n\r\n", HeadResult::kError, 400},
      {"GET / HTTP/2.0\r\n\r\n", HeadResult::kError, 505},
      {"GET / HTTP/1.1\r\nNo colon\r\n\r\n", HeadResult::kError, 400},
      {"POST / HTTP/1.1\r\nContent-Length: 12x\r\n\r\n", HeadResult::kError, 400},
      {"POST / HTTP/1.1\r\nContent-Length: 1\r\nContent-Length: 2\r\n\r\n", HeadResult::kError, 400},
      {"POST / HTTP/1.1\r\nContent-Length: 99999999999999999999999\r\n\r\n", HeadResult::kError, 413},
      {"POST / HTTP/1.1\r\nTransfer-Encoding: chunked\r\n\r\n", HeadResult::kError, 411},
  };
  for (const Case& c : cases) {
    Request req;
    HeadResult result = ParseRequestHead(c.bytes, 1024, &req);
    EXPECT_EQ(result.kind, c.kind) << c.bytes;
    EXPECT_EQ(result.status, c.status) << c.bytes;
  }
  Request req;
  // Covers decoding in one head: %2F becomes a slash in the path, "+" a space and %41 an A. Param
  // gives the first of the two k values, a name without "=" still counts, and the header name
  // matches in capitals.
  HeadResult ok = ParseRequestHead("GET /a%2Fb?k=a+b&k=%41&e HTTP/1.1\r\nCONNECTION: close\r\n\r\nrest", 1024, &req);
  ASSERT_EQ(ok.kind, HeadResult::kComplete);
  EXPECT_EQ(req.path, "/a/b");
  EXPECT_EQ(req.ParamCount("k"), 2u);
  EXPECT_EQ(req.Param("k"), "a b");
  EXPECT_EQ(req.ParamCount("e"), 1u);
  EXPECT_FALSE(req.keepAlive);
  // The count stops after the blank line, so "rest" is left for whatever follows on the
  // connection.
  EXPECT_EQ(ok.consumed, std::string("GET /a%2Fb?k=a+b&k=%41&e HTTP/1.1\r\nCONNECTION: close\r\n\r\n").size());
  // 2000 bytes without an end exceed the limit of 1024, so the head is refused instead of being
  // called incomplete.
  EXPECT_EQ(ParseRequestHead(std::string(2000, 'a'), 1024, &req).status, 431);
}

}  // namespace
}  // namespace backup
