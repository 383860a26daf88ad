// The curl client against a local server: what it sends, what it gives back, and that
// nothing a server does can block the caller or grow memory without bound.
#include "platform/backends/net/curl_http_client.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "platform/backends/net/evp_md5.h"
#include "support/recording_server.h"

namespace {

// Polls as a frame loop would, until the request ends or the real time runs out.
bool Pump(eng::HttpClient& client, eng::HttpRequest& req, double seconds = 10) {
  // A steady clock keeps the deadline right when the system time is changed during a run.
  const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  while (!req.Ended() && std::chrono::steady_clock::now() < until) {
    client.Poll();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  // False means the time ran out, so callers wrap this in ASSERT_TRUE and stop before they read an
  // unfinished request.
  return req.Ended();
}

TEST(CurlHttpClient, GetGivesBodyAndStatus) {
  imtest::RecordingServer server;
  server.Answer("/a.txt", "hello\n");
  auto client = eng::OpenCurlHttpClient();
  auto req = client->Get(server.Base() + "/a.txt?x=1&y=2");
  EXPECT_FALSE(req->Ended());  // nothing blocks: the answer comes with a later poll
  ASSERT_TRUE(Pump(*client, *req));
  EXPECT_EQ(req->Body(), "hello\n");
  EXPECT_EQ(req->Status(), 200);
  EXPECT_EQ(req->Error(), "");
  EXPECT_EQ(client->InFlight(), 0u);
  ASSERT_EQ(server.Requests().size(), 1u);
  // The server records the query without its question mark.
  EXPECT_EQ(server.Requests()[0].query, "x=1&y=2");
}

TEST(CurlHttpClient, PostSendsOneFilePart) {
  imtest::RecordingServer server;
  server.Answer("/up", "ok");
  auto client = eng::OpenCurlHttpClient();
  // The part is given as field name, file name, content type and content. The line break in the
  // content shows that it arrives unchanged.
  auto req = client->PostFile(server.Base() + "/up", {"file", "ab.txt", "text/txt", "<rows>\n</rows>"});
  ASSERT_TRUE(Pump(*client, *req));
  EXPECT_EQ(req->Body(), "ok");
  auto seen = server.Requests().at(0);
  EXPECT_EQ(seen.method, "POST");
  EXPECT_EQ(seen.fileField, "file");
  EXPECT_EQ(seen.fileName, "ab.txt");
  EXPECT_EQ(seen.fileType, "text/txt");
  EXPECT_EQ(seen.fileContent, "<rows>\n</rows>");
}

TEST(CurlHttpClient, ErrorStatusKeepsBodyAndNamesTheStatus) {
  imtest::RecordingServer server;  // unknown paths answer 404 with an HTML page
  auto client = eng::OpenCurlHttpClient();
  auto req = client->Get(server.Base() + "/nothing");
  ASSERT_TRUE(Pump(*client, *req));
  // A 404 counts as an error and still hands over the page, unlike an answer over the cap, which
  // leaves the body empty.
  EXPECT_EQ(req->Status(), 404);
  EXPECT_EQ(req->Error(), "HTTP status 404");
  EXPECT_EQ(req->Body().substr(0, 2), "<!");
}

TEST(CurlHttpClient, AnswerOverTheCapFailsWithNoBody) {
  imtest::RecordingServer server;
  server.Answer("/junk", std::string(3 * 1024 * 1024, 'x'));
  auto client = eng::OpenCurlHttpClient();
  eng::HttpLimits limits;
  // The cap is 65536 bytes, the number the error text must name, and the answer is 48 times as
  // long.
  limits.maxBodyBytes = 64 * 1024;
  auto req = client->Get(server.Base() + "/junk", limits);
  ASSERT_TRUE(Pump(*client, *req));
  EXPECT_NE(req->Error().find("longer than 65536 bytes"), std::string::npos) << req->Error();
  EXPECT_EQ(req->Body(), "");
}

TEST(CurlHttpClient, ServersThatFailEndInAnError) {
  imtest::MuteServer closing(true);
  imtest::MuteServer mute(false);
  auto client = eng::OpenCurlHttpClient();
  // This request keeps the default limits and must fail within Pump's ten seconds. The silent one
  // ends by its own 0.3 second timeout. Both are started before either is pumped, so one client
  // carries two requests at once.
  auto closed = client->Get(closing.Base() + "/x");
  eng::HttpLimits quick;
  quick.timeoutSeconds = 0.3;
  auto silent = client->Get(mute.Base() + "/x", quick);
  ASSERT_TRUE(Pump(*client, *closed));
  EXPECT_FALSE(closed->Error().empty());
  ASSERT_TRUE(Pump(*client, *silent));
  EXPECT_FALSE(silent->Error().empty());
  EXPECT_EQ(silent->Body(), "");
}

TEST(CurlHttpClient, AbandonEndsAtOnceAndDroppingAbandons) {
  imtest::MuteServer mute(false);
  auto client = eng::OpenCurlHttpClient();
  auto req = client->Get(mute.Base() + "/x");
  // One poll gets the transfer going, and as the server never answers, the request is sure to be
  // still in flight when it is abandoned.
  client->Poll();
  EXPECT_EQ(client->InFlight(), 1u);
  req->Abandon();
  // No poll comes between Abandon and these checks: the request ends, gets its error text and
  // leaves the client's count within the call itself.
  EXPECT_TRUE(req->Ended());
  EXPECT_EQ(req->Error(), "abandoned");
  EXPECT_EQ(client->InFlight(), 0u);
  auto dropped = client->Get(mute.Base() + "/y");
  // Letting go of the handle is enough to take the transfer out of the client, so a caller that
  // loses interest need not call Abandon first.
  dropped.reset();
  EXPECT_EQ(client->InFlight(), 0u);
  // A request may outlive its client.
  auto orphan = client->Get(mute.Base() + "/z");
  // The client ends its open requests as it goes. The caller still owns the orphan and can ask it
  // for its state, and a loop waiting on Ended does not hang.
  client.reset();
  EXPECT_TRUE(orphan->Ended());
}

TEST(CurlHttpClient, OnlyWebAddresses) {
  auto client = eng::OpenCurlHttpClient();
  // A refused scheme still gives back a request object, and the refusal arrives as its error, so
  // callers need no separate path. The empty body shows that the local file was not read.
  auto req = client->Get("file:///etc/passwd");
  ASSERT_TRUE(Pump(*client, *req));
  EXPECT_FALSE(req->Error().empty());
  EXPECT_EQ(req->Body(), "");
}

TEST(EvpMd5, KnownDigests) {
  // Digests are 32 lowercase hex digits, and empty input has a digest of its own rather than
  // giving an empty text.
  EXPECT_EQ(eng::EvpMd5Hex(""), "d41d8cd98f00b204e9800998ecf8427e");
  EXPECT_EQ(eng::EvpMd5Hex("abc"), "900150983cd24fb0d6963f7d28e17f72");
}

}  // namespace
