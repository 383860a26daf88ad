// The game's backup exchanges against a running server, on each storage backend.
#include "server/backup_server.h"

#include <gtest/gtest.h>

#include <atomic>
#include <fstream>
#include <thread>

#include "server/tests/backend_fixture.h"

namespace backup {
namespace {

// Tests compare this byte for byte with what Fetch returns, so its line feeds count, and so does
// the absence of one after the closing tag.
const std::string kDocument =
    "<?xml version='1.0' encoding='utf-8'?>\n<rows>\n"
    "<Header AppId='net.idlemine.game' SaveDate='2026-12-24' />\n"
    "<Data Name='UnitCount' Value='3' Format='i' />\n</rows>";

using Protocol = ServerTest;

// The second upload differs in both password and document, so a replaced password would show in
// the id checks and a replaced document in the fetch.
TEST_P(Protocol, UploadStoresOnceAndTheIdStaysTaken) {
  StartServer();
  BackupClient client = Client();
  Reply first = client.Upload("Miner_7", "pw_1", kDocument);
  EXPECT_EQ(first.status, 200);
  EXPECT_EQ(first.body, "Uploaded!");
  Reply again = client.Upload("Miner_7", "other_pw", "<?xml?>");
  EXPECT_EQ(again.body, "AlreadyName");
  // The first document and password are the ones kept.
  EXPECT_EQ(client.IdCheck("Miner_7", "other_pw").body, "The password is incorrect.");
  // This check has to precede the fetch, which is refused without a successful id check from the
  // same address.
  EXPECT_EQ(client.IdCheck("Miner_7", "pw_1").body, "download_ok");
  EXPECT_EQ(client.Fetch("Miner_7").body, kDocument);
}

// Guards against a backend that compares ids without regard to case; the second upload would then
// be answered AlreadyName.
TEST_P(Protocol, IdsDifferingInCaseAreDifferentSaves) {
  StartServer();
  BackupClient client = Client();
  EXPECT_EQ(client.Upload("ab", "pw", kDocument).body, "Uploaded!");
  EXPECT_EQ(client.Upload("AB", "pw", kDocument).body, "Uploaded!");
}

// Goes through an unknown id, two wrong passwords and the right one. Secret_1 differs from the
// real password in one letter's case, so it would pass if case were ignored.
TEST_P(Protocol, IdCheckAnswers) {
  StartServer();
  BackupClient client = Client();
  EXPECT_EQ(client.IdCheck("nobody", "pw").body, "There is no data.");
  ASSERT_EQ(client.Upload("ab", "secret_1", kDocument).body, "Uploaded!");
  EXPECT_EQ(client.IdCheck("ab", "secret_2").body, "The password is incorrect.");
  EXPECT_EQ(client.IdCheck("ab", "Secret_1").body, "The password is incorrect.");
  Reply ok = client.IdCheck("ab", "secret_1");
  EXPECT_EQ(ok.status, 200);
  EXPECT_EQ(ok.body, "download_ok");  // no line feed after it
}

// Follows a save through its whole life: upload, id check, one fetch, the download report, and
// refusals from then on. Even for a used save a wrong password is reported as wrong, so only
// someone who knows the password learns that the save was used. The id is not freed either, as the
// last upload shows.
TEST_P(Protocol, RestoreServesTheDocumentOnceThenTheSaveIsUsed) {
  StartServer();
  BackupClient client = Client();
  ASSERT_EQ(client.Upload("ab", "pw", kDocument).body, "Uploaded!");
  ASSERT_EQ(client.IdCheck("ab", "pw").body, "download_ok");
  Reply doc = client.Fetch("ab");
  EXPECT_EQ(doc.status, 200);
  EXPECT_EQ(doc.body, kDocument);
  Reply second = client.Fetch("ab");
  EXPECT_EQ(second.status, 404);
  EXPECT_EQ(second.body, "");  // the game reads an empty body as a missing save
  EXPECT_EQ(client.DownloadCheck("ab").status, 200);
  EXPECT_EQ(client.IdCheck("ab", "pw").body, "It is already used data.");
  EXPECT_EQ(client.IdCheck("ab", "wrong").body, "The password is incorrect.");
  EXPECT_EQ(client.Fetch("ab").status, 404);
  EXPECT_EQ(client.Upload("ab", "pw", kDocument).body, "AlreadyName");
}

// Two loopback addresses stand for two machines. The steps of 61 and 59 seconds place the end of
// the window between them, and since the fixture's clock moves only by Advance, no time passes on
// the way to blur the result.
TEST_P(Protocol, DocumentOnlyWithinTheWindowAfterAnIdCheckFromTheSameAddress) {
  StartServer();
  BackupClient player = Client("127.0.0.1");
  BackupClient stranger = Client("127.0.0.2");
  ASSERT_EQ(player.Upload("ab", "pw", kDocument).body, "Uploaded!");
  EXPECT_EQ(player.Fetch("ab").status, 404);  // no id check yet

  ASSERT_EQ(player.IdCheck("ab", "pw").body, "download_ok");
  EXPECT_EQ(stranger.Fetch("ab").status, 404);
  Advance(std::chrono::seconds(61));
  EXPECT_EQ(player.Fetch("ab").status, 404);  // the window has passed

  // A lapsed window costs the player only another id check; the save itself is still unused.
  ASSERT_EQ(player.IdCheck("ab", "pw").body, "download_ok");
  Advance(std::chrono::seconds(59));
  EXPECT_EQ(player.Fetch("ab").body, kDocument);
}

// The first good id check reserves the save for its address. The second address knows the password
// too and is still told that the save is used, while the first can go on to fetch it.
TEST_P(Protocol, ASaveIsServedToOneInstallationOnce) {
  StartServer();
  BackupClient first = Client("127.0.0.1");
  BackupClient second = Client("127.0.0.2");
  ASSERT_EQ(first.Upload("ab", "pw", kDocument).body, "Uploaded!");
  ASSERT_EQ(first.IdCheck("ab", "pw").body, "download_ok");
  Reply other = second.IdCheck("ab", "pw");
  EXPECT_EQ(other.status, 200);  // the game shows its message instead of a spinner
  EXPECT_EQ(other.body, "It is already used data.");
  EXPECT_EQ(second.Fetch("ab").status, 404);
  EXPECT_EQ(first.Fetch("ab").body, kDocument);
  // Served: no second id check gets it again within the window, from anywhere.
  EXPECT_EQ(first.IdCheck("ab", "pw").body, "It is already used data.");
  EXPECT_EQ(first.Fetch("ab").status, 404);
  EXPECT_EQ(second.IdCheck("ab", "pw").body, "It is already used data.");
  EXPECT_EQ(second.DownloadCheck("ab").status, 403);
  // Two minutes is well past the window that limits the fetch, so the report depends on which
  // address was served and not on how soon it comes.
  Advance(std::chrono::seconds(120));  // the report may come after the window
  EXPECT_EQ(first.DownloadCheck("ab").body, "Checked.");
  EXPECT_EQ(second.IdCheck("ab", "pw").body, "It is already used data.");
  EXPECT_EQ(first.IdCheck("ab", "pw").body, "It is already used data.");
}

// Here the reservation is never followed by a fetch, unlike in the test above, so it lapses and
// another address can take the save over.
TEST_P(Protocol, AnUnusedReservationRunsOutWithTheWindow) {
  StartServer();
  BackupClient first = Client("127.0.0.1");
  BackupClient second = Client("127.0.0.2");
  ASSERT_EQ(first.Upload("ab", "pw", kDocument).body, "Uploaded!");
  ASSERT_EQ(first.IdCheck("ab", "pw").body, "download_ok");
  EXPECT_EQ(second.IdCheck("ab", "wrong").body, "The password is incorrect.");  // it comes first
  Advance(std::chrono::seconds(61));
  EXPECT_EQ(second.IdCheck("ab", "pw").body, "download_ok");
  // Once the second address holds the reservation, the first has no claim left from its earlier id
  // check.
  EXPECT_EQ(first.Fetch("ab").status, 404);
  EXPECT_EQ(second.Fetch("ab").body, kDocument);
}

TEST_P(Protocol, AHeadRequestDoesNotSpendTheFetch) {
  StartServer();
  BackupClient client = Client();
  ASSERT_EQ(client.Upload("ab", "pw", kDocument).body, "Uploaded!");
  ASSERT_EQ(client.IdCheck("ab", "pw").body, "download_ok");
  // BackupClient has no HEAD request, hence the bare client. Both leave the source address to the
  // system, so the HEAD comes from the address that passed the id check; from another address the
  // refusal would prove nothing about HEAD.
  httplib::Client raw("127.0.0.1", port_);
  auto head = raw.Head("/usergamedata/data/ab.txt");
  ASSERT_TRUE(head);
  EXPECT_NE(head->status, 200);
  // Had the HEAD counted as the one permitted fetch, this would be refused.
  EXPECT_EQ(client.Fetch("ab").body, kDocument);
}

// Marking a save as used takes more than a valid hash: the report is refused before anything was
// served, and afterwards from an address that did not receive the document.
TEST_P(Protocol, DownloadCheckOnlyFromTheAddressThatWasServed) {
  StartServer();
  BackupClient player = Client("127.0.0.1");
  BackupClient stranger = Client("127.0.0.3");
  ASSERT_EQ(player.Upload("ab", "pw", kDocument).body, "Uploaded!");
  EXPECT_EQ(player.DownloadCheck("ab").status, 403);  // nothing was served yet
  // The id check must come first here, since it is what permits the fetch that the report then
  // refers to.
  ASSERT_EQ(player.IdCheck("ab", "pw").body, "download_ok");
  ASSERT_EQ(player.Fetch("ab").status, 200);
  EXPECT_EQ(stranger.DownloadCheck("ab").status, 403);
  EXPECT_EQ(player.DownloadCheck("ab").status, 200);
  EXPECT_EQ(player.IdCheck("ab", "pw").body, "It is already used data.");
}

// Ten wrong guesses are answered with status 200, because a wrong password is an ordinary answer,
// and they use up the address's allowance. The eleventh check is refused although its password is
// right, while a neighbour's check of the same save goes through.
TEST_P(Protocol, IdChecksAreLimitedPerAddress) {
  StartServer();
  BackupClient client = Client("127.0.0.1");
  BackupClient neighbour = Client("127.0.0.4");
  ASSERT_EQ(client.Upload("ab", "pw", kDocument).body, "Uploaded!");
  for (int i = 0; i < 10; ++i) ASSERT_EQ(client.IdCheck("ab", "guess").status, 200) << i;
  Reply limited = client.IdCheck("ab", "pw");
  EXPECT_EQ(limited.status, 429);
  // The refusal must not give away that this password was the right one.
  EXPECT_NE(limited.body, "download_ok");
  EXPECT_EQ(neighbour.IdCheck("ab", "pw").body, "download_ok");
  Advance(std::chrono::seconds(61));  // the neighbour's reservation ends too
  EXPECT_EQ(client.IdCheck("ab", "pw").body, "download_ok");
}

// With a limit of two, the saves one and two use up the allowance. Repeating a taken id is still
// answered as usual, and only a third new id gets 429.
TEST_P(Protocol, NewSavesAreLimitedPerAddress) {
  BackupServerConfig config;
  config.uploadsPerMinute = 2;
  StartServer(config);
  BackupClient client = Client("127.0.0.1");
  EXPECT_EQ(client.Upload("one", "pw", kDocument).body, "Uploaded!");
  EXPECT_EQ(client.Upload("two", "pw", kDocument).body, "Uploaded!");
  EXPECT_EQ(client.Upload("one", "pw", kDocument).body, "AlreadyName");  // costs no hash
  Reply third = client.Upload("three", "pw", kDocument);
  EXPECT_EQ(third.status, 429);
  // The answer Uploaded! also shows that the refused attempt just before stored nothing under this
  // id.
  EXPECT_EQ(Client("127.0.0.4").Upload("three", "pw", kDocument).body, "Uploaded!");
  // Exactly 60 seconds are enough for the address to upload again.
  Advance(std::chrono::seconds(60));
  EXPECT_EQ(client.Upload("four", "pw", kDocument).body, "Uploaded!");
}

// Sets eight simultaneous uploads against one hashing thread and a queue of one, so some must be
// turned away with 503 while others are still being hashed.
TEST_P(Protocol, AFullHashingQueueIsRefusedAtOnce) {
  BackupServerConfig config;
  // The high cost keeps the thread busy while the other requests arrive. StartServer replaces the
  // default cost with 1000, so a value equal to the default would not survive here.
  config.pbkdf2Iterations = 200000;
  config.hashThreads = 1;
  config.hashQueue = 1;
  // Lifted well above eight, because the clients share one address and a 429 would otherwise take
  // the place of the 503.
  config.uploadsPerMinute = 100;
  StartServer(config);
  constexpr int kClients = 8;
  std::vector<Reply> replies(kClients);
  std::vector<std::thread> threads;
  for (int i = 0; i < kClients; ++i) {
    // Each thread writes only its own element of a vector sized beforehand, so no lock is needed;
    // the results are read after the joins.
    threads.emplace_back([&, i] { replies[i] = Client().Upload("save_" + std::to_string(i), "pw", kDocument); });
  }
  for (auto& t : threads) t.join();
  int uploaded = 0, busy = 0;
  for (const Reply& reply : replies) {
    uploaded += reply.body == "Uploaded!";
    busy += reply.status == 503 && reply.body == "Server busy.";
  }
  // How many get through depends on timing, so the test asks for at least one of each kind. The
  // sum then rules out a third kind of answer: 3 uploaded and 5 busy would pass, 3 and 4 would
  // not.
  EXPECT_GE(uploaded, 1);
  EXPECT_GE(busy, 1);
  EXPECT_EQ(uploaded + busy, kClients);
}

TEST_P(Protocol, GuessingSlowsASaveButItsOwnerGetsIn) {
  BackupServerConfig config;
  // Puts the limit per address out of reach, so that only the password gate can slow the guesses
  // down.
  config.idChecksPerMinute = 1 << 20;
  config.hashThreads = 2;  // room in the queue for every guesser and the owner on any machine
  config.passwordGate.freeFailures = 1;
  config.passwordGate.firstDelay = std::chrono::milliseconds(100);
  // StartServer overwrites both delays when maxDelay equals the default, so this value has to
  // differ from it.
  config.passwordGate.maxDelay = std::chrono::milliseconds(300);
  StartServer(config);
  ASSERT_EQ(Client().Upload("ab", "pw", kDocument).body, "Uploaded!");
  std::atomic<bool> done{false};
  std::atomic<int> guesses{0};
  std::vector<std::thread> strangers;
  for (int s = 0; s < 4; ++s) {
    strangers.emplace_back([&, s] {
      BackupClient stranger = Client("127.0.1." + std::to_string(s + 1));
      while (!done) guesses += stranger.IdCheck("ab", "guess").body == "The password is incorrect.";
    });
  }
  // Lets the guesses run up the delay before the owner arrives, so the owner meets the gate at its
  // slowest.
  std::this_thread::sleep_for(std::chrono::milliseconds(600));
  auto start = std::chrono::steady_clock::now();
  // An ASSERT would return from the test on failure and destroy threads that are still joinable,
  // which ends the whole program; EXPECT lets the code reach the joins.
  EXPECT_EQ(Client("127.0.0.6").IdCheck("ab", "pw").body, "download_ok");
  auto waited = std::chrono::steady_clock::now() - start;
  // The guessers loop until this is set, so it must come before the joins.
  done = true;
  for (auto& t : strangers) t.join();
  // Four addresses, one held guess each per opening of at least 100 ms: a few dozen at
  // most in these 0.6 s, where without the gate they would be hundreds.
  EXPECT_LE(guesses.load(), 40);
  EXPECT_LT(waited, std::chrono::seconds(1));  // the cap, with room for a busy machine
}

// Tests both sides of the limit: 65536 bytes are accepted and 65537 refused. The limit applies to
// the document, since the multipart framing takes the accepted request as a whole above 64 KiB.
TEST_P(Protocol, UploadsAbove64KiBAreRefused) {
  StartServer();
  BackupClient client = Client();
  EXPECT_EQ(client.Upload("exact", "pw", std::string(64 * 1024, 'x')).body, "Uploaded!");
  EXPECT_EQ(client.Upload("over", "pw", std::string(64 * 1024 + 1, 'x')).status, 413);
  // Far above the limit the server may close before the client has sent everything.
  Reply huge = client.Upload("huge", "pw", std::string(1 << 20, 'x'));
  // Status 0 is the client's sign for a failed transfer, which happens when the connection closes
  // during sending.
  EXPECT_TRUE(huge.status == 413 || huge.status == 0) << huge.status;
  // A refused upload must leave no save behind, not even one with a shortened document.
  EXPECT_EQ(client.IdCheck("over", "pw").body, "There is no data.");
  EXPECT_EQ(client.IdCheck("huge", "pw").body, "There is no data.");
}

TEST_P(Protocol, BadIdsAreRefusedEverywhere) {
  StartServer();
  BackupClient client = Client();
  // Raw query texts: each decodes to an id the game's rule refuses.
  const char* badIds[] = {"a", "", "a-b", "..%2Fsaves", "ab%20cd", "%C3%A9t%C3%A9", "ab.txt"};
  for (const char* id : badIds) {
    // The hash covers the raw text, so for the percent-encoded entries it does not belong to the
    // decoded id. The answer is 400 all the same and not the 403 of a bad hash, so the id is
    // judged first.
    std::string hash = client.HashOf(id);
    std::string query = std::string("saveid=") + id + "&savepw=pw&hash=" + hash;
    EXPECT_EQ(client.Get("/usergamedata/dataidcheck.php?" + query).status, 400) << id;
    EXPECT_EQ(client.Get("/usergamedata/downloadcheck.php?saveid=" + std::string(id) +
                         "&hash=" + hash).status, 400) << id;
    Reply upload = client.PostFile("/usergamedata/dataupload.php?" + query +
                                       "&filename=" + id + ".txt", std::string(id) + ".txt",
                                   kDocument);
    EXPECT_EQ(upload.status, 400) << id;
  }
  // A missing id is treated like a bad one, before the hash x is looked at.
  EXPECT_EQ(client.Get("/usergamedata/dataidcheck.php?savepw=pw&hash=x").status, 400);
  // On the document path a bad id gets the same 404 as a save that does not exist, also when its
  // encoded slashes would lead out of the folder.
  EXPECT_EQ(client.Get("/usergamedata/data/..%2F..%2Fetc%2Fpasswd").status, 404);
  EXPECT_EQ(client.Get("/usergamedata/data/a.txt").status, 404);
}

// Tries a text that is no digest, the right digest in upper case, the digest of another id and an
// empty one. The right digest passes only in the lower case that HashOf gives.
TEST_P(Protocol, BadHashesAndPasswordsAreRefused) {
  StartServer();
  BackupClient client = Client();
  std::string good = client.HashOf("ab");
  std::string upper = good;
  // toupper is undefined for negative values other than EOF, hence the detour through unsigned
  // char.
  for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  for (const std::string& hash : {std::string("0"), upper, client.HashOf("ba"), std::string()}) {
    std::string query = "saveid=ab&savepw=pw&hash=" + hash;
    EXPECT_EQ(client.PostFile("/usergamedata/dataupload.php?" + query + "&filename=ab.txt",
                              "ab.txt", kDocument).status, 403);
    EXPECT_EQ(client.Get("/usergamedata/dataidcheck.php?" + query).status, 403);
    EXPECT_EQ(client.Get("/usergamedata/downloadcheck.php?saveid=ab&hash=" + hash).status, 403);
  }
  // The hash is right in these two, so 400 comes from the password itself: one character is too
  // short, and a hyphen is not allowed.
  EXPECT_EQ(client.Upload("ab", "p", kDocument).status, 400);
  EXPECT_EQ(client.Upload("ab", "p-w", kDocument).status, 400);
  // Shows that none of the refused uploads stored anything; a stored save would give another
  // answer.
  EXPECT_EQ(client.IdCheck("ab", "pw").body, "There is no data.");
}

// Each request has one thing wrong in an otherwise good upload: the file name in the query, the
// file name of the part, an empty document, a second saveid, or the method. A failure therefore
// points at the rule that was lost.
TEST_P(Protocol, MalformedUploadsAreRefused) {
  StartServer();
  BackupClient client = Client();
  std::string query = "saveid=ab&savepw=pw&hash=" + client.HashOf("ab");
  std::string upload = "/usergamedata/dataupload.php?" + query;
  EXPECT_EQ(client.PostFile(upload + "&filename=ba.txt", "ab.txt", kDocument).status, 400);
  EXPECT_EQ(client.PostFile(upload + "&filename=ab.txt", "other.txt", kDocument).status, 400);
  EXPECT_EQ(client.PostFile(upload + "&filename=ab.txt", "ab.txt", "").status, 400);
  // Two values for one parameter are refused outright, so the id that was hashed and the id that
  // is stored cannot be different ones.
  EXPECT_EQ(client.PostFile(upload + "&filename=ab.txt&saveid=cd", "ab.txt", kDocument).status, 400);
  EXPECT_EQ(client.Get(upload + "&filename=ab.txt").status, 404);  // not a POST
  EXPECT_EQ(client.IdCheck("ab", "pw").body, "There is no data.");
}

// Every thread uploads once under an id of its own and once under an id they all compete for. The
// first kind must succeed each time, the second exactly once.
TEST_P(Protocol, ConcurrentClientsEachGetTheirAnswer) {
  BackupServerConfig config;
  // The twelve clients share one address and create 13 saves in all, so the limit has to be above
  // that.
  config.uploadsPerMinute = 100;
  StartServer(config);
  constexpr int kThreads = 12;
  std::vector<std::string> distinct(kThreads), contested(kThreads);
  std::vector<std::thread> threads;
  for (int i = 0; i < kThreads; ++i) {
    threads.emplace_back([&, i] {
      BackupClient client = Client();
      std::string id = "player_" + std::to_string(i);
      // The id at the end makes each document different, so a mix-up between simultaneous requests
      // would show in the fetch below.
      distinct[i] = client.Upload(id, "pw", kDocument + id).body;
      contested[i] = client.Upload("shared", "pw_" + std::to_string(i), kDocument).body;
    });
  }
  for (auto& t : threads) t.join();
  int uploaded = 0;
  for (int i = 0; i < kThreads; ++i) {
    EXPECT_EQ(distinct[i], "Uploaded!");
    EXPECT_TRUE(contested[i] == "Uploaded!" || contested[i] == "AlreadyName") << contested[i];
    uploaded += contested[i] == "Uploaded!";
  }
  // Looking for the id and storing it must act as one step. If two uploads could both find it
  // free, two clients would be told Uploaded! and one of them would have lost its save.
  EXPECT_EQ(uploaded, 1);
  BackupClient client = Client();
  ASSERT_EQ(client.IdCheck("player_5", "pw").body, "download_ok");
  EXPECT_EQ(client.Fetch("player_5").body, kDocument + "player_5");
}

// With the table gone, an id check must not say "There is no data.", which would tell a player
// that an existing save is lost, and an upload must not claim success.
TEST_P(Protocol, ADatabaseFailureIsAServerErrorNeverAnAnswer) {
  StartServer();
  BackupClient client = Client();
  // Proves that the server worked before the table went, so the errors below come from the missing
  // table.
  ASSERT_EQ(client.Upload("ab", "pw", kDocument).body, "Uploaded!");
  place_.DropSaves();
  Reply upload = client.Upload("cd", "pw", kDocument);
  EXPECT_EQ(upload.status, 500);
  EXPECT_EQ(upload.body, "Server error.");
  Reply check = client.IdCheck("ab", "pw");
  EXPECT_EQ(check.status, 500);
  EXPECT_EQ(check.body, "Server error.");
  // The log is read after the stop, since a line may be written later than the answer it belongs
  // to.
  StopServer();
  bool logged = false;
  // Searching backwards from position 0 can match only at the start, so this tests for a prefix.
  for (const std::string& line : LogLines()) logged |= line.rfind("server error: ", 0) == 0;
  EXPECT_TRUE(logged);
}

TEST_P(Protocol, LogsOneLinePerRequestWithoutSecrets) {
  StartServer();
  BackupClient client = Client();
  client.Upload("ab", "hunter_22", kDocument);
  client.IdCheck("ab", "hunter_22");
  client.Fetch("ab");
  client.DownloadCheck("ab");
  client.Get("/nothing/here");
  StopServer();  // a line is written after its answer is sent
  std::vector<std::string> lines = LogLines();
  // One line for each of the five requests, the unknown path included; with another count the
  // searches below could match the wrong lines.
  ASSERT_EQ(lines.size(), 5u);
  auto logged = [&](const std::string& part) {
    for (const std::string& line : lines) {
      if (line.find(part) != std::string::npos) return true;
    }
    return false;
  };
  EXPECT_TRUE(logged("127.0.0.1 POST /usergamedata/dataupload.php 200 Uploaded!"));
  EXPECT_TRUE(logged("127.0.0.1 GET /usergamedata/dataidcheck.php 200 download_ok"));
  // The part searched for ends after the status, so it does not pin down what the log shows for a
  // document.
  EXPECT_TRUE(logged("/usergamedata/data/ab.txt 200 "));
  EXPECT_TRUE(logged("/usergamedata/downloadcheck.php 200 Checked."));
  EXPECT_TRUE(logged("/nothing/here 404"));
  for (const std::string& line : lines) {
    EXPECT_EQ(line.find("hunter_22"), std::string::npos) << line;
    // The hash is what the server asks for along with an id, so it is kept out of the log like the
    // password. Both travel in the query, which is why the expected lines end the target at the
    // path.
    EXPECT_EQ(line.find(client.HashOf("ab")), std::string::npos) << line;
    EXPECT_EQ(line.find(kSecret), std::string::npos) << line;
  }
}

TEST_P(Protocol, ServesThePostFileWhenOneIsConfigured) {
  std::string post = place_.folder() + "/post.xml";
  const std::string text = "<?xml version='1.0'?>\n<rows><Version Version='0.1.0' /></rows>";
  // The temporary stream is closed at the end of this statement, so the file is complete before
  // the server starts.
  std::ofstream(post, std::ios::binary) << text;
  BackupServerConfig config;
  config.postFile = post;
  StartServer(config);
  Reply reply = Client().Get("/post.xml");
  EXPECT_EQ(reply.status, 200);
  EXPECT_EQ(reply.body, text);
  // The file goes while the server is running, and the next request gets 404, so the server does
  // not answer from a copy it took at the start.
  std::remove(post.c_str());
  EXPECT_EQ(Client().Get("/post.xml").status, 404);
}

TEST_P(Protocol, NoPostFileUnlessConfigured) {
  StartServer();
  EXPECT_EQ(Client().Get("/post.xml").status, 404);
}

// Runs the suite once per backend and uses BackendName for the suffix, so a case is listed as
// Backends/Protocol.IdCheckAnswers/Sqlite.
INSTANTIATE_TEST_SUITE_P(Backends, Protocol, testing::Values(Backend::kSqlite, Backend::kPostgres),
                         BackendName);

}  // namespace
}  // namespace backup
